#pragma once

#include <QFileDialog>
#include <QPointer>
#include <functional>

namespace mischlupe {

// The filter of every dialog that reads or writes a CSV file.
inline const QString kCsvDateien = QStringLiteral("CSV-Dateien (*.csv)");

// A file dialog whose confirmation handler runs when the user confirms a name, after the
// dialog's own checks and while it is still open; the dialog closes afterwards, also when
// the handler failed. It proposes the path last confirmed in it. Qt's dialog itself is built
// when it is first opened, not with the window: building one costs more than the whole window.
class Dateidialog : public QObject {
    Q_OBJECT
public:
    using Bestaetigung = std::function<void(const QString& pfad)>;

    Dateidialog(QWidget* parent, QFileDialog::AcceptMode art, const QString& filter, const QString& endung,
                Bestaetigung beiBestaetigung);

    // Asks before replacing the file that `ziel` makes of the confirmed path, instead of
    // the dialog's own question about the path itself.
    void frageVorDemErsetzen(std::function<QString(const QString&)> ziel);

    // Shows the dialog modally, proposing the last confirmed path.
    void oeffne();

private:
    class Fenster;

    QWidget* eltern_;
    QFileDialog::AcceptMode art_;
    QString filter_, endung_;
    Bestaetigung beiBestaetigung_;
    std::function<QString(const QString&)> ziel_;
    QString letzterPfad_;
    QPointer<QFileDialog> fenster_;
};

}  // namespace mischlupe
