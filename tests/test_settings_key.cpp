/*
 * Checks that RegistryInit gives a missing settings store one empty LastFile key, leaves an
 * existing store as it was byte for byte, and throws nothing when the store cannot be written. The
 * fixture points the process-wide QSettings paths into a fresh temporary folder before each test,
 * so a store may be built only after that. The tests run the same checks over both kinds of store
 * through factories, then judge by the files on disk.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "storage/settings_key.h"

using namespace mischlupe;

namespace {

// EXPECT instead of ASSERT, because a fatal assertion can only return from a void function; a file
// that does not open yields an empty string.
std::string inhalt(const QString& pfad)
{
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
    return f.readAll().toStdString();
}

void lege(const QString& pfad, const QByteArray& b)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(pfad).absolutePath()));
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << pfad.toStdString();
    ASSERT_EQ(f.write(b), b.size());
}

std::string schluesselVon(const QString& datei)
{
    // Keys in a group carry its name, as in Alt/LastFile, so a key that moved between groups shows
    // up.
    return QSettings(datei, QSettings::IniFormat).allKeys().join(u',').toStdString();
}

// Every store lives in a private folder, the program's own one included, never in the user's.
class SettingsStore : public testing::Test {
protected:
    using Fabrik = std::function<std::unique_ptr<QSettings>()>;

    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        umleiten(ordner.path());
    }

    static void umleiten(const QString& wohin)
    {
        for (QSettings::Format f : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(f, QSettings::UserScope, wohin);
            // The user's store falls back to the system one when a key is missing, so that one has
            // to be redirected too.
            QSettings::setPath(f, QSettings::SystemScope, wohin + QStringLiteral("/system"));
        }
    }

    QString pfad(const QString& name) const { return ordner.filePath(name); }

    // The two ways the program may be given its store: a named file and its own native one.
    std::vector<std::pair<const char*, Fabrik>> arten() const
    {
        const QString ini = pfad("mischlupe.ini");
        return {
            {"ini file", [ini] { return std::make_unique<QSettings>(ini, QSettings::IniFormat); }},
            {"own store", [] { return std::make_unique<QSettings>("Tarnholm", "Mischlupe"); }},
        };
    }

    QTemporaryDir ordner;
};

TEST_F(SettingsStore, FirstStartCreatesTheStoreWithOnlyAnEmptyLastFile)
{
    for (const auto& [name, neu] : arten()) {
        SCOPED_TRACE(name);
        QString datei;
        {
            auto s = neu();
            datei = s->fileName();
            // Building a QSettings object must not create the file, or the check after
            // RegistryInit would prove nothing.
            ASSERT_FALSE(QFileInfo::exists(datei));
            RegistryInit(*s);
            EXPECT_TRUE(QFileInfo::exists(datei));  // synced at once, not only when the object goes
        }
        EXPECT_EQ(schluesselVon(datei), "LastFile");
        const QVariant wert = QSettings(datei, QSettings::IniFormat).value("LastFile");
        // A missing key gives an invalid QVariant, whose toString() is empty as well, so the type
        // tells the two apart.
        EXPECT_EQ(wert.typeId(), QMetaType::QString);
        EXPECT_EQ(wert.toString().toStdString(), "");
    }
}

TEST_F(SettingsStore, AnExistingStoreIsLeftAsItWas)
{
    const std::vector<std::pair<const char*, QByteArray>> bestaende = {
        {"other keys, no LastFile", "[General]\nFenster=1\n[Drucker]\nName=A4\n"},
        {"LastFile with data", "[General]\nLastFile=/home/qb4xn/plan.QZ5\nFenster=1\n"},
        {"LastFile in another group", "[Alt]\nLastFile=x\n"},
        {"empty store", ""},
    };
    for (const auto& [name, neu] : arten()) {
        for (const auto& [bestand, bytes] : bestaende) {
            SCOPED_TRACE(std::string(name) + ": " + bestand);
            const QString datei = neu()->fileName();
            lege(datei, bytes);
            const std::string vorher = schluesselVon(datei);
            {
                // The object goes before the file is compared, so anything its destructor still
                // writes is caught.
                auto s = neu();
                RegistryInit(*s);
            }
            EXPECT_EQ(inhalt(datei), bytes.toStdString());
            EXPECT_EQ(schluesselVon(datei), vorher);
            ASSERT_TRUE(QFile::remove(datei));
        }
    }
}

TEST_F(SettingsStore, AStoreThatCannotBeWrittenReportsNothing)
{
    lege(pfad("datei"), "x");
    // A plain file stands where the folder should be, so nothing can be created below it.
    umleiten(pfad("datei"));
    const std::vector<std::pair<const char*, SettingsStore::Fabrik>> faelle = {
        {"ini file below a file",
         [this] { return std::make_unique<QSettings>(pfad("datei/mischlupe.ini"), QSettings::IniFormat); }},
        {"own store below a file", [] { return std::make_unique<QSettings>("Tarnholm", "Mischlupe"); }},
    };
    for (const auto& [name, neu] : faelle) {
        SCOPED_TRACE(name);
        auto s = neu();
        EXPECT_NO_THROW(RegistryInit(*s));
        EXPECT_NO_THROW(s.reset());
        EXPECT_EQ(inhalt(pfad("datei")), "x");
    }
}

}  // namespace
