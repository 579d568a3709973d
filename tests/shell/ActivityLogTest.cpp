/*
 * Checks the activity log in the shared folder: whether it is written at all, its exact bytes, and
 * what happens when it cannot be written. The writeLog flag of the context decides about writing,
 * and the time stamps come from the test app's clock, which starts at 14.03.2024 09:05:07.
 */
#include "TestApp.h"

#include "shell/ActivityLog.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(ActivityLog, LogOffWritesNoFile)
{
    TestApp app;
    MainScreen& main = app.Build();
    WriteLog(main.context, "nichts");
    EXPECT_FALSE(QFile::exists(app.SharedPath("TraminorAPPLOG.txt")));
}

TEST(ActivityLog, LinesHaveBomCrLfAndGermanTimestamps)
{
    TestApp app;
    MainScreen& main = app.Build();
    main.context.writeLog = true;
    WriteLog(main.context, "Zeile mit Umlaut ä");
    app.clock->now = QDateTime(QDate(2024, 12, 1), QTime(0, 0));
    WriteLog(main.context, "Mitternacht");
    // Exactly midnight is written as a date alone; one millisecond later the time is back,
    // although it shows as 00:00:00. A line break inside a message is kept, and the second line
    // gets no time stamp.
    app.clock->now = QDateTime(QDate(2024, 12, 1), QTime(0, 0, 0, 1));
    WriteLog(main.context, "kurz danach\r\nzweite Zeile");
    EXPECT_EQ(ReadAll(app.SharedPath("TraminorAPPLOG.txt")),
              QByteArray("\xEF\xBB\xBF") + QString("14.03.2024 09:05:07: Zeile mit Umlaut ä\r\n"
                                                   "01.12.2024: Mitternacht\r\n"
                                                   "01.12.2024 00:00:00: kurz danach\r\nzweite Zeile\r\n")
                                               .toUtf8());
}

TEST(ActivityLog, EmptyExistingFileGetsBomAndUnwritableFolderIsIgnored)
{
    TestApp app;
    MainScreen& main = app.Build();
    main.context.writeLog = true;
    // Leaves a file of zero bytes, so the mark must depend on the size and not on the file being
    // new.
    QFile(app.SharedPath("TraminorAPPLOG.txt")).open(QIODevice::WriteOnly);
    WriteLog(main.context, "a");
    EXPECT_TRUE(ReadAll(app.SharedPath("TraminorAPPLOG.txt")).startsWith("\xEF\xBB\xBF" "14.03.2024"));

    QDir(app.folders->SharedDocuments()).removeRecursively();
    QFile blocker(app.folders->SharedDocuments()); // a file where the folder should be
    blocker.open(QIODevice::WriteOnly);
    blocker.close();
    EXPECT_NO_THROW(WriteLog(main.context, "geht verloren"));
}
