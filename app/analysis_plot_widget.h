#pragma once

#include <memory>
#include <optional>

#include "app/zoom_plot_widget.h"
#include "display/analysis_plot.h"

class QMenu;

namespace mischlupe {

// The analysis plot as a widget: zoom, pan and keys as every plot on the axis, returning to the
// span. Hovering lists the products under the pointer; a click on a free raster channel offers it
// as the wanted frequency, as do Return after Ctrl+arrows, which step from free channel to free
// channel.
class Analysebild : public Zoombild {
    Q_OBJECT
public:
    explicit Analysebild(QWidget* eltern = nullptr);

    // A new analysis; the range stays where the user put it, unless this is the first or its
    // wanted frequency moved by more than the range shows. `gezaehlt` holds its columns at the
    // axis `bei`, counted beside the event loop: painting at that axis only draws them.
    void setzeAnalyse(std::shared_ptr<const Analyse> analyse, std::optional<Analyseachse> bei = {},
                      std::shared_ptr<const Familienspalten> gezaehlt = {});
    // A product to show over everything, or none.
    void setzeMarkiert(std::optional<Produkt> produkt);
    // Products to show in front and marked, as the hits on the channel are: a receiver's.
    void setzeHervorgehoben(std::vector<Produkt> produkte);
    const std::vector<Produkt>& hervorgehoben() const { return hervorgehoben_; }
    // Whether the analysis shown is out of date: then it is veiled in grey.
    void setzeUeberholt(bool ueberholt);

    const std::optional<Produkt>& markiert() const { return markiert_; }
    // The channel chosen by Ctrl+arrows, if any.
    std::optional<double> gewaehlt() const { return gewaehlt_; }
    QString tooltipBei(int x) const override;

signals:
    // The user takes a free channel as the wanted frequency.
    void alsNutzfrequenz(double mhz);

protected:
    std::optional<Analyseachse> startachse(int breite) const override;
    void zeichne(QImage& bild) const override;
    void uebermale(QPainter& maler) const override;
    void geklickt(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The free channel at pixel column x, if one lies within a few pixels.
    std::optional<double> freierKanalBei(double x) const;
    void biete(double mhz, const QPoint& wo);
    void waehleNaechstenFreien(int richtung);

    std::shared_ptr<const Analyse> analyse_;
    std::optional<Analyseachse> gezaehltBei_;
    std::shared_ptr<const Familienspalten> gezaehlt_;
    std::optional<Produkt> markiert_;
    std::vector<Produkt> hervorgehoben_;
    std::optional<double> gewaehlt_;
    std::optional<double> letztesF_;  // the wanted frequency of the last analysis shown
    bool ueberholt_ = false;
    QMenu* menue_;
};

}  // namespace mischlupe
