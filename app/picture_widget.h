#pragma once

#include <QImage>
#include <QWidget>

namespace mischlupe {

// The spectrum picture: shows the image that the drawing made, unscaled, and reports every
// mouse move (also outside while a button holds the capture).
class Bild : public QWidget {
    Q_OBJECT
public:
    explicit Bild(QWidget* parent);

    // Shows this image from now on and repaints; it must outlive the picture, and a change
    // drawn into it is shown by calling this again.
    void zeige(const QImage& bild);

signals:
    void mausBewegt(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    const QImage* bild_ = nullptr;
};

}  // namespace mischlupe
