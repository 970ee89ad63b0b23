// Measures one recomputation with redraw, its floor, the window's keystroke path, the start-up
// against a bare window and the calculation file; the last lines compare each with its floor.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <sys/resource.h>

#include "app/analysis_runner.h"
#include "app/error_display.h"
#include "app/tqz5.h"
#include "app/window_layout.h"
#include "calc/analysis.h"
#include "calc/number_text.h"
#include "calc/two_shares.h"
#include "calc/product_list.h"
#include "display/recomputation.h"
#include "i18n/german_texts.h"
#include "storage/analysis_settings.h"
#include "storage/calc_file.h"
#include "storage/settings_key.h"
#include "app/program_style.h"

using namespace mischlupe;

namespace {

// n interferers around the 2-m band, as a user would type them.
std::vector<std::string> stoerer(int n)
{
    std::vector<std::string> zellen(kStoerZeilen);
    for (int i = 0; i < n; ++i) {
        std::string text = std::to_string(143000 + 37 * i);
        zellen[static_cast<std::size_t>(i)] = text.substr(0, 3) + "," + text.substr(3);
    }
    return zellen;
}

void rechneUndZeichne(benchmark::State& state, const char* F, int n)
{
    Neuberechnung berechnung(kFensterbild);
    berechnung.texte().setze(F, "25", "2", stoerer(n));
    for (auto _ : state) {
        berechnung.Berechnen();
        benchmark::DoNotOptimize(berechnung.bild().constBits());
    }
    state.counters["Zeilen"] = double(berechnung.produkte().anzahl());
}

void BM_Startwerte(benchmark::State& state) { rechneUndZeichne(state, "145,0", 0); }
void BM_ZehnStoerer(benchmark::State& state) { rechneUndZeichne(state, "145,0", 10); }
void BM_Schlimmster(benchmark::State& state) { rechneUndZeichne(state, "-1", 100); }

// The least the worst case must do: the 30,300 products as doubles; the picture cleared, the
// first 10,000 written as number text and read back, and each pixel column they fall on painted
// once, as the drawing paints them. The texts are written and read by the program's own number
// text, which no standard conversion writes (15 digits, a comma) and which is faster than
// std::to_chars.
void BM_Boden(benchmark::State& state)
{
    constexpr std::size_t kGezeichnet = 10000;
    std::array<double, kStoerZeilen> x{};
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = 143.0 + 0.037 * double(i);
    std::vector<double> werte(30300);
    std::array<char, kAllgemeinMaxLaenge> text{};
    QImage bild(kFensterbild.groesse(), QImage::Format_RGB32);
    std::vector<bool> spalten(std::size_t(bild.width()));
    std::size_t gelesen = 0;
    for (auto _ : state) {
        std::size_t k = 0;
        const auto behalte = [&](double v) { werte[k++] = v; };
        for (double a : x) behalte(2 * a);
        for (double a : x) behalte(3 * a);
        for (double a : x) for (double b : x) behalte(std::fabs(a - b));
        for (double a : x) for (double b : x) behalte(std::fabs(a + b));
        for (double a : x) for (double b : x) behalte(std::fabs(2 * a - b));
        for (double a : x) behalte(a);

        bild.fill(0xffffffffu);
        std::fill(spalten.begin(), spalten.end(), false);
        gelesen = 0;
        for (std::size_t i = 0; i < kGezeichnet; ++i) {
            const std::size_t laenge = schreibeAllgemein(werte[i], text.data());
            const long double v = leseZahl(std::string_view(text.data(), laenge));
            // A wanted frequency below 0,1 MHz puts every line at column 0, as in the worst case.
            spalten[0] = spalten[0] || v == v;
            ++gelesen;
        }
        auto* pixel = reinterpret_cast<QRgb*>(bild.bits());
        const auto zeile = bild.bytesPerLine() / qsizetype(sizeof(QRgb));
        for (std::size_t spalte = 0; spalte < spalten.size(); ++spalte) {
            if (!spalten[spalte]) continue;
            for (int y = 60; y <= 367; ++y)
                for (std::size_t c = spalte; c <= spalte + 1; ++c) pixel[y * zeile + qsizetype(c)] = 0xff0000ffu;
        }
        benchmark::DoNotOptimize(werte.data());
        benchmark::DoNotOptimize(bild.constBits());
    }
    if (gelesen != kGezeichnet) state.SkipWithError("the floor read no texts back");
}

// 100 transmitters spread over a whole site, 52 to 866 MHz: the products fall apart, and few of
// them lie near one another.
std::vector<std::string> verteilteStoerer()
{
    std::vector<std::string> zellen(kStoerZeilen);
    for (std::size_t i = 0; i < zellen.size(); ++i) {
        const std::string text = std::to_string(520000 + 82227 * i);  // in 0,1 kHz
        zellen[i] = text.substr(0, text.size() - 4) + "," + text.substr(text.size() - 4);
    }
    return zellen;
}

// The two sites: the compact one around the 2-m band, and the spread one.
std::vector<std::string> standort(std::int64_t verteilt) { return verteilt ? verteilteStoerer() : stoerer(100); }
const char* nutzfrequenz(std::int64_t verteilt) { return verteilt ? "433,5" : "145,0"; }

// The whole compatibility analysis of 100 interferers with every family on: the hits on F, the
// free channels of a 2 MHz span at a 12,5 kHz raster, every row as a receiver, the counts.
void BM_Analyse(benchmark::State& state)
{
    const std::vector<std::string> zellen = standort(state.range(0));
    std::size_t produkte = 0, kanaele = 0;
    for (auto _ : state) {
        const Analyse a = analysiere(nutzfrequenz(state.range(0)), "25", "2", zellen, Analyseoptionen{});
        produkte = 0;
        for (std::size_t n : a.anzahl) produkte += n;
        kanaele = a.kanaele.size();
    }
    state.counters["Produkte"] = double(produkte);
    if (produkte == 0 || kanaele == 0) state.SkipWithError("the analysis counted no products or channels");
}

// Its floor: the same products of every family made on the same threads as the analysis deals
// them, each only counted in the span and added to a checksum, and nothing else.
void BM_AnalyseBoden(benchmark::State& state)
{
    std::vector<double> x;
    for (const std::string& z : standort(state.range(0)))
        if (!z.empty()) x.push_back(leseDouble(z));
    std::sort(x.begin(), x.end());
    const double F = leseDouble(nutzfrequenz(state.range(0)));
    const int n = int(x.size());
    const int teile = teileFuer(x.size());
    std::size_t produkte = 0;
    for (auto _ : state) {
        std::array<std::size_t, 2> imSpan{}, anzahl{};
        std::array<double, 2> summe{};
        nebeneinander(teile, [&](int t) {
            std::size_t drin = 0, alle = 0;
            double s = 0;
            for (int i = t; i < n; i += teile)
                erzeugeProdukte(x, Familienmenge().set(), i, n, [&](auto, double roh, int, int, int) {
                    const double p = std::fabs(roh);
                    drin += p >= F - 1 && p <= F + 1;
                    s += p;
                    ++alle;
                });
            imSpan[std::size_t(t)] = drin;
            anzahl[std::size_t(t)] = alle;
            summe[std::size_t(t)] = s;
        });
        benchmark::DoNotOptimize(imSpan);
        benchmark::DoNotOptimize(summe);
        produkte = anzahl[0] + anzahl[1];
    }
    state.counters["Produkte"] = double(produkte);
    if (produkte == 0) state.SkipWithError("the floor made no products");
}

// How long a key may wait for the analysis's answer before the case counts as failed.
constexpr qint64 kAntwortGrenzeMs = 10'000;

// A key in the table of the shown window, through recomputation and redraw, until the window has
// repainted; with the analysis window open, until it has its answer and has repainted too.
void BM_Tastendruck(benchmark::State& state)
{
    setzeFehlerAnzeige([](const QString&) {});
    // The analysis window's settings of an earlier run would reopen it at the start.
    analyseEinstellungen().clear();
    TQZ5 fenster;
    fenster.show();
    // The second argument opens the analysis window beside it, every family on.
    if (state.range(1) != 0) fenster.findChild<QMenu*>(QStringLiteral("bildMenue"))->actions()[1]->trigger();
    auto* F = fenster.findChild<QLineEdit*>(QStringLiteral("F_nutz_txt"));
    auto* tabelle = fenster.findChild<QTableWidget*>(QStringLiteral("Stoer"));
    const std::vector<std::string> zellen = stoerer(int(state.range(0)));
    for (int r = 0; r < int(kStoerZeilen); ++r)
        tabelle->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(zellen[std::size_t(r)])));
    // Alone, the window's worst case: F below 0 draws every product. Beside the analysis, F in
    // the band, as a planner has it: there the analysis looks at the products around F.
    const bool schlimmster = state.range(0) == 100 && state.range(1) == 0;
    F->setText(schlimmster ? QStringLiteral("-1") : QStringLiteral("145,0"));
    // The analysis answers beside the window: each key waits for its answer, within a bound.
    auto* lauf = fenster.findChild<Analyselauf*>();
    std::size_t antworten = 0, analyseProdukte = 0;
    if (lauf) {
        QObject::connect(lauf, &Analyselauf::fertig, lauf, [&](std::shared_ptr<const Analysestand> stand) {
            ++antworten;
            analyseProdukte = 0;
            if (stand->analyse)
                for (std::size_t n : stand->analyse->anzahl) analyseProdukte += n;
        });
    }
    // Waits asleep, so that the wait takes no core from the analysis.
    const auto beantwortet = [&] {
        if (lauf && lauf->laeuft()) {
            QEventLoop warten;
            QObject::connect(lauf, &Analyselauf::fertig, &warten, &QEventLoop::quit);
            QTimer::singleShot(kAntwortGrenzeMs, &warten, &QEventLoop::quit);
            warten.exec();
        }
        QApplication::processEvents();
    };
    QApplication::processEvents();
    beantwortet();
    antworten = 0;
    // A digit typed into the first cell, then the key as the keyboard sends it: a release
    // recomputes only after its press. The cell alternates, so every key asks a new question.
    const QString erste = tabelle->item(0, 0)->text();
    bool angehaengt = false;
    for (auto _ : state) {
        angehaengt = !angehaengt;
        tabelle->item(0, 0)->setText(angehaengt ? erste + u'1' : erste);
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(tabelle, &druck);
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(tabelle, &los);
        QApplication::processEvents();
        beantwortet();
    }
    const auto zeilen = fenster.berechnung().produkte().anzahl();
    state.counters["Zeilen"] = double(zeilen);
    if (state.range(0) > 0 && zeilen == 0) state.SkipWithError("the keystrokes made no products");
    if (lauf) {
        state.counters["Analyseprodukte"] = double(analyseProdukte);
        if (antworten < std::size_t(state.iterations()) || analyseProdukte == 0)
            state.SkipWithError("the analysis window did not answer every key");
    }
}

