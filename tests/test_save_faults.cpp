#include <gtest/gtest.h>

#include "as_nobody.h"
#include "error_of.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <optional>
#include <string>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "storage/backup.h"
#include "storage/calc_file.h"

using namespace mischlupe;

namespace {

const QByteArray kAlt = QByteArray(4000, 'a');
// Below Qt's write buffer, so that only flushing meets the full disk; and far above it.
const QByteArray kKlein = QByteArray(8000, 'k');
const QByteArray kGross = QByteArray(100'000, 'g');

// What a file holds, short enough to read in a failure: its size, first bytes and digest.
std::string kurz(const QByteArray& b)
{
    return std::to_string(b.size()) + " bytes \"" + b.left(8).toStdString() + "…\" " +
           QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex().toStdString();
}

std::string inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? kurz(f.readAll()) : "(fehlt)";
}

void lege(const QString& pfad, const QByteArray& b)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << pfad.toStdString();
    ASSERT_EQ(f.write(b), b.size());
}

QStringList eintraege(const QString& ordner)
{
    return QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Makes one step of every write fail for as long as it lives.
class ScheiternderSchritt {
public:
    explicit ScheiternderSchritt(std::optional<Schreibschritt> s) { setzeScheiterndenSchritt(s); }
    ~ScheiternderSchritt() { setzeScheiterndenSchritt(std::nullopt); }
    ScheiternderSchritt(const ScheiternderSchritt&) = delete;
    ScheiternderSchritt& operator=(const ScheiternderSchritt&) = delete;
};

#ifdef Q_OS_UNIX
// Makes the file system refuse writes beyond a size, as a full disk would; root is bound by it too.
class Groessengrenze {
public:
    explicit Groessengrenze(rlim_t grenze)
    {
        if (getrlimit(RLIMIT_FSIZE, &alt_) != 0) return;
        vorher_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit neu = alt_;
        neu.rlim_cur = grenze;
        gesetzt_ = setrlimit(RLIMIT_FSIZE, &neu) == 0;
    }
    ~Groessengrenze()
    {
        if (gesetzt_) setrlimit(RLIMIT_FSIZE, &alt_);
        if (vorher_ != SIG_ERR) std::signal(SIGXFSZ, vorher_);
    }
    Groessengrenze(const Groessengrenze&) = delete;
    Groessengrenze& operator=(const Groessengrenze&) = delete;

    bool gesetzt() const { return gesetzt_; }

private:
    rlimit alt_{};
    void (*vorher_)(int) = SIG_ERR;
    bool gesetzt_ = false;
};
#endif

class Saving : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        // The backups of the tests go to a cache folder of their own, open to the unprivileged
        // user, never to the user's.
        ASSERT_TRUE(cache.isValid());
        ASSERT_TRUE(QFile::setPermissions(cache.path(), QFileDevice::Permissions(0x7777)));
        vorherigerCache = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    }
    void TearDown() override { qputenv("XDG_CACHE_HOME", vorherigerCache); }
    QString pfad(const QString& name) const { return ordner.filePath(name); }
    // The backups left in the cache folder.
    QStringList sicherungen() const { return eintraege(sicherungsordner()); }

    QTemporaryDir ordner;
    QTemporaryDir cache;
    QByteArray vorherigerCache;
};

const char* name(Schreibschritt s)
{
    switch (s) {
    case Schreibschritt::Schreiben: return "writing";
    case Schreibschritt::Leeren: return "flushing";
    case Schreibschritt::Festschreiben: return "committing";
    case Schreibschritt::Zurueckschreiben: return "writing back";
    }
    return "?";
}

}  // namespace

TEST_F(Saving, AFailingStepReportsTheWriteErrorAndLeavesTheEarlierFileOrNone)
{
    for (const Schreibschritt schritt : {Schreibschritt::Schreiben, Schreibschritt::Leeren, Schreibschritt::Festschreiben}) {
        for (const bool vorhanden : {true, false}) {
            SCOPED_TRACE(std::string(name(schritt)) + (vorhanden ? ", over an earlier file" : ", a new file"));
            QTemporaryDir hier;
            const QString datei = hier.filePath("plan.QZ5");
            if (vorhanden) lege(datei, kAlt);
            {
                ScheiternderSchritt fehler(schritt);
                EXPECT_EQ(fehlerVon([&] { schreibeBytes(datei, kKlein); }), "Stream-Schreibfehler");
            }
            EXPECT_EQ(inhalt(datei), vorhanden ? kurz(kAlt) : "(fehlt)");
            EXPECT_EQ(eintraege(hier.path()), vorhanden ? QStringList{"plan.QZ5"} : QStringList{});
        }
    }
    // Without a failing step the same write goes through.
    schreibeBytes(pfad("plan.QZ5"), kKlein);
    EXPECT_EQ(inhalt(pfad("plan.QZ5")), kurz(kKlein));
}

