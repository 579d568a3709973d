#include "platform/DesktopServices.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>
#include <sys/stat.h>

// A damaged key file must not silently lose the password for good: the user is told
// once, the stored value stays until a new password is typed, and that new password
// gets a whole new key that every later start can read.
TEST(SecretStore, DamagedKeyFileIsReportedOnceAndANewPasswordGetsAWholeNewKey)
{
    enum class Damage { Emptied, Shortened, Lengthened, Removed, Replaced, DanglingLink };
    const struct {
        const char* name;
        Damage damage;
    } cases[] = {
        {"empty key file", Damage::Emptied},       {"key file too short", Damage::Shortened},
        {"key file too long", Damage::Lengthened}, {"key file gone", Damage::Removed},
        {"another key", Damage::Replaced},         {"key file is a dangling link", Damage::DanglingLink},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir config;
        QTemporaryDir outside;
        const QString keyFile = config.filePath("secret.key");
        QString stored;
        {
            SodiumSecretStore first(config.path());
            stored = first.Protect("Geheim#2024");
        }
        const QByteArray key = ReadFile(keyFile);
        ASSERT_EQ(key.size(), 32);
        switch (c.damage) {
        case Damage::Emptied:
            WriteFile(keyFile, {});
            break;
        case Damage::Shortened:
            WriteFile(keyFile, key.left(5));
            break;
        case Damage::Lengthened:
            WriteFile(keyFile, key + "\n");
            break;
        case Damage::Removed:
            QFile::remove(keyFile);
            break;
        case Damage::Replaced:
            WriteFile(keyFile, QByteArray(32, 'k'));
            break;
        case Damage::DanglingLink:
            QFile::remove(keyFile);
            ASSERT_TRUE(QFile::link(outside.filePath("fehlt.key"), keyFile));
            break;
        }
        const QByteArray damaged = ReadFile(keyFile);

        SodiumSecretStore store(config.path()); // the next start
        EXPECT_EQ(store.TakeProblem(), "");
        EXPECT_EQ(store.Reveal(stored), "");
        EXPECT_EQ(store.TakeProblem(),
                  "Das gespeicherte FTP-Passwort kann nicht gelesen werden. Bitte neu eingeben.");
        // Every other reader meets the same value; the user is told only once.
        EXPECT_EQ(store.Reveal(stored), "");
        EXPECT_EQ(store.TakeProblem(), "");
        // Saving the screen with the empty field keeps the stored value, and the key file.
        EXPECT_EQ(store.ProtectChanged(stored, ""), stored);
        EXPECT_EQ(ReadFile(keyFile), damaged);

        const QString renewed = store.ProtectChanged(stored, "Neu-2025");
        EXPECT_NE(renewed, stored);
        struct stat info {};
        ASSERT_EQ(::lstat(QFile::encodeName(keyFile).constData(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_EQ(ReadFile(keyFile).size(), 32);
        EXPECT_FALSE(QFileInfo::exists(outside.filePath("fehlt.key")));
        EXPECT_EQ(QDir(config.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1);

        SodiumSecretStore later(config.path());
        EXPECT_EQ(later.Reveal(renewed), "Neu-2025");
        EXPECT_EQ(later.TakeProblem(), "");
    }
}

TEST(SecretStore, SavingKeepsAnUnchangedPasswordAndProtectsAPlainOne)
{
    QTemporaryDir config;
    SodiumSecretStore store(config.path());
    const QString stored = store.Protect("Geheim#2024");
    EXPECT_TRUE(stored.startsWith("sb1:"));
    EXPECT_EQ(store.ProtectChanged(stored, "Geheim#2024"), stored);
    EXPECT_EQ(store.Reveal(store.ProtectChanged(stored, "anders")), "anders");
    EXPECT_EQ(store.ProtectChanged(stored, ""), ""); // a readable password cleared on purpose

    // A plain value of an older installation is read as is but never saved as plain text.
    EXPECT_EQ(store.Reveal("alt123"), "alt123");
    const QString upgraded = store.ProtectChanged("alt123", "alt123");
    EXPECT_TRUE(upgraded.startsWith("sb1:"));
    EXPECT_EQ(store.Reveal(upgraded), "alt123");
    EXPECT_EQ(store.TakeProblem(), "");
}

// Protecting with a key that never reached the disk would lose the password at the next
// start, so a key that cannot be saved is an error the settings screen can show.
TEST(SecretStore, KeyThatCannotBeSavedIsAnError)
{
    QTemporaryDir root;
    {
        QFile blocker(root.filePath("config"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    SodiumSecretStore store(root.filePath("config/traminor-app"));
    try {
        store.Protect("Geheim#2024");
        ADD_FAILURE() << "no error";
    } catch (const std::exception& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith("Schlüssel für das FTP-Passwort nicht gespeichert: "))
            << error.what();
    }
    EXPECT_EQ(store.Protect(""), ""); // no password needs no key
}
