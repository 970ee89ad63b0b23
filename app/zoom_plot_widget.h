#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

#include "display/analysis_plot.h"

namespace mischlupe {

// A plot on a frequency axis as a widget, as both plots behave: the mouse wheel zooms around the
// pointer, dragging pans, a double click returns to the start range, "+", "−" and the arrow keys
// do the same from the keyboard, and hovering shows what lies under the pointer. The plot keeps
// to its start range until the user zooms or pans. Setters store and ask for a repaint; painting
// only draws, and draws the plot anew only when it changed.
class Zoombild : public QWidget {
    Q_OBJECT
public:
    explicit Zoombild(QWidget* eltern = nullptr);

    const Analyseachse& achse() const { return achse_; }
    // Back to the start range, as a double click does.
    void zurueck();
    // The text the tooltip shows at a pixel column; empty for none.
    virtual QString tooltipBei(int x) const = 0;

protected:
    // The range to start from at this width; none while there is nothing to show.
    virtual std::optional<Analyseachse> startachse(int breite) const = 0;
    // Draws the plot at the axis into the image of the widget's size.
    virtual void zeichne(QImage& bild) const = 0;
    // Drawn over the plot on every paint, for marks that change without the plot.
    virtual void uebermale(QPainter& maler) const;
    // A press and release in one place, not a drag.
    virtual void geklickt(QMouseEvent* event);

    // What is shown changed: drawn anew, and back at the start range unless the user chose one,
    // or in any case with `zumStart`.
    void inhaltGeaendert(bool zumStart = false);
    // The same drawn anew, in the same range.
    void neuZeichnen();
    // The user's range.
    void setzeAchse(const Analyseachse& achse);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void folgeStart();

    Analyseachse achse_{0, 1, 1};
    std::optional<double> ziehtVon_;  // where a drag started, as a pixel position
    bool gezogen_ = false;
    Analyseachse achseBeimDruck_{0, 1, 1};
    bool eigeneAchse_ = false;  // the user zoomed or panned
    QImage bild_;
    bool veraltet_ = true;  // the image must be drawn anew
};

}  // namespace mischlupe
