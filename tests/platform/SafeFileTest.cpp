/*
 * Runs two table-driven tests of how a file gets replaced on disk, against a fresh temporary
 * folder for each row. The first sets up what stands at the target's name, writes through the
 * one-call functions and then inspects type, mode, content and folder. The second drives
 * AtomicFile step by step through Open, Write and Commit while a fault is in force, once for each
 * durability. Both end by listing the folder, so a leftover temporary file fails the row.
 */
#include "FileFaults.h"
#include "TestFiles.h"

#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

// Whatever stands at the target's name, afterwards there is a regular file with the new
// bytes that only its owner can read, and nothing behind a link was touched.
TEST(SafeFile, ReplacesWhateverIsAtTheNameWithAPrivateFileAndNeverFollowsALink)
{
    enum class Before { Nothing, OpenFile, LinkToFile, DanglingLink };
    const struct {
        const char* name;
        Before before;
        QByteArray bytes;
    } cases[] = {
        {"no file yet", Before::Nothing, "neu\n"},
        {"file readable by everyone", Before::OpenFile, "neu\n"},
        {"link to another file", Before::LinkToFile, "neu\n"},
        {"dangling link", Before::DanglingLink, "neu\n"},
        {"empty file over a link", Before::LinkToFile, ""},
        // Put on the disk a piece at a time as it is written.
        {"file of several megabytes", Before::OpenFile, QByteArray(9 << 20, 'x')},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString target = dir.filePath("TraminorAPP.ini");
        const QString elsewhere = dir.filePath("elsewhere.txt");
        if (c.before == Before::OpenFile) {
            // The old file is made 0644 explicitly, so the 0600 expected below cannot come from
            // the umask or from keeping the old file's mode.
            WriteFile(target, "alt");
            ::chmod(QFile::encodeName(target).constData(), 0644);
        }
        if (c.before == Before::LinkToFile)
            WriteFile(elsewhere, "fremd");
        if (c.before == Before::LinkToFile || c.before == Before::DanglingLink) {
            // For the dangling row nothing has created elsewhere, so the link points at a name
            // that does not exist. A write that followed it would create that file.
            ASSERT_TRUE(QFile::link(elsewhere, target));
        }

        QString error;
        // An empty byte array selects the other function under test, so the row with no bytes
        // checks CreateEmptyPrivateFile and the others WriteFileAtomically.
        const bool written = c.bytes.isEmpty() ? CreateEmptyPrivateFile(target, &error)
                                               : WriteFileAtomically(target, c.bytes, &error);
        ASSERT_TRUE(written) << c.name << ": " << error.toStdString();

        struct stat info {};
        // lstat looks at the name itself. With stat a surviving link to a regular file would pass
        // the S_ISREG check.
        ASSERT_EQ(::lstat(QFile::encodeName(target).constData(), &info), 0) << c.name;
        EXPECT_TRUE(S_ISREG(info.st_mode)) << c.name;
        EXPECT_EQ(info.st_mode & 0777, 0600u) << c.name;
        EXPECT_EQ(ReadFile(target), c.bytes) << c.name;
        if (c.before == Before::LinkToFile) {
            EXPECT_EQ(ReadFile(elsewhere), "fremd") << c.name;
        }
        if (c.before == Before::DanglingLink) {
            EXPECT_FALSE(QFileInfo::exists(elsewhere)) << c.name;
        }
        // Hidden brings in dot files and System brings in broken links, which a plain listing of
        // files would leave out.
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        // Two names are right only where elsewhere.txt was created as the link's destination;
        // otherwise the target stands alone.
        EXPECT_EQ(left.size(), c.before == Before::LinkToFile ? 2 : 1) << c.name << ": " << left.join(' ').toStdString();
    }
}

// A write that cannot finish reports why and leaves the old file as it was, without a
// temporary file lying about; a file that is not forced to the disk (a download) as well.
TEST(SafeFile, FailedWriteReportsTheReasonAndKeepsTheOldFile)
{
    for (const AtomicFile::Durability durability : {AtomicFile::Durability::Disk, AtomicFile::Durability::Cache}) {
        enum class Fault { WriteFails, TargetIsAFolder, FolderMissing, FolderReadOnly };
        const struct {
            const char* name;
            Fault fault;
        } cases[] = {
            {"disk full while writing", Fault::WriteFails},
            {"a folder under the name", Fault::TargetIsAFolder},
            {"folder missing", Fault::FolderMissing},
            {"read-only folder", Fault::FolderReadOnly},
        };
        for (const auto& c : cases) {
            if (c.fault == Fault::FolderReadOnly && ::geteuid() == 0)
                continue; // permissions do not stop root; the other faults do
            QTemporaryDir dir;
            QString target = dir.filePath("secret.key");
            if (c.fault == Fault::TargetIsAFolder) {
                ASSERT_TRUE(QDir(dir.path()).mkdir("secret.key"));
            } else if (c.fault == Fault::FolderMissing) {
                // The folder fehlt is never created, so the path has no parent to put a file in.
                target = dir.filePath("fehlt/secret.key");
            } else {
                WriteFile(target, "alter Inhalt");
            }

            QString error;
            bool written = false;
            {
                // The faults are declared before the AtomicFile, and locals are destroyed in
                // reverse order. Its destructor therefore runs with the fault still in force, and
                // the faults end with the block, before the checks read and list the folder.
                std::optional<FileSizeLimit> limit;
                std::optional<ReadOnlyFolder> readOnly;
                if (c.fault == Fault::WriteFails)
                    limit.emplace(4);
                if (c.fault == Fault::FolderReadOnly)
                    readOnly.emplace(dir.path());
                AtomicFile file(target, durability);
                // The chain stops at the first step that fails, so a fault may show up in any of
                // the three. The reason is copied out next because the object ends with the block.
                written = file.Open() && file.Write(QByteArray(64 * 1024, 'x')) && file.Commit();
                error = file.Error();
            }
            EXPECT_FALSE(written) << c.name;
            EXPECT_TRUE(error.startsWith("Datei " + target + " kann nicht geschrieben werden: "))
                << c.name << ": " << error.toStdString();
            if (c.fault == Fault::WriteFails || c.fault == Fault::FolderReadOnly) {
                EXPECT_EQ(ReadFile(target), "alter Inhalt") << c.name;
            }
            if (c.fault == Fault::TargetIsAFolder) {
                EXPECT_TRUE(QFileInfo(target).isDir()) << c.name;
            }
            const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
            // One entry is the old secret.key. The other two faults leave zero, since QDir::Files
            // does not list the folder standing at the name and a missing folder leaves the parent
            // empty.
            EXPECT_EQ(left.size(), c.fault == Fault::WriteFails || c.fault == Fault::FolderReadOnly ? 1 : 0)
                << c.name << ": " << left.join(' ').toStdString();
        }
    }
}
