/*
 * Converts between a plan's JSON and its in-memory form, keeping the original JSON beside the
 * parsed values. Reading checks format and version first, then takes profiles, devices and
 * exclusions in that order, because devices refer to profiles by name. Ort travels through these
 * steps and turns a bad value into an exception that carries its place. Saving starts from the
 * kept JSON and overlays what the plan may have changed, after scan names have been rebased to the
 * target folder.
 */
#include "storage/plan_file.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <cmath>
#include <set>

#include "calc/error.h"
#include "storage/calc_file.h"
#include "storage/scan_file.h"

namespace mischlupe {

namespace {

// Reading accepts exactly this number and kennzeichnePlan writes it, so a change here affects
// both.
constexpr int kVersion = 1;

std::string s(const QString& q) { return q.toStdString(); }

// How every refusal of a plan file begins.
const std::string kNichtGelesen = "Plan nicht gelesen: ";

// Where a value sits, for the message: "Gerät 2 „Gesang 1“" or "Profil „Analog“".
struct Ort {
    std::string text;
    std::string liste;  // empty: the plan itself
    // Counts from 0, while the number in the text counts from 1.
    std::size_t nr = 0;

    // Puts the place into the message and also passes it on in parts, so that a caller can word it
    // differently. It never returns, so the checks below need no else branch.
    [[noreturn]] void falsch(const std::string& schluessel, const std::string& was) const
    {
        throw Planfehler(kNichtGelesen + text + (text.empty() ? "" : ", ") + "Schlüssel \"" + schluessel + "\": " + was,
                         {liste, nr, schluessel, was});
    }

    // A missing key arrives as an undefined value and is refused like a wrong type.
    Hertz hertz(const QJsonObject& o, const char* schluessel, Hertz mindestens) const
    {
        return hertz(o.value(QLatin1String(schluessel)), schluessel, mindestens);
    }

    // Accepts whole numbers only: 2.5 differs from its floor and is refused. The range is checked
    // before the cast, so the conversion to Hertz works on a bounded value.
    Hertz hertz(const QJsonValue& v, const std::string& schluessel, Hertz mindestens) const
    {
        const double d = v.toDouble(-1);
        if (!v.isDouble() || d != std::floor(d) || d < double(mindestens) || d > double(kHoechsteFrequenzHz))
            falsch(schluessel, "erwartet ist eine ganze Zahl von Hertz von " + std::to_string(mindestens) + " bis " +
                                   std::to_string(kHoechsteFrequenzHz));
        return Hertz(d);
    }

    // Only a missing key takes the default; an explicit null is refused.
    bool schalter(const QJsonObject& o, const char* schluessel, bool vorgabe) const
    {
        const QJsonValue v = o.value(QLatin1String(schluessel));
        if (v.isUndefined()) return vorgabe;
        if (!v.isBool()) falsch(schluessel, "erwartet ist true oder false");
        return v.toBool();
    }

