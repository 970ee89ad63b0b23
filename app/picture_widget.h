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

    QImage& bild() { return bild_; }
    const QImage& bild() const { return bild_; }

signals:
    void mausBewegt(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QImage bild_;
};

}  // namespace mischlupe
