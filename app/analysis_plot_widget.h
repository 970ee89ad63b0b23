#pragma once

#include <QImage>
#include <QWidget>
#include <memory>
#include <optional>

#include "display/analysis_plot.h"

class QMenu;

namespace mischlupe {

// The analysis plot as a widget: the mouse wheel zooms around the pointer, dragging pans, a
// double click returns to the span, "+", "−" and the arrow keys do the same from the keyboard.
// Hovering lists the products under the pointer; a click on a free raster channel offers it as
// the wanted frequency, as do Return after Ctrl+arrows, which step from free channel to free
// channel. Setters store and ask for a repaint; painting only draws.
class Analysebild : public QWidget {
    Q_OBJECT
public:
    explicit Analysebild(QWidget* eltern = nullptr);

    // A new analysis; the range stays where the user put it, unless this is the first or its
    // wanted frequency moved by more than the range shows.
    void setzeAnalyse(std::shared_ptr<const Analyse> analyse);
    // Back to following the main window's span, as a double click does.
    void zurueck();
    // A product to show over everything, or none.
    void setzeMarkiert(std::optional<Produkt> produkt);
    // Products to show in front and marked, as the hits on the channel are: a receiver's.
    void setzeHervorgehoben(std::vector<Produkt> produkte);
    const std::vector<Produkt>& hervorgehoben() const { return hervorgehoben_; }
    // Whether the analysis shown is out of date: then it is veiled in grey.
    void setzeUeberholt(bool ueberholt);

    const Analyseachse& achse() const { return achse_; }
    const std::optional<Produkt>& markiert() const { return markiert_; }
    // The channel chosen by Ctrl+arrows, if any.
    std::optional<double> gewaehlt() const { return gewaehlt_; }
    // The text the tooltip shows at a pixel column.
    QString tooltipBei(int x) const;

signals:
    // The user takes a free channel as the wanted frequency.
    void alsNutzfrequenz(double mhz);

protected:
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
    void setzeAchse(const Analyseachse& achse);
    // The free channel at pixel column x, if one lies within a few pixels.
    std::optional<double> freierKanalBei(double x) const;
    void biete(double mhz, const QPoint& wo);
    void waehleNaechstenFreien(int richtung);

    std::shared_ptr<const Analyse> analyse_;
    Analyseachse achse_;
    std::optional<Produkt> markiert_;
    std::vector<Produkt> hervorgehoben_;
    std::optional<double> gewaehlt_;
    std::optional<double> ziehtVon_;  // where a drag started, as a pixel position
    bool gezogen_ = false;
    Analyseachse achseBeimDruck_{0, 1, 1};
    bool eigeneAchse_ = false;  // the user zoomed or panned
    std::optional<double> letztesF_;  // the wanted frequency of the last analysis shown
    QImage bild_;
    bool veraltet_ = true;  // the image must be drawn anew
    bool ueberholt_ = false;
    QMenu* menue_;
};

}  // namespace mischlupe
