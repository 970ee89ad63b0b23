/*
 * Replays a load field by field to list the recomputations it sets off, with a snapshot of the
 * texts for each.
 */
#include "storage/load_sequence.h"

namespace mischlupe {

// Thus "0" and ",5" give false, "0,5" and "145,0" give true.
bool sortiertNachNull(QStringView text) { return text.compare(u"0", Qt::CaseSensitive) > 0; }

std::vector<Ladeberechnung> ladeBerechnungen(const Feldtexte& vorher, const Feldtexte& geladen)
{
    std::vector<Ladeberechnung> folge;
    Feldtexte felder = vorher;
    // The fields are set in the file's order; the free texts recompute nothing.
    const auto setze = [&](QString Feldtexte::*feld, bool zahl) {
        if (felder.*feld == geladen.*feld) return;
        felder.*feld = geladen.*feld;
        // The copy mixes fields already loaded with earlier ones not yet reached.
        if (zahl && sortiertNachNull(felder.*feld)) folge.push_back({felder, false});
    };
    setze(&Feldtexte::nutzfrequenz, true);
    setze(&Feldtexte::bandbreite, true);
    setze(&Feldtexte::funkdienst, false);
    setze(&Feldtexte::span, true);
    setze(&Feldtexte::ort, false);
    setze(&Feldtexte::bemerkung, false);
    folge.push_back({felder, true});
    return folge;
}

}  // namespace mischlupe