// A child of this benchmark started with this switch and "programm" or "leer" starts the main
// window or a bare one, and ends at its first paint.
constexpr char kErstesBild[] = "--erstes-bild=";
constexpr char kGemalt[] = "gemalt\n";
// How long a start may take before the case counts as failed.
constexpr int kAnlaufGrenzeMs = 30'000;

// The child: the application as the program sets it up, then the main window or a bare window
// of its size and style; it says so and ends as soon as the first paint is on the screen.
int erstesBild(int argc, char** argv, bool programm)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(kProgrammname);
    QApplication::setOrganizationName(kOrganisation);
    setzeProgrammstil();
    std::unique_ptr<QWidget> fenster;
    if (programm) {
        ladeDeutscheQtTexte();
        fenster = std::make_unique<TQZ5>(QString());
    } else {
        fenster = std::make_unique<QWidget>();
        fenster->setFixedSize(fensterlage::kClient);
    }
    // The first paint of any of its widgets: queued, the rest of that paint and its flush come first.
    struct Maler : QObject {
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                QMetaObject::invokeMethod(qApp, [] {
                    std::fputs(kGemalt, stdout);
                    std::fflush(stdout);
                    std::_Exit(0);
                }, Qt::QueuedConnection);
            return false;
        }
    } maler;
    app.installEventFilter(&maler);
    fenster->show();
    return QApplication::exec();
}

