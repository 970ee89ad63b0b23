#pragma once

#include <QToolButton>

namespace mischlupe {

// A flat tool-bar button whose 16 x 16 picture and caption stand centred together, 4 pixels
// apart; the frame shows only while the mouse is over it.
class Werkzeugknopf : public QToolButton {
    Q_OBJECT
public:
    Werkzeugknopf(const QString& text, const QIcon& bild, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace mischlupe
