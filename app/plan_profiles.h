#pragma once

#include <QJsonArray>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "storage/plan_file.h"

namespace mischlupe {

class Planliste;

// The tab "Profile": each kind of equipment with its spacing and the window of every family it
// checks; an empty window is not checked.
class Profilseite : public QWidget {
    Q_OBJECT
public:
    explicit Profilseite(QWidget* eltern = nullptr);

    void setze(const Plan& plan, const QJsonArray& roh);
    // The name of every row, empty where none is typed yet.
    QStringList namen() const;
    // Asked before profiles are removed: why one may not be, or none.
    void setzeEinspruch(std::function<std::optional<QString>(const QString& profil)> einspruch);
    // The profiles as the plan file holds them; throws Fehler naming row and column.
    QJsonArray json() const;
    [[noreturn]] void falschBei(const Planstelle& stelle) const;

signals:
    void geaendert();
    // The user renamed a profile: its devices follow.
    void umbenannt(const QString& alt, const QString& neu);

private:
    std::vector<Familie> familien_;  // of the columns after the spacing
    Planliste* liste_;
};

}  // namespace mischlupe
