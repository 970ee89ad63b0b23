#include "app/input_rules.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTableWidget>
#include <algorithm>

#include "calc/number_text.h"

namespace mischlupe {

QString alsGetippt(QStringView getippt, bool numerisch)
{
    if (numerisch && !std::all_of(getippt.begin(), getippt.end(), [](QChar c) { return c.unicode() <= u'9'; }))
        return {};
    QString text = getippt.toString();
    text.replace(u'.', QLatin1Char(kDezimaltrenner));
    return text;
}

Eingaberegeln::Eingaberegeln(QObject* eltern, QTableWidget* stoer, std::vector<const QObject*> zahlenfelder,
                             std::function<void()> StoerKeyUp, std::function<void()> einfuegen)
    : QObject(eltern), stoer_(stoer), zahlenfelder_(std::move(zahlenfelder)), StoerKeyUp_(std::move(StoerKeyUp)),
      einfuegen_(std::move(einfuegen)), tastenbuch_(new Tastenbuch(this))
{
}

Eingaberegeln::Tastenbuch::Tastenbuch(Eingaberegeln* regeln) : QObject(regeln), regeln_(regeln)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool Eingaberegeln::Tastenbuch::eventFilter(QObject* objekt, QEvent* ereignis)
{
    const QEvent::Type art = ereignis->type();
    if ((art != QEvent::KeyPress && art != QEvent::KeyRelease) || !objekt->isWidgetType()) return false;
    auto* taste = static_cast<QKeyEvent*>(ereignis);
    if (taste->isAutoRepeat()) return false;
    const bool hier = static_cast<QWidget*>(objekt)->window() == regeln_->stoer_->window();
    const auto stelle = std::find(gedrueckt_.begin(), gedrueckt_.end(), taste->key());
    if (art == QEvent::KeyPress) {
        if (hier && stelle == gedrueckt_.end()) gedrueckt_.push_back(taste->key());
    } else {
        // A release ends its press wherever it goes.
        freigabeZaehlt_ = hier && stelle != gedrueckt_.end();
        if (stelle != gedrueckt_.end()) gedrueckt_.erase(stelle);
    }
    return false;
}

bool Eingaberegeln::istStoer(const QObject* objekt) const
{
    return objekt == stoer_ || (objekt->isWidgetType() && stoer_->isAncestorOf(static_cast<const QWidget*>(objekt)));
}

bool Eingaberegeln::numerisch(const QObject* objekt) const
{
    return std::find(zahlenfelder_.begin(), zahlenfelder_.end(), objekt) != zahlenfelder_.end() || istStoer(objekt);
}

bool Eingaberegeln::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (ereignis->type() == QEvent::KeyPress) {
        auto* taste = static_cast<QKeyEvent*>(ereignis);
        // Delete carries the text U+007F here, yet it is an editing key, no typed character.
        const bool loeschTaste = taste->key() == Qt::Key_Backspace || taste->key() == Qt::Key_Delete;
        const QString text = loeschTaste ? taste->text() : alsGetippt(taste->text(), numerisch(objekt));
        if (text != taste->text()) {
            // Dropped, or handed on with the comma in place of the point.
            if (text.isEmpty()) return true;
            QKeyEvent ersatz(QEvent::KeyPress, Qt::Key_Comma, taste->modifiers(), text, taste->isAutoRepeat(),
                             static_cast<quint16>(taste->count()));
            QCoreApplication::sendEvent(objekt, &ersatz);
            return true;
        }
        // A list pasted onto the table fills a row per line; the cell editor takes one line.
        if (objekt == stoer_ && taste->matches(QKeySequence::Paste)) {
            einfuegen_();
            return true;
        }
        // Backspace on a cell that is not being edited opens the editor on it and empties it.
        if (objekt == stoer_ && taste->key() == Qt::Key_Backspace) {
            stoer_->edit(stoer_->currentIndex());
            QWidget* editor = QApplication::focusWidget();
            if (editor && editor != stoer_) QCoreApplication::sendEvent(editor, taste);
            return true;
        }
        return false;
    }
    if (ereignis->type() == QEvent::InputMethod) {
        // Characters composed by an input method are typed characters too.
        auto* eingabe = static_cast<QInputMethodEvent*>(ereignis);
        const QString text = alsGetippt(eingabe->commitString(), numerisch(objekt));
        if (text == eingabe->commitString()) return false;
        QInputMethodEvent ersatz(eingabe->preeditString(), eingabe->attributes());
        ersatz.setCommitString(text, eingabe->replacementStart(), eingabe->replacementLength());
        QCoreApplication::sendEvent(objekt, &ersatz);
        return true;
    }
    if (ereignis->type() == QEvent::KeyRelease && istStoer(objekt)) {
        // Auto-repeat releases are skipped: a held key recomputes once, at its real release.
        if (!static_cast<QKeyEvent*>(ereignis)->isAutoRepeat() && tastenbuch_->freigabeZaehlt()) StoerKeyUp_();
        return true;
    }
    return false;
}

}  // namespace mischlupe
