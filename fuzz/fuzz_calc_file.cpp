// Loads arbitrary bytes as a calculation file, through the field texts and the table to a
// recomputation with its drawing; saving what was loaded and loading it again gives the
// same fields and the same interferers.
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "calc/error.h"
#include "calc/product_list.h"
#include "display/recomputation.h"
#include "storage/calc_file.h"

using namespace mischlupe;

namespace {

bool gleich(const Feldtexte& a, const Feldtexte& b)
{
    return a.nutzfrequenz == b.nutzfrequenz && a.bandbreite == b.bandbreite && a.funkdienst == b.funkdienst &&
           a.span == b.span && a.ort == b.ort && a.bemerkung == b.bemerkung;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The drawing's labels need fonts, and fonts an application object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    const QByteArray bytes(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(groesse));
    const Berechnungstexte geladen = ausZeilen(zeilenAus(bytes));
    if (geladen.stoer.size() > qsizetype(kStoerZeilen)) std::abort();

    static Neuberechnung berechnung(kFensterbild);
    berechnung.texte().setze(geladen.felder.nutzfrequenz.toStdString(), geladen.felder.bandbreite.toStdString(),
                             geladen.felder.span.toStdString(), tabellenZellen(geladen.stoer));
    try {
        berechnung.Berechnen();
    } catch (const Fehler&) {
        // Unreadable texts and overflows are the user's to see, not failures here.
    }

    const Berechnungstexte wieder = ausZeilen(zeilenAus(dateiInhalt(dateiZeilen(geladen.felder, geladen.stoer))));
    // Saving leaves out empty cells, so the interferers compare without them.
    QStringList nichtLeer = geladen.stoer;
    nichtLeer.removeAll(QString());
    if (!gleich(wieder.felder, geladen.felder) || wieder.stoer != nichtLeer) std::abort();
    return 0;
}
