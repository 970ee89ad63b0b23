#include "storage/analysis_settings.h"
#include "storage/settings_key.h"

#include <QSettings>
#include <QStringList>

#include "calc/error.h"

namespace mischlupe {

namespace {

const QString kFamilienSchluessel = QStringLiteral("Familien");
const QString kSendebreite = QStringLiteral("Sendebreite");
const QString kRaster = QStringLiteral("Raster");
const QString kAbstand = QStringLiteral("Mindestabstand");
const QString kMitNutzfrequenz = QStringLiteral("NutzfrequenzSendetMit");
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
    Analyseoptionen o;
    // The families by name, so that the file reads as a planner would write it.
    if (einstellungen.contains(kFamilienSchluessel)) {
        const QString liste = einstellungen.value(kFamilienSchluessel).toString();
        o.familien.reset();
        if (!liste.isEmpty()) {
            try {
                o.familien = leseFamilien(liste.toStdString());
            } catch (const Fehler&) {
                o.familien.set();
            }
        }
    }
    o.sendebreite = alsText(einstellungen.value(kSendebreite, QString::fromStdString(o.sendebreite)));
    o.raster = alsText(einstellungen.value(kRaster, QString::fromStdString(o.raster)));
    o.abstand = alsText(einstellungen.value(kAbstand, QString()));
    // Only a stored "true" switches it on: anything else keeps the answers without F.
    o.mitNutzfrequenz = einstellungen.value(kMitNutzfrequenz).toString() == QStringLiteral("true");
    return o;
}

void speichereAnalyseoptionen(QSettings& einstellungen, const Analyseoptionen& optionen)
{
    QStringList namen;
    for (std::size_t f = 0; f < kFamilien; ++f)
        if (optionen.familien.test(f)) namen << QString::fromUtf8(familienName(Familie(f)).data(), qsizetype(familienName(Familie(f)).size()));
    einstellungen.setValue(kFamilienSchluessel, namen.join(u'+'));
    einstellungen.setValue(kSendebreite, QString::fromStdString(optionen.sendebreite));
    einstellungen.setValue(kRaster, QString::fromStdString(optionen.raster));
    einstellungen.setValue(kAbstand, QString::fromStdString(optionen.abstand));
    einstellungen.setValue(kMitNutzfrequenz, optionen.mitNutzfrequenz);
}

bool analyseWarOffen(QSettings& einstellungen) { return einstellungen.value(kOffen, false).toBool(); }

void merkeAnalyseOffen(QSettings& einstellungen, bool offen) { einstellungen.setValue(kOffen, offen); }

bool hinweisGegeben(QSettings& einstellungen) { return einstellungen.value(kHinweis, false).toBool(); }

void merkeHinweisGegeben(QSettings& einstellungen) { einstellungen.setValue(kHinweis, true); }

}  // namespace mischlupe
