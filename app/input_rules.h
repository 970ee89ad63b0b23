#pragma once

#include <QObject>
#include <QString>
#include <QStringView>
#include <functional>
#include <vector>

class QTableWidget;

namespace mischlupe {

// A typed text as the window hands it on: every "." becomes the decimal comma, and in the
// numeric fields and the table a character whose code is above that of "9" drops the text.
QString alsGetippt(QStringView getippt, bool numerisch);

// The window's key rules, seen before the control that has the focus: the conversion of "."
// into ",", the key filter of the numeric inputs and the key-release rule of the table.
// Installed on every input of the window and on the table's cell editor.
class Eingaberegeln : public QObject {
    Q_OBJECT
public:
    // `zahlenfelder` are the numeric fields; the table and its cell editor are numeric too.
    // `StoerKeyUp` runs at every key release in the table.
    Eingaberegeln(QObject* eltern, QTableWidget* stoer, std::vector<const QObject*> zahlenfelder,
                  std::function<void()> StoerKeyUp);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    bool istStoer(const QObject* objekt) const;
    bool numerisch(const QObject* objekt) const;

    QTableWidget* stoer_;
    std::vector<const QObject*> zahlenfelder_;
    std::function<void()> StoerKeyUp_;
};

}  // namespace mischlupe
