#pragma once

#include <QLabel>

namespace mischlupe {

// A one-line label that fits any width: a text too long for it ends in "…", and its tooltip
// shows the whole, so that a long sentence never widens its window.
class Kurzzeile : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    QSize minimumSizeHint() const override;
    // Whether the text is cut at the present width.
    bool gekuerzt() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

}  // namespace mischlupe
