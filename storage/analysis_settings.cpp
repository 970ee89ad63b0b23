#include "storage/analysis_settings.h"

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

}  // namespace

QSettings analyseEinstellungen()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tarnholm"),
                     QStringLiteral("Mischlupe Analyse"));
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
    o.sendebreite = einstellungen.value(kSendebreite, QString::fromStdString(o.sendebreite)).toString().toStdString();
    o.raster = einstellungen.value(kRaster, QString::fromStdString(o.raster)).toString().toStdString();
    o.abstand = einstellungen.value(kAbstand, QString()).toString().toStdString();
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

}  // namespace mischlupe