// A start of the program to the first paint of its window (1), or of a bare window of the same
// size and style (0), each a process of its own, as a user starts it; both on a first start,
// with no settings.
void BM_Anlauf(benchmark::State& state)
{
    QTemporaryDir einstellungen;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("XDG_CONFIG_HOME"), einstellungen.path());
    const QString schalter = QLatin1String(kErstesBild) + (state.range(0) ? QStringLiteral("programm") : QStringLiteral("leer"));
    bool gemalt = true;
    rusage vorher{}, nachher{};
    getrusage(RUSAGE_CHILDREN, &vorher);
    for (auto _ : state) {
        QProcess kind;
        kind.setProcessEnvironment(umgebung);
        kind.start(QCoreApplication::applicationFilePath(), {schalter});
        gemalt = kind.waitForFinished(kAnlaufGrenzeMs) && kind.exitCode() == 0 && kind.readAllStandardOutput() == kGemalt && gemalt;
    }
    getrusage(RUSAGE_CHILDREN, &nachher);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    // The CPU of the started processes, which the case's own CPU column leaves out.
    state.counters["Prozess-CPU-ms"] = benchmark::Counter(
        ms(nachher.ru_utime) + ms(nachher.ru_stime) - ms(vorher.ru_utime) - ms(vorher.ru_stime), benchmark::Counter::kAvgIterations);
    if (!gemalt) state.SkipWithError("a start ended without its first paint");
}

