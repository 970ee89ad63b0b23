#pragma once

#include <QJsonArray>
#include <QWidget>
#include <map>
#include <vector>

#include "calc/scan_trace.h"
#include "storage/plan_file.h"

class QCheckBox;

namespace mischlupe {

class Dateidialog;
class Planliste;

// The tab "Sperren": ranges with a label, the TV channels as ticks, and scans read from files,
// each with the level from which it excludes and the width it excludes.
class Sperrenseite : public QWidget {
    Q_OBJECT
public:
    explicit Sperrenseite(QWidget* eltern = nullptr);

    // Shows the exclusions as the file gives them; the scans' points come with the plan.
    void setze(const Plandatei& datei);
    // The exclusions as the plan file holds them: ranges, channels, scans; throws Fehler naming
    // row and column.
    QJsonArray json() const;
    [[noreturn]] void falschBei(const Planstelle& stelle) const;
    // The points of the scans shown, by the file name the plan gives.
    Scanquelle quelle() const;
    // Each scan with its points; one whose level or width does not read is left out.
    std::vector<Scanspur> scans() const;

    // Reads a scan from a file and shows it in a new row.
    void ladeScan(const QString& pfad);

signals:
    void geaendert();

private:
    struct Kanal {
        QCheckBox* haken;
        // The name and keys the file gave it, once for each exclusion on it: one channel may carry
        // two transmitters.
        std::vector<QJsonObject> roh;
    };
    std::vector<Kanal> kanaele_;
    Planliste* bereiche_;
    Planliste* scans_;
    Dateidialog* scanDialog_;
    QString ordner_;
};

}  // namespace mischlupe
