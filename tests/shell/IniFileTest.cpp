/*
 * Checks that IniFile keeps its settings through failed writes, a link in place of the file, and
 * awkward texts. WriteString tries the disk at once and returns whether it worked, LastError gives
 * the reason for a failure, and UpdateFile is the final check that reports an earlier failure. The
 * failure test reads back through a new IniFile, so the values come from the disk and not from the
 * object that wrote them.
 */
#include "FileFaults.h"
#include "TestFiles.h"

#include "shell/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

// A settings write that does not reach the disk must say so, with a reason the screen
// can show, and must not cost the settings that were already stored.
TEST(IniFile, WriteThatCannotReachTheDiskSaysWhyAndKeepsTheStoredSettings)
{
    enum class Fault { FolderIsAFile, DiskFull, FileUnreadable };
    const struct {
        const char* name;
        Fault fault;
    } cases[] = {
        {"documents folder cannot be made", Fault::FolderIsAFile},
        {"disk full", Fault::DiskFull},
        {"settings file unreadable", Fault::FileUnreadable},
    };
    for (const auto& c : cases) {
        if (c.fault == Fault::FileUnreadable && ::geteuid() == 0)
            continue; // root reads every file
        QTemporaryDir dir;
        QString path = dir.filePath("TraminorAPP.ini");
        if (c.fault == Fault::FolderIsAFile) {
            // A plain file with the folder's name makes it impossible to create the folder.
            QFile blocker(dir.filePath("Dokumente"));
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
            path = dir.filePath("Dokumente/TraminorAPP.ini");
        } else {
            ASSERT_TRUE(IniFile(path).WriteString("FTP", "host", "ftp.alt.test"));
        }
        // Has to be read before the permissions are taken away below.
        const QByteArray before = ReadFile(path);
        if (c.fault == Fault::FileUnreadable)
            ::chmod(QFile::encodeName(path).constData(), 0);

        IniFile ini(path);
        bool written = true;
        {
            // The limit of 8 bytes ends with this block, so that the write of del further down can
            // succeed again.
            std::optional<FileSizeLimit> limit;
            if (c.fault == Fault::DiskFull)
                limit.emplace(8);
            written = ini.WriteString("FTP", "user", QString(200, QLatin1Char('w')));
        }
        EXPECT_FALSE(written) << c.name;
        EXPECT_TRUE(ini.LastError().startsWith("Datei " + path + " kann nicht ")) << c.name << ": " << ini.LastError().toStdString();
        // A later write that works does not hide the earlier failure from the final check.
        if (c.fault == Fault::DiskFull) {
            EXPECT_TRUE(ini.WriteString("FTP", "del", "1")) << c.name;
        }
        // The first call returns the remembered failure and clears it, so the second one returns
        // true.
        EXPECT_FALSE(ini.UpdateFile()) << c.name;
        EXPECT_TRUE(ini.UpdateFile()) << c.name << ": the failure is reported once";

        if (c.fault == Fault::FileUnreadable)
            ::chmod(QFile::encodeName(path).constData(), 0600);
        // With a full disk the later write of del has changed the file on purpose, so only the
        // other cases can compare bytes.
        if (c.fault != Fault::DiskFull) {
            EXPECT_EQ(ReadFile(path), before) << c.name;
        }
        EXPECT_EQ(IniFile(path).ReadString("FTP", "user", "keiner"), "keiner") << c.name;
        if (c.fault != Fault::FolderIsAFile) {
            EXPECT_EQ(IniFile(path).ReadString("FTP", "host", ""), "ftp.alt.test") << c.name;
        }
        // No half-written temporary file may stay behind. The one file left is the settings file,
        // or the blocker in the folder case.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << c.name;
    }
}

TEST(IniFile, SettingsFileIsPrivateAndALinkInItsPlaceIsReplacedNotFollowed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("TraminorAPP.ini");
    const QString elsewhere = dir.filePath("anderswo.ini");
    {
        QFile file(elsewhere);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[FTP]\nhost=ftp.fremd.test\n");
    }
    ASSERT_TRUE(QFile::link(elsewhere, path));

    IniFile ini(path);
    ASSERT_TRUE(ini.WriteString("FTP", "user", "weingut"));
    EXPECT_TRUE(ini.UpdateFile());
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    // stat follows links, so the mode belongs to the new file only because the check above found
    // no link.
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(ini.ReadString("ftp", "USER", ""), "weingut");
    EXPECT_EQ(ReadFile(elsewhere), "[FTP]\nhost=ftp.fremd.test\n");
}

// Texts come back exactly as typed, quotes and outer blanks included, also after other
// keys of the file were written in between.
TEST(IniFile, TextsAreStoredAsTyped)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath("TraminorAPP.ini"));
    // Quotes at both ends are the hard case: a reader that strips a pair of quotes would return
    // bob without them.
    const QString texts[] = { "\"bob\"", "\"", "\"\"", "\" bob \"", " \"bob\" ", "  bob  ", "\"a\" und \"b\"", "bob\"",
        "\"bob", "a=b", "" };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        ASSERT_TRUE(ini.WriteString("FTP", "user", text));
        ASSERT_TRUE(ini.WriteString("FTP", "host", text));
        // The default differs from every text in the table, so a lost key can be told from a
        // stored empty text.
        EXPECT_EQ(ini.ReadString("FTP", "user", "<keiner>"), text);
        ASSERT_TRUE(ini.WriteString("sync", "iv", "5")); // rewrites the whole file
        EXPECT_EQ(ini.ReadString("FTP", "user", "<keiner>"), text);
        EXPECT_EQ(ini.ReadString("FTP", "host", "<keiner>"), text);
    }
}