void BM_Laden(benchmark::State& state)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("plan.qz5"));
    QStringList zellen;
    for (const std::string& z : stoerer(100)) zellen << QString::fromStdString(z);
    schreibeDatei(datei, dateiZeilen({"145,0", "25", "Amateurfunk analog", "2", "Quellbrunn", ""}, zellen));
    for (auto _ : state) benchmark::DoNotOptimize(ausZeilen(leseDatei(datei)));
}

void BM_Speichern(benchmark::State& state)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("plan.qz5"));
    QStringList zellen;
    for (const std::string& z : stoerer(100)) zellen << QString::fromStdString(z);
    for (auto _ : state)
        schreibeDatei(datei, dateiZeilen({"145,0", "25", "Amateurfunk analog", "2", "Quellbrunn", ""}, zellen));
}

BENCHMARK(BM_Startwerte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZehnStoerer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Schlimmster)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Boden)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Analyse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AnalyseBoden)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Tastendruck)->Args({0, 0})->Args({100, 0})->Args({100, 1})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Anlauf)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Laden)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Speichern)->Unit(benchmark::kMillisecond);

// Keeps the real time per iteration of every run, to compare two of them at the end.
class Merker : public benchmark::ConsoleReporter {
public:
    // Plain text: the figures end up in logs, where colour codes are noise.
    Merker() : ConsoleReporter(OO_Tabular) {}

    // By the case's name without the suffixes of repetitions and aggregates; of repeated runs the
    // median.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            std::string name = r.run_name.function_name;
            if (!r.run_name.args.empty()) name += "/" + r.run_name.args;
            if (!r.run_name.time_type.empty()) name += "/" + r.run_name.time_type;
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type == Run::RT_Iteration && !r.error_occurred && !gemittelt.contains(name)) zeiten[name] = r.GetAdjustedRealTime();
            if (median) {
                zeiten[name] = r.GetAdjustedRealTime();
                gemittelt.insert(name);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::set<std::string> gemittelt;
    std::map<std::string, double> zeiten;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 2 && std::string_view(argv[1]).starts_with(kErstesBild))
        return erstesBild(argc, argv, std::string_view(argv[1]).substr(std::strlen(kErstesBild)) == "programm");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Merker merker;
    benchmark::RunSpecifiedBenchmarks(&merker);
    const auto schlimmster = merker.zeiten.find("BM_Schlimmster");
    const auto boden = merker.zeiten.find("BM_Boden");
    if (schlimmster != merker.zeiten.end() && boden != merker.zeiten.end() && boden->second > 0)
        std::printf("worst case / floor: %.2f\n", schlimmster->second / boden->second);
    for (const auto& [arg, site] : {std::pair("0", "compact site"), std::pair("1", "spread site")}) {
        const auto analyse = merker.zeiten.find(std::string("BM_Analyse/") + arg + "/real_time");
        const auto analyseBoden = merker.zeiten.find(std::string("BM_AnalyseBoden/") + arg + "/real_time");
        if (analyse != merker.zeiten.end() && analyseBoden != merker.zeiten.end() && analyseBoden->second > 0)
            std::printf("analysis / floor, %s: %.2f\n", site, analyse->second / analyseBoden->second);
    }
    // A frame at 60 Hz, which a key with both windows open should not exceed.
    constexpr double kBildMs = 1000.0 / 60;
    const auto taste = merker.zeiten.find("BM_Tastendruck/100/1/real_time");
    if (taste != merker.zeiten.end()) std::printf("keystroke with analysis window / frame: %.2f\n", taste->second / kBildMs);
    const auto anlauf = merker.zeiten.find("BM_Anlauf/1/real_time");
    const auto leer = merker.zeiten.find("BM_Anlauf/0/real_time");
    if (anlauf != merker.zeiten.end() && leer != merker.zeiten.end() && leer->second > 0)
        std::printf("start-up / bare window: %.2f\n", anlauf->second / leer->second);
    benchmark::Shutdown();
    return 0;
}