TEST_F(Saving, AFileSystemThatRefusesMoreBytesKeepsTheEarlierFile)
{
#ifdef Q_OS_UNIX
    struct Fall {
        const char* name;
        QByteArray neu;
        bool vorhanden;
    };
    for (const Fall& f : {Fall{"small, over an earlier file", kKlein, true}, Fall{"small, new", kKlein, false},
                          Fall{"large, over an earlier file", kGross, true}, Fall{"large, new", kGross, false}}) {
        SCOPED_TRACE(f.name);
        QTemporaryDir hier;
        const QString datei = hier.filePath("plan.QZ5");
        if (f.vorhanden) lege(datei, kAlt);
        std::string meldung;
        {
            Groessengrenze grenze(4096);
            if (!grenze.gesetzt()) GTEST_SKIP() << "file size limit not available";
            meldung = fehlerVon([&] { schreibeBytes(datei, f.neu); });
        }
        EXPECT_EQ(meldung, "Stream-Schreibfehler");
        EXPECT_EQ(inhalt(datei), f.vorhanden ? kurz(kAlt) : "(fehlt)");
        EXPECT_EQ(eintraege(hier.path()), f.vorhanden ? QStringList{"plan.QZ5"} : QStringList{});

        schreibeBytes(datei, f.neu);  // the same save succeeds once there is room
        EXPECT_EQ(inhalt(datei), kurz(f.neu));
    }
#else
    GTEST_SKIP() << "needs a file size limit";
#endif
}