    // Blanks are trimmed for the emptiness test alone. The text is returned as written, so outer
    // blanks count when names are compared.
    std::string wort(const QJsonObject& o, const char* schluessel) const
    {
        const QJsonValue v = o.value(QLatin1String(schluessel));
        if (!v.isString() || v.toString().trimmed().isEmpty()) falsch(schluessel, "erwartet ist ein nicht leerer Text");
        return s(v.toString());
    }
};

// With noetig set, a missing key fails the array test and is reported; otherwise it counts as an
// empty list. A null is refused in both cases.
QJsonArray liste(const QJsonObject& o, const char* schluessel, bool noetig)
{
    const QJsonValue v = o.value(QLatin1String(schluessel));
    if (v.isUndefined() && !noetig) return {};
    if (!v.isArray()) Ort{}.falsch(schluessel, "erwartet ist eine Liste");
    return v.toArray();
}

QJsonObject objekt(const QJsonValue& v, const std::string& ort)
{
    if (!v.isObject()) throw Fehler(kNichtGelesen + ort + " ist kein Objekt");
    return v.toObject();
}

std::string anfuehrung(const std::string& t) { return "\u201e" + t + "\u201c"; }

Profil leseProfil(const QJsonObject& o, std::size_t nr)
{
    Ort ort{"Profil " + std::to_string(nr), "profile", nr - 1};
    Profil p;
    p.name = ort.wort(o, "name");
    // From here on messages show the name too; a missing or empty name could only be reported by
    // number.
    ort.text += " " + anfuehrung(p.name);
    p.abstandHz = ort.hertz(o, "abstand_hz", 0);
    const QJsonValue f = o.value(QLatin1String("fenster_hz"));
    if (!f.isUndefined() && !f.isObject()) ort.falsch("fenster_hz", "erwartet ist ein Objekt aus Familie und Fenster");
    // A missing key gives an empty object here, so the loop does not run and the windows keep
    // their initial values.
    const QJsonObject fenster = f.toObject();
    for (auto it = fenster.begin(); it != fenster.end(); ++it) {
        // kFamilien is one past the last index and marks a key that matched no family. Both the
        // display name and the ASCII name are accepted, but only for families that a profile may
        // hold.
        std::size_t familie = kFamilien;
        for (std::size_t k = 0; k < kFamilien; ++k)
            if (familieImProfil(Familie(k)) && (it.key() == QString::fromUtf8(familienName(Familie(k))) ||
                                                 it.key() == QString::fromUtf8(familienAsciiName(Familie(k)))))
                familie = k;
        const std::string schluessel = "fenster_hz." + s(it.key());
        if (familie == kFamilien) ort.falsch(schluessel, "keine Produktfamilie; bekannt sind H2 bis H5, IM2, IM3, IM3·3, IM5, IM5·3, IM7");
        // A null leaves the family at its initial value, as if the key were absent.
        if (it.value().isNull()) continue;
        p.fensterHz[familie] = ort.hertz(it.value(), schluessel, 0);
    }
    return p;
}

// Needs the finished profile list, since the device stores the index of its profile and not the
// name. Reordering that list later would point devices at other profiles.
Geraet leseGeraet(const QJsonObject& o, std::size_t nr, const std::vector<Profil>& profile)
{
    Ort ort{"Gerät " + std::to_string(nr), "geraete", nr - 1};
    Geraet g;
    g.name = ort.wort(o, "name");
    ort.text += " " + anfuehrung(g.name);
    const std::string profil = ort.wort(o, "profil");
    const auto p = std::find_if(profile.begin(), profile.end(), [&](const Profil& x) { return x.name == profil; });
    if (p == profile.end()) ort.falsch("profil", std::string(kKeinProfilDiesesNamens) + anfuehrung(profil));
    g.profil = std::size_t(p - profile.begin());
    if (o.contains(QLatin1String("frequenz_hz"))) g.frequenzHz = ort.hertz(o, "frequenz_hz", 1);
    g.zugewiesen = ort.schalter(o, "zugewiesen", false);
    g.sendetIm = ort.schalter(o, "sendet_im", true);
    g.empfaenger = ort.schalter(o, "empfaenger", true);
    // One range key is enough to demand all three, because the hertz calls below refuse a missing
    // one.
    const bool bereich = o.contains(QLatin1String("von_hz")) || o.contains(QLatin1String("bis_hz")) || o.contains(QLatin1String("raster_hz"));
    if (bereich) {
        g.vonHz = ort.hertz(o, "von_hz", 1);
        // The lower end serves as the minimum, so the difference below cannot be negative; equal
        // ends are allowed.
        g.bisHz = ort.hertz(o, "bis_hz", g.vonHz);
        g.rasterHz = ort.hertz(o, "raster_hz", 1);
        // A range holds one point more than this quotient: 4194303 steps make 4194304 points and
        // pass, 4194304 steps are refused. The step is at least 1, so the division is defined.
        if ((g.bisHz - g.vonHz) / g.rasterHz >= Hertz(1) << 22)
            ort.falsch("raster_hz", "der Bereich hält mehr als 4194304 Rasterpunkte");
    }
    if (!g.frequenzHz && !bereich) ort.falsch("frequenz_hz", "ein Gerät braucht eine feste Frequenz oder von_hz, bis_hz und raster_hz");
    if (g.zugewiesen && !g.frequenzHz) ort.falsch("zugewiesen", "ohne frequenz_hz gibt es nichts Zugewiesenes");
    if (g.zugewiesen && !bereich) ort.falsch("zugewiesen", "ein zugewiesenes Gerät braucht von_hz, bis_hz und raster_hz");
    return g;
}

// Takes the first form it finds: a channel, then a scan, then a plain range; keys of a later form
// are not looked at. One scan can add several ranges, so places in plan.sperren need not match
// places in the file's list.
void leseSperre(const QJsonObject& o, std::size_t nr, const QString& ordner, const Scanquelle& quelle, Plandatei& plandatei)
{
    std::vector<Sperre>& sperren = plandatei.plan.sperren;
    Ort ort{"Sperre " + std::to_string(nr), "sperren", nr - 1};
    const std::string name = ort.wort(o, "name");
    ort.text += " " + anfuehrung(name);
    if (o.contains(QLatin1String("kanal"))) {
        const std::string kanal = ort.wort(o, "kanal");
        const std::optional<Sperre> k = fernsehkanal(kanal);
        if (!k) ort.falsch("kanal", "kein Fernsehkanal K21 bis K69 oder K5 bis K12: " + anfuehrung(kanal));
        sperren.push_back({name, k->vonHz, k->bisHz});
    } else if (o.contains(QLatin1String("scan"))) {
        const QString datei = QString::fromStdString(ort.wort(o, "scan"));
        const QJsonValue schwelle = o.value(QLatin1String("schwelle_dbm"));
        if (!schwelle.isDouble()) ort.falsch("schwelle_dbm", "erwartet ist ein Pegel in dBm");
        const Hertz breite = o.contains(QLatin1String("breite_hz")) ? ort.hertz(o, "breite_hz", 0) : kVorgabeScanbreiteHz;
        std::vector<Scanpunkt> punkte;
        try {
            // A given source receives the name exactly as the plan has it; only the file route
            // resolves it against the folder.
            punkte = quelle ? quelle(datei) : leseScan(leseBytes(QFileInfo(datei).isAbsolute() ? datei : QDir(ordner).filePath(datei)));
        } catch (const Fehler& f) {
            // Rethrown so that a failed scan is reported at its exclusion and key, not just as a
            // file error.
            ort.falsch("scan", f.meldung());
        }
        for (const Sperre& sp : scanSperren(punkte, schwelle.toDouble(), breite, name)) sperren.push_back(sp);
        // The points are moved away here, so scanSperren has to use them first.
        plandatei.scans.push_back({name, std::move(punkte), schwelle.toDouble(), breite});
    } else {
        const Hertz von = ort.hertz(o, "von_hz", 0);
        sperren.push_back({name, von, ort.hertz(o, "bis_hz", von)});
    }
}

}  // namespace

Plandatei lesePlan(const QByteArray& bytes, const QString& ordner, const Scanquelle& quelle)
{
    QJsonParseError fehler;
    const QJsonDocument dokument = QJsonDocument::fromJson(bytes, &fehler);
    if (fehler.error != QJsonParseError::NoError)
        throw Fehler(kNichtGelesen + "kein JSON (Byte " + std::to_string(fehler.offset) + ": " + s(fehler.errorString()) + ")");
    if (!dokument.isObject()) throw Fehler(kNichtGelesen + "die Datei ist kein JSON-Objekt");
    return lesePlanObjekt(dokument.object(), ordner, quelle);
}

// Fills a local result and returns it only at the end, so a refusal leaves the caller with no
// partial plan.
Plandatei lesePlanObjekt(const QJsonObject& json, const QString& ordner, const Scanquelle& quelle)
{
    Plandatei datei;
    datei.roh = json;
    datei.ordner = ordner;
    const QJsonObject& o = datei.roh;
    if (o.value(QLatin1String("format")).toString() != QLatin1String("mischlupe-plan"))
        Ort{}.falsch("format", "erwartet ist \"mischlupe-plan\"");
    const QJsonValue version = o.value(QLatin1String("version"));
    if (!version.isDouble() || version.toDouble() != kVersion)
        Ort{}.falsch("version", "diese Fassung liest Version " + std::to_string(kVersion));
    if (o.contains(QLatin1String("titel"))) datei.plan.titel = s(o.value(QLatin1String("titel")).toString());

    std::set<std::string> namen;
    const QJsonArray profile = liste(o, "profile", true);
    for (qsizetype i = 0; i < profile.size(); ++i) {
        Profil p = leseProfil(objekt(profile[i], "Profil " + std::to_string(i + 1)), std::size_t(i + 1));
        if (!namen.insert(p.name).second)
            Ort{"Profil " + std::to_string(i + 1), "profile", std::size_t(i)}.falsch("name", "der Name " + anfuehrung(p.name) + " kommt zweimal vor");
        datei.plan.profile.push_back(std::move(p));
    }
    // Names must be unique within their own list only; a device may share its name with a profile.
    namen.clear();
    const QJsonArray geraete = liste(o, "geraete", true);
    for (qsizetype i = 0; i < geraete.size(); ++i) {
        const QJsonObject g = objekt(geraete[i], "Gerät " + std::to_string(i + 1));
        Geraet geraet = leseGeraet(g, std::size_t(i + 1), datei.plan.profile);
        if (!namen.insert(geraet.name).second)
            Ort{"Gerät " + std::to_string(i + 1), "geraete", std::size_t(i)}.falsch("name", "der Name " + anfuehrung(geraet.name) + " kommt zweimal vor");
        datei.plan.geraete.push_back(std::move(geraet));
        // Grows in step with plan.geraete, because planInhalt pairs the two by index.
        datei.geraetRoh.push_back(g);
    }
    const QJsonArray sperren = liste(o, "sperren", false);
    for (qsizetype i = 0; i < sperren.size(); ++i)
        leseSperre(objekt(sperren[i], "Sperre " + std::to_string(i + 1)), std::size_t(i + 1), ordner, quelle, datei);
    return datei;
}

// The absolute folder keeps relative scan names independent of the working directory.
Plandatei lesePlandatei(const QString& pfad) { return lesePlan(leseBytes(pfad), QFileInfo(pfad).absolutePath()); }

void kennzeichnePlan(QJsonObject& json)
{
    json.insert(QLatin1String("format"), QLatin1String("mischlupe-plan"));
    json.insert(QLatin1String("version"), kVersion);
}

QByteArray planInhalt(const Plandatei& datei)
{
    QJsonObject o = datei.roh;
    kennzeichnePlan(o);
    // A plan without a title gains no empty key, while an existing key is updated even to an empty
    // text.
    if (!datei.plan.titel.empty() || o.contains(QLatin1String("titel")))
        o.insert(QLatin1String("titel"), QString::fromStdString(datei.plan.titel));
    // Profiles and exclusions are written as read; the devices carry what a coordination changed.
    QJsonArray geraete;
    for (std::size_t i = 0; i < datei.plan.geraete.size(); ++i) {
        const Geraet& g = datei.plan.geraete[i];
        // Starting from the object as read carries over keys not set here, such as von_hz. A
        // device beyond the stored objects starts empty.
        QJsonObject d = i < datei.geraetRoh.size() ? datei.geraetRoh[i] : QJsonObject();
        d.insert(QLatin1String("name"), QString::fromStdString(g.name));
        d.insert(QLatin1String("profil"), QString::fromStdString(datei.plan.profile[g.profil].name));
        // Both keys are removed first, so that a frequency or assignment cleared in the plan does
        // not survive from the old object.
        d.remove(QLatin1String("frequenz_hz"));
        d.remove(QLatin1String("zugewiesen"));
        if (g.frequenzHz) d.insert(QLatin1String("frequenz_hz"), double(*g.frequenzHz));
        if (g.zugewiesen) d.insert(QLatin1String("zugewiesen"), true);
        geraete.append(d);
    }
    o.insert(QLatin1String("geraete"), geraete);
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

// Works on a copy, so the caller's plan keeps its folder and scan names even if the write throws.
void schreibePlandatei(const QString& pfad, const Plandatei& datei)
{
    Plandatei neu = datei;
    const QDir ziel = QFileInfo(pfad).absoluteDir();
    QJsonArray sperren = neu.roh.value(QLatin1String("sperren")).toArray();
    for (qsizetype i = 0; i < sperren.size(); ++i) {
        QJsonObject s = sperren[i].toObject();
        const QString scan = s.value(QLatin1String("scan")).toString();
        // Absolute names stay valid anywhere, and without a known folder a relative name cannot be
        // resolved, so both are kept.
        if (scan.isEmpty() || QFileInfo(scan).isAbsolute() || datei.ordner.isEmpty()) continue;
        // For example, scan.csv of a plan in /a/alt saved to /a/neu becomes ../alt/scan.csv.
        s.insert(QLatin1String("scan"), ziel.relativeFilePath(QDir(datei.ordner).filePath(scan)));
        sperren[i] = s;
    }
    // A plan that had no such key is saved without one.
    if (neu.roh.contains(QLatin1String("sperren"))) neu.roh.insert(QLatin1String("sperren"), sperren);
    neu.ordner = ziel.absolutePath();
    schreibeBytes(pfad, planInhalt(neu));
}

}  // namespace mischlupe
