/*
 * Adds the frequency list's PDF and print entries by telling fuegeBlattHinzu how to produce each.
 */
#include "app/frequency_list_menu.h"

#include <memory>

#include "app/plan_sheet_menu.h"

namespace mischlupe {

void fuegeFrequenzlisteHinzu(QWidget* ziel, QWidget* eltern, std::function<Frequenzliste()> liste)
{
    fuegeBlattHinzu(ziel, eltern, frequenzlisteName(), QStringLiteral("frequenzliste"), [liste] {
        // One list, shared by both outputs, so later edits to the plan do not reach it.
        auto jetzt = std::make_shared<const Frequenzliste>(liste());
        return Blattausgabe{[jetzt] { return frequenzlistePdf(*jetzt); },
                            [jetzt](QPagedPaintDevice& p) { zeichneFrequenzliste(p, *jetzt); }};
    });
}

}  // namespace mischlupe
