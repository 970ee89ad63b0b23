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
    // `StoerKeyUp` runs at every key release in the table, `einfuegen` at the paste key on the
    // table while no cell is being edited.
    Eingaberegeln(QObject* eltern, QTableWidget* stoer, std::vector<const QObject*> zahlenfelder,
                  std::function<void()> StoerKeyUp, std::function<void()> einfuegen);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    // Which keys were pressed in this window: a release counts as a keystroke only when its
    // press did too, not when the press closed an error box or came before the window had the
    // focus. Sees every key event of the program before any control does.
    class Tastenbuch : public QObject {
    public:
        explicit Tastenbuch(Eingaberegeln* regeln);
        // Whether the release being delivered belongs to a press of this window.
        bool freigabeZaehlt() const { return freigabeZaehlt_; }

    protected:
        bool eventFilter(QObject* objekt, QEvent* ereignis) override;

    private:
        Eingaberegeln* regeln_;
        std::vector<int> gedrueckt_;
        bool freigabeZaehlt_ = false;
    };

    bool istStoer(const QObject* objekt) const;
    bool numerisch(const QObject* objekt) const;

    QTableWidget* stoer_;
    std::vector<const QObject*> zahlenfelder_;
    std::function<void()> StoerKeyUp_;
    std::function<void()> einfuegen_;
    Tastenbuch* tastenbuch_;
};

}  // namespace mischlupe
