#pragma once

#include <QStyledItemDelegate>

namespace mischlupe {

// The table's cell editor: a line edit that writes its text into the cell at every change,
// so the table always holds what the user sees, and whose keys go through the window's
// key rules first.
class ZellEditor : public QStyledItemDelegate {
    Q_OBJECT
public:
    ZellEditor(QObject* tastenFilter, QWidget* tabelle);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* editor, QEvent* ereignis) override;

private:
    QObject* tastenFilter_;
    QWidget* tabelle_;
};

}  // namespace mischlupe