// A real file system that runs full: a 4 KiB tmpfs holding a 4,000-byte plan.
TEST_F(Saving, AFullFileSystemKeepsTheEarlierFile)
{
    const QString einhaengepunkt = pfad("voll");
    ASSERT_TRUE(QDir().mkpath(einhaengepunkt));
    QProcess mount;
    mount.start(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=4k", "tmpfs", einhaengepunkt});
    if (!mount.waitForFinished(10000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root): " << mount.readAllStandardError().toStdString();
    struct Aushaengen {
        QString punkt;
        ~Aushaengen() { QProcess::execute(QStringLiteral("umount"), {punkt}); }
    } aushaengen{einhaengepunkt};

    const QString alt = einhaengepunkt + "/alt.QZ5";
    lege(alt, kAlt);
    const QString neu = einhaengepunkt + "/neu.QZ5";
    EXPECT_EQ(fehlerVon([&] { schreibeBytes(alt, kKlein); }), "Stream-Schreibfehler");
    EXPECT_EQ(fehlerVon([&] { schreibeBytes(neu, kKlein); }), "Stream-Schreibfehler");
    EXPECT_EQ(inhalt(alt), kurz(kAlt));
    EXPECT_EQ(eintraege(einhaengepunkt), QStringList{"alt.QZ5"});
}

TEST_F(Saving, AWritableFileInAReadOnlyFolderIsWrittenInPlace)
{
#ifdef Q_OS_UNIX
    // Granted to group and others alike: the unprivileged user keeps root's group.
    const auto lesen = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto betreten = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    const auto schreiben = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    ASSERT_TRUE(QFile::setPermissions(ordner.path(), lesen | betreten | QFile::WriteOwner));
    const QString nurLesen = pfad("nurlesen");
    ASSERT_TRUE(QDir().mkpath(nurLesen));
    const QString offen = nurLesen + "/offen.QZ5";
    const QString gesperrt = nurLesen + "/gesperrt.QZ5";
    const QString unlesbar = nurLesen + "/unlesbar.QZ5";
    lege(offen, kAlt);
    lege(gesperrt, kAlt);
    lege(unlesbar, kAlt);
    ASSERT_TRUE(QFile::setPermissions(offen, lesen | schreiben));
    ASSERT_TRUE(QFile::setPermissions(gesperrt, lesen));
    ASSERT_TRUE(QFile::setPermissions(unlesbar, schreiben));
    ASSERT_TRUE(QFile::setPermissions(nurLesen, lesen | betreten));

    AlsNiemand niemand;
    if (!niemand.wirksam()) GTEST_SKIP() << "cannot leave root here";

    schreibeBytes(offen, kKlein);
    EXPECT_EQ(inhalt(offen), kurz(kKlein));
    EXPECT_EQ(sicherungen(), QStringList()) << "a backup outlived its save";

    // A failure in place puts the earlier bytes back.
    for (const Schreibschritt schritt : {Schreibschritt::Schreiben, Schreibschritt::Leeren, Schreibschritt::Festschreiben}) {
        SCOPED_TRACE(name(schritt));
        ScheiternderSchritt fehler(schritt);
        EXPECT_EQ(fehlerVon([&] { schreibeBytes(offen, kGross); }), "Stream-Schreibfehler");
        EXPECT_EQ(inhalt(offen), kurz(kKlein));
        EXPECT_EQ(sicherungen(), QStringList());
    }

    // Where even that fails, the earlier bytes stay in a backup that the message names.
    schreibeBytes(offen, kAlt);
    {
        std::string meldung;
        {
            Groessengrenze grenze(4096);
            if (!grenze.gesetzt()) GTEST_SKIP() << "file size limit not available";
            ScheiternderSchritt fehler(Schreibschritt::Zurueckschreiben);
            meldung = fehlerVon([&] { schreibeBytes(offen, kGross); });
        }
        const std::vector<Sicherung> liegen = liegendeSicherungen();
        ASSERT_EQ(liegen.size(), 1u);
        EXPECT_EQ(meldung, "Stream-Schreibfehler. Der frühere Inhalt von \"" + QDir::toNativeSeparators(offen).toStdString() +
                               "\" konnte nicht zurückgeschrieben werden; er ist in \"" +
                               QDir::toNativeSeparators(liegen[0].datei).toStdString() + "\" gesichert");
        EXPECT_EQ(inhalt(liegen[0].datei), kurz(kAlt));
        EXPECT_EQ(liegen[0].ziel, offen);
        stelleWiederHer(liegen[0]);
        EXPECT_EQ(inhalt(offen), kurz(kAlt));
        EXPECT_EQ(sicherungen(), QStringList());
    }

    // Without room for a backup, the file is not written in place at all.
    ASSERT_TRUE(QFile::setPermissions(sicherungsordner(), lesen | betreten));
    EXPECT_EQ(fehlerVon([&] { schreibeBytes(offen, kGross); }),
              "Datei \"" + QDir::toNativeSeparators(offen).toStdString() + "\" kann nicht erstellt werden. Permission denied");
    EXPECT_EQ(inhalt(offen), kurz(kAlt));
    ASSERT_TRUE(QFile::setPermissions(sicherungsordner(), lesen | betreten | schreiben));

    // Not written there: a file that is not writable, a file whose earlier bytes could not be
    // put back, and a new file.
    for (const QString& ziel : {gesperrt, unlesbar, nurLesen + "/neu.QZ5"}) {
        EXPECT_EQ(fehlerVon([&] { schreibeBytes(ziel, kKlein); }),
                  "Datei \"" + QDir::toNativeSeparators(ziel).toStdString() +
                      "\" kann nicht erstellt werden. Permission denied");
    }
    EXPECT_EQ(inhalt(gesperrt), kurz(kAlt));
    EXPECT_EQ(eintraege(nurLesen), (QStringList{"gesperrt.QZ5", "offen.QZ5", "unlesbar.QZ5"}));

    // A save killed between emptying the file and writing it leaves the backup for the next start.
    schreibeBytes(offen, kAlt);
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        // Beyond this size the system kills the writer, as it would be killed at any moment.
        rlimit grenze{4096, 4096};
        std::signal(SIGXFSZ, SIG_DFL);
        if (setrlimit(RLIMIT_FSIZE, &grenze) != 0) std::_Exit(2);
        try {
            schreibeBytes(offen, kGross);
        } catch (...) {
        }
        std::_Exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save was not killed: " << status;
    EXPECT_NE(inhalt(offen), kurz(kAlt));
    const std::vector<Sicherung> liegen = liegendeSicherungen();
    ASSERT_EQ(liegen.size(), 1u);
    EXPECT_EQ(liegen[0].ziel, offen);
    stelleWiederHer(liegen[0]);
    EXPECT_EQ(inhalt(offen), kurz(kAlt));
    EXPECT_EQ(sicherungen(), QStringList());
#else
    GTEST_SKIP() << "needs POSIX permissions";
#endif
}

TEST_F(Saving, AnExistingCaseVariantIsTheFileASaveWrites)
{
    lege(pfad("plan.QZ5"), kAlt);
    lege(pfad("Notiz.TXT.qz5"), kAlt);
    lege(pfad("beide.qz5"), kAlt);
    lege(pfad("beide.QZ5"), kAlt);
    struct Fall {
        const char* bestaetigt;
        const char* geschrieben;
    };
    for (const Fall& f : {Fall{"plan", "plan.QZ5"}, Fall{"plan.qz5", "plan.QZ5"}, Fall{"PLAN.qz5", "plan.QZ5"},
                          Fall{"notiz.txt", "Notiz.TXT.qz5"}, Fall{"beide.qz5", "beide.qz5"},
                          Fall{"beide.QZ5", "beide.QZ5"}, Fall{"neu", "neu.QZ5"}, Fall{"neu.qz5", "neu.qz5"}}) {
        EXPECT_EQ(speicherziel(pfad(f.bestaetigt)), pfad(f.geschrieben)) << f.bestaetigt;
    }
    // Loading prefers the exact name, and finds a case variant where there is none.
    EXPECT_EQ(vorhandenerPfad(pfad("beide.qz5")), pfad("beide.qz5"));
    EXPECT_EQ(vorhandenerPfad(pfad("beide.QZ5")), pfad("beide.QZ5"));
    EXPECT_EQ(vorhandenerPfad(pfad("PLAN.qz5")), pfad("plan.QZ5"));
}

TEST(LineBreak, ALineBreakInsideALineIsSavedAsABlank)
{
    const QByteArray b = dateiInhalt({"Relais\nfunk", "a\r\nb", "\r", "145,1\n145,2"});
    EXPECT_EQ(b, "Relais funk\r\na  b\r\n \r\n145,1 145,2\r\n");
    EXPECT_EQ(zeilenAus(b).size(), 4);
}
