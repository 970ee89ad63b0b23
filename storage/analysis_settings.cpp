/*
 * Keeps the analysis options and two flags of its window in one QSettings store. Loading and
 * saving both walk the table analyseoptionen(), whose entries give the key and, by the type held
 * in `art`, the member of Analyseoptionen to read or write. An option added to the table with one
 * of these types is therefore stored without a change here. Callers open the store with
 * analyseEinstellungen() and pass it to the other functions.
 */
#include "storage/analysis_settings.h"
#include "storage/settings_key.h"

#include <QSettings>
#include <QStringList>

#include "calc/analysis_options.h"
#include "calc/error.h"

namespace mischlupe {

namespace {

const QString kOffen = QStringLiteral("Fenster/Offen");
const QString kHinweis = QStringLiteral("Fenster/HinweisGegeben");

// A number typed into the file by hand, unquoted: the settings read "12,5" as a list of "12"
// and "5", which the decimal comma joins again.
std::string alsText(const QVariant& wert)
{
    if (wert.typeId() == QMetaType::QStringList) return wert.toStringList().join(u',').toStdString();
    return wert.toString().toStdString();
}

}  // namespace

QSettings analyseEinstellungen()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kAnalyseEinstellungen);
}

Analyseoptionen ladeAnalyseoptionen(QSettings& einstellungen)
{
    // A key that is missing leaves its member as this constructor set it.
    Analyseoptionen o;
    for (const Analyseoption& option : analyseoptionen()) {
        const QString schluessel = QString::fromUtf8(option.schluessel);
        if (!einstellungen.contains(schluessel)) continue;
        const QVariant wert = einstellungen.value(schluessel);
        if (const auto* familien = std::get_if<Familienoption>(&option.art)) {
            // By name, so that the file reads as a planner would write it; an empty list is none.
            const QString liste = wert.toString();
            // Emptied first, so that a stored empty list means no family, unlike a missing key.
            o.*familien->wert = Familienmenge();
            if (!liste.isEmpty()) {
                try {
                    o.*familien->wert = leseFamilien(liste.toStdString());
                } catch (const Fehler&) {
                    // leseFamilien threw before the assignment, so the set is still empty; without
                    // this line a misspelt name would switch every family off.
                    o.*familien->wert = familien->vorgabe;
                }
            }
        } else if (const auto* zahl = std::get_if<Zahloption>(&option.art)) {
            // The number stays text and is not checked here.
            o.*zahl->wert = alsText(wert);
        } else {
            // Only a stored "true" switches it on: anything else keeps the answers without it.
            o.*std::get<Schalteroption>(option.art).wert = wert.toString() == QStringLiteral("true");
        }
    }
    return o;
}

void speichereAnalyseoptionen(QSettings& einstellungen, const Analyseoptionen& optionen)
{
    for (const Analyseoption& option : analyseoptionen()) {
        const QString schluessel = QString::fromUtf8(option.schluessel);
        if (const auto* familien = std::get_if<Familienoption>(&option.art)) {
            QStringList namen;
            for (std::size_t f = 0; f < kFamilien; ++f)
                if ((optionen.*familien->wert).test(f)) namen << QString::fromUtf8(familienName(Familie(f)));
            // With no family set this stores an empty text under the key, which loading reads back
            // as none rather than as the default.
            einstellungen.setValue(schluessel, namen.join(u'+'));
        } else if (const auto* zahl = std::get_if<Zahloption>(&option.art)) {
            einstellungen.setValue(schluessel, QString::fromStdString(optionen.*zahl->wert));
        } else {
            // Stored as a bool, which reads back as "true" or "false" through toString(), the form
            // that loading compares with.
            einstellungen.setValue(schluessel, optionen.*std::get<Schalteroption>(option.art).wert);
        }
    }
}

bool analyseWarOffen(QSettings& einstellungen) { return einstellungen.value(kOffen, false).toBool(); }

void merkeAnalyseOffen(QSettings& einstellungen, bool offen) { einstellungen.setValue(kOffen, offen); }

bool hinweisGegeben(QSettings& einstellungen) { return einstellungen.value(kHinweis, false).toBool(); }

// Only ever set: no function here takes it back.
void merkeHinweisGegeben(QSettings& einstellungen) { einstellungen.setValue(kHinweis, true); }

}  // namespace mischlupe
