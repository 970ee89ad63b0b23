#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <vector>

#include "calc/coordination_plan.h"
#include "calc/scan_trace.h"
#include "display/analysis_plot.h"

namespace mischlupe {

// What the coordination plot shows: the plan (its devices' frequencies, fixed and assigned, and
// its exclusions), its scans, and after a search the checked products of its frequencies.
struct Koordinationsansicht {
    Plan plan;
    std::vector<Scanspur> scans;
    bool mitProdukten = false;
};

// Where the coordination plot puts what between the legend and the axis of Plotlage: the
// devices' names, written upward, end above their markers; the band below them holds the
// exclusions, the scans and the products.
struct Koordinationslage {
    static constexpr int kNamenOben = 20;
    static constexpr int kMarke = 112;       // top of a device's marker
    static constexpr int kMarkenhoehe = 8;
    static constexpr int kMarkenbreite = 4;  // half of it
    static constexpr int kOben = kMarke + kMarkenhoehe + 3;
    // The levels of the scans keep this far from the band's top and bottom, so that their labels fit.
    static constexpr int kPegelrand = 7;
};

// The colours of what the coordination plot adds to the analysis plot's, none near a family's:
// the exclusions a light grey, a scan dark grey, its threshold red (the carrier's family, whose
// vermillion is near, is never checked in a plan).
inline const QColor kSperrFarbe{222, 222, 222};
inline const QColor kSperrSchrift{90, 90, 90};
inline const QColor kGeraetLinie{160, 160, 160};
inline const QColor kScanFarbe{70, 70, 70};
inline const QColor kSchwellenFarbe{220, 0, 0};

// The range the plot shows at first: the band of the plan, every device, range and exclusion in it.
Analyseachse koordinationsachse(const Koordinationsansicht& ansicht, int breite);

// The levels the band shows: every scan's points and thresholds, in whole steps of the scale,
// and the row of a level in an image of height h.
struct Pegelskala {
    double unten = 0, oben = 0, schritt = 0;  // dBm
    int zeile(double dbm, int h) const;
};
Pegelskala pegelskala(const std::vector<Scanspur>& scans, int h);

// Draws the plan on the analysis plot's axis: the exclusions shaded and labelled, each scan's
// trace with its threshold, each device as a marker with its name (fixed and assigned told
// apart), and, with products, the checked products as lines in the families' colours.
void zeichneKoordination(QImage& bild, const Analyseachse& achse, const Koordinationsansicht& ansicht);

// What lies under pixel column x: the devices, exclusions and products there, as the tooltip lists them.
QString koordinationBei(const Analyseachse& achse, const Koordinationsansicht& ansicht, int x);

}  // namespace mischlupe
