#include "app/cell_editor.h"

#include "app/single_line.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <limits>

namespace mischlupe {

ZellEditor::ZellEditor(QObject* tastenFilter, QWidget* tabelle)
    : QStyledItemDelegate(tabelle), tastenFilter_(tastenFilter), tabelle_(tabelle)
{
}

QWidget* ZellEditor::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setMaxLength(std::numeric_limits<int>::max());
    editor->setValidator(new Einzeilig(editor));
    editor->installEventFilter(tastenFilter_);
    auto* model = const_cast<QAbstractItemModel*>(index.model());
    connect(editor, &QLineEdit::textChanged, editor,
            [model, zelle = QPersistentModelIndex(index)](const QString& text) {
                if (zelle.isValid()) model->setData(zelle, text);
            });
    return editor;
}

void ZellEditor::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // The editor itself writes the cell; only a change from elsewhere (clearing) reaches it.
    auto* zeile = static_cast<QLineEdit*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    if (zeile->text() != text) zeile->setText(text);
}

void ZellEditor::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const
{
    // Nothing to commit: the cell already holds the editor's text.
}

bool ZellEditor::eventFilter(QObject* editor, QEvent* ereignis)
{
    // An error box or a menu takes the focus only for a moment: the editor stays open with
    // what the user is typing, and gets the focus back when it closes.
    if (ereignis->type() == QEvent::FocusOut) {
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(ereignis)->reason();
        if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason) return false;
    }
    // Tab leaves the table for the next control, as from the table itself, instead of
    // walking down the cells.
    if (ereignis->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(ereignis)->key();
        if (taste == Qt::Key_Tab || taste == Qt::Key_Backtab) {
            QCoreApplication::sendEvent(tabelle_, ereignis);
            return true;
        }
        // Enter commits and closes at once. The toolkit would do it once the event loop comes
        // round, and a Down key already waiting would move on first, close this editor itself
        // and leave the late close an editor that is no longer there.
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            auto* zeile = static_cast<QWidget*>(editor);
            emit commitData(zeile);
            emit closeEditor(zeile, QAbstractItemDelegate::SubmitModelCache);
            return false;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, ereignis);
}

}  // namespace mischlupe
