/*
 * Runs the built app as a separate process and checks its --incoming-call option from outside:
 * first in the help text, then in the log the app writes to folders the test has filled
 * beforehand.
 */
#include "../customers/CustomerData.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace
{

const QString App = QStringLiteral(TRAMINOR_BINARY_DIR "/traminor-app");

} // namespace

TEST(IncomingCallOption, TheHelpNamesIt)
{
    QProcess help;
    help.start(App, { "--help" });
    ASSERT_TRUE(help.waitForFinished(20000));
    const QString text = QString::fromUtf8(help.readAllStandardOutput());
    EXPECT_TRUE(text.contains("--incoming-call <NUMMER>")) << text.toStdString();
    EXPECT_TRUE(text.contains("Anruf")) << text.toStdString();
}

// The app started with --incoming-call looks the number up as if the phone had reported
// the call: its activity log names the customer found.
TEST(IncomingCallOption, AnnouncesOneCallAsIfItCameIn)
{
    TestApp files; // its folders and settings; the app itself runs as its own process
    files.WriteSetting("FTP", "log", "1");
    // Stored with a leading 0 and a space but called as +49632669271, so the customer is found
    // only if both spellings count as one number.
    files.ExecSql({ CreateKunden(),
        InsertKunde({ { "nachname", "Strich" }, { "vorname", "Stef" }, { "ntel", "06326 69271" } }) });
    QProcess app;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Offscreen platform and software rendering let the app run without a display or GPU.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QT_QUICK_BACKEND", "software");
    app.setProcessEnvironment(environment);
    app.start(App,
        { "--documents", files.folders->Documents(), "--shared", files.folders->SharedDocuments(), "--incoming-call",
            "+49632669271" });
    ASSERT_TRUE(app.waitForStarted(20000));
    QFile log(files.SharedPath("TraminorAPPLOG.txt"));
    QString text;
    QElapsedTimer waited;
    waited.start();
    // Polls because another process writes the log; an app that exits early ends the wait before
    // the 20 seconds are up.
    while (!text.contains("----:") && waited.elapsed() < 20000 && app.state() == QProcess::Running) {
        QThread::msleep(100);
        // Opened without text mode, so the \r\n expected below survives on every platform.
        if (log.open(QIODevice::ReadOnly)) {
            text = QString::fromUtf8(log.readAll());
            log.close();
        }
    }
    app.kill();
    app.waitForFinished(5000);
    EXPECT_TRUE(text.contains(": Ankommender Anruf +49632669271\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains(": Ankommender Anruf ----:Strich Stef\r\n")) << text.toStdString();
}
