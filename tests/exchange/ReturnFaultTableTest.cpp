// A fault at every server command of every return, and the process killed at every
// command of the manual return: after the faulty run, the office collecting what
// arrived, and one run without fault, every device change has reached the office
// exactly once, and nothing that is on the server under its real name is still flagged.

#include "ExchangeFixture.h"

#include "exchange/DifferenceSync.h"
#include "exchange/ReturnFiles.h"
#include "platform/ReportSink.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QProcess>

namespace
{

const QStringList ReturnNames { "DeziziVIDFROM.txt", "rechnungenAPPFROM.txt", "rechnungendetAPPFROM.txt",
    "termineAPPFROM.txt" };

// The device's changes: a new customer, an order with two lines, a new appointment,
// beside rows in step with the office.
void MakeDeviceChanges(TestApp& app)
{
    app.ExecSql({
        "CREATE TABLE Kunden (APPID_Kunden INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, \"kundennr\" "
        "VARCHAR(255), \"nachname\" VARCHAR(255), App_Change VARCHAR(5))",
        "INSERT INTO Kunden (kundennr, nachname, App_Change) VALUES ('1', 'Huber', '0')",
        "INSERT INTO Kunden (kundennr, nachname, App_Change) VALUES ('-2', 'Gräf', '-1')",
        "CREATE TABLE Rechnungen (APPID_Rechnungen INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, "
        "\"Rechnungs_id\" VARCHAR(255), \"betrag\" VARCHAR(255), App_Change VARCHAR(5))",
        "INSERT INTO Rechnungen (Rechnungs_id, betrag, App_Change) VALUES ('-1', '12.50', '-1')",
        "CREATE TABLE Rechnungendet (APPID_Rechnungendet INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, "
        "\"pos\" VARCHAR(255), \"Anzahl\" VARCHAR(255), App_Change VARCHAR(5))",
        "INSERT INTO Rechnungendet (pos, Anzahl, App_Change) VALUES ('1', '6', '-1')",
        "INSERT INTO Rechnungendet (pos, Anzahl, App_Change) VALUES ('1', '12', '-1')",
        "CREATE TABLE termine (APPID_termine INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, \"t_id\" "
        "VARCHAR(255), \"beginn\" VARCHAR(255), \"ende\" VARCHAR(255), \"betreff\" VARCHAR(255), App_Change "
        "VARCHAR(5))",
        "INSERT INTO termine (t_id, beginn, ende, betreff, App_Change) VALUES ('7', '14.03.2024 10:00:00', "
        "'14.03.2024 11:00:00', 'Weinprobe', '0')",
        "INSERT INTO termine (t_id, beginn, ende, betreff, App_Change) VALUES ('', '15.03.2024 09:00:00', "
        "'15.03.2024 09:30:00', 'Neu im Gerät', '-1')",
    });
}

enum class Run { Manual, SingleTable, SyncPass };

const char* RunName(Run run)
{
    switch (run) {
    case Run::Manual:
        return "Manual";
    case Run::SingleTable:
        return "SingleTable";
    case Run::SyncPass:
        break;
    }
    return "SyncPass";
}

// The office program: takes every return file that is there under its real name, keeps
// its data lines and removes it.
void Collect(FtpServer& server, QMap<QString, int>& collected)
{
    for (const QString& name : server.Files()) {
        if (!ReturnNames.contains(name, Qt::CaseInsensitive))
            continue;
        const QList<QByteArray> lines = server.Read(name).split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (!lines[i].trimmed().isEmpty())
                ++collected[name.toLower() + QLatin1Char('|') + QString::fromUtf8(lines[i].trimmed())];
        }
        QFile::remove(server.Path(name));
    }
}

// Rows of the returned tables still flagged on the device, as "table|APPID"; with
// appointmentsOnly those of the appointments, which a single-table return and a sync
// pass carry.
QStringList FlaggedRows(ExchangeFixture& f, bool appointmentsOnly = false)
{
    QStringList flagged;
    const QStringList tables = appointmentsOnly ? QStringList { "termine" }
                                                : QStringList { "Kunden", "Rechnungen", "Rechnungendet", "termine" };
    for (const QString& table : tables) {
        for (const QString& id : f.Column(QStringLiteral("select APPID_%1 from %1 where App_Change='-1'").arg(table)))
            flagged.append(table.toLower() + QLatin1Char('|') + id);
    }
    return flagged;
}

// Rows in a return file on the server that the device still holds flagged: they would
// go a second time.
QStringList OnServerAndFlagged(ExchangeFixture& f)
{
    const QStringList flagged = FlaggedRows(f);
    const QMap<QString, QString> tableOf { { "deziziVIDFROM.txt", "kunden" }, { "rechnungenAPPFROM.txt", "rechnungen" },
        { "rechnungendetAPPFROM.txt", "rechnungendet" }, { "termineAPPFROM.txt", "termine" } };
    QStringList both;
    for (const QString& name : f.server.Files()) {
        QString table;
        for (auto entry = tableOf.begin(); entry != tableOf.end(); ++entry) {
            if (entry.key().compare(name, Qt::CaseInsensitive) == 0)
                table = entry.value();
        }
        if (table.isEmpty())
            continue;
        const QList<QByteArray> lines = f.server.Read(name).split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray id = lines[i].split(',').first().replace('"', "").trimmed();
            if (!id.isEmpty() && flagged.contains(table + QLatin1Char('|') + QString::fromLatin1(id)))
                both.append(name + QLatin1Char(':') + QString::fromLatin1(id));
        }
    }
    return both;
}

void RunOnce(ExchangeFixture& f, Run run)
{
    AppContext& context = f.app.context();
    NullReport status;
    switch (run) {
    case Run::Manual:
        ReturnAllChanges(context, status, f.Account(false), false, context.ftp);
        break;
    case Run::SingleTable:
        ReturnTableChanges(context, QStringLiteral("termine"), context.ftp, status);
        break;
    case Run::SyncPass:
        context.syncAllowed = true;
        RunDifferenceSync(context, status, { nullptr, f.Account(false) });
        break;
    }
    context.ftp.Disconnect();
}

// What one clean run of a fresh device sends: the lines every faulty case must end with.
QMap<QString, int> CleanRunCollects(Run run, FtpServer::Options options)
{
    ExchangeFixture f(options);
    MakeDeviceChanges(f.app);
    f.app.Build();
    RunOnce(f, run);
    QMap<QString, int> collected;
    Collect(f.server, collected);
    return collected;
}

struct FaultCase {
    Run run;
    QString kind;
    FtpServer::Options options;
};

void PrintTo(const FaultCase& c, std::ostream* out)
{
    *out << RunName(c.run) << ' ' << c.kind.toStdString();
}

// Each case runs its fault at every command of the run in turn.
class ReturnFaultTable : public ::testing::TestWithParam<FaultCase>
{
};

TEST_P(ReturnFaultTable, EveryChangeReachesTheOfficeExactlyOnce)
{
    const FaultCase& c = GetParam();
    const QMap<QString, int> expected = CleanRunCollects(c.run, c.options);
    // The manual return carries every change; a single-table return and a sync pass
    // the appointment.
    ASSERT_EQ(expected.size(), c.run == Run::Manual ? 5 : 1) << QStringList(expected.keys()).join(" / ").toStdString();

    // How many commands a clean run sends: every one of them fails in turn.
    int commands = 0;
    {
        ExchangeFixture f(c.options);
        MakeDeviceChanges(f.app);
        f.app.Build();
        const int before = f.server.CommandCount();
        RunOnce(f, c.run);
        commands = f.server.CommandCount() - before;
    }
    ASSERT_GT(commands, 5);

    for (int command = 1; command <= commands; ++command) {
        SCOPED_TRACE(QStringLiteral("%1 at command %2").arg(c.kind).arg(command).toStdString());
        ExchangeFixture f(c.options);
        ASSERT_TRUE(f.started);
        MakeDeviceChanges(f.app);
        f.app.Build();
        f.server.PlanFault(f.server.CommandCount() + command, c.kind);
        RunOnce(f, c.run);
        f.server.ClearFault();
        EXPECT_EQ(OnServerAndFlagged(f), QStringList()) << "after the faulty run";

        QMap<QString, int> collected;
        Collect(f.server, collected);
        RunOnce(f, c.run);
        EXPECT_EQ(OnServerAndFlagged(f), QStringList()) << "after the clean run";
        Collect(f.server, collected);

        EXPECT_EQ(collected, expected);
        EXPECT_EQ(FlaggedRows(f, c.run != Run::Manual), QStringList());
        EXPECT_EQ(f.server.Files().filter(QStringLiteral(".tmp")), QStringList());
        if (HasFailure())
            break; // one failing command tells enough
    }
}

FtpServer::Options RefusingListings()
{
    FtpServer::Options options;
    options.refusesListing = true;
    return options;
}

FtpServer::Options IgnoringCase()
{
    FtpServer::Options options;
    options.namesIgnoreCase = true;
    return options;
}

INSTANTIATE_TEST_SUITE_P(Faults, ReturnFaultTable,
    ::testing::Values(FaultCase { Run::Manual, "refuse", {} }, FaultCase { Run::Manual, "dropafter", {} },
        FaultCase { Run::Manual, "drop", RefusingListings() }, FaultCase { Run::Manual, "cut", IgnoringCase() },
        FaultCase { Run::SingleTable, "refuse", RefusingListings() }, FaultCase { Run::SingleTable, "dropafter", {} },
        FaultCase { Run::SyncPass, "refuse", {} }, FaultCase { Run::SyncPass, "dropafter", RefusingListings() }),
    [](const ::testing::TestParamInfo<FaultCase>& info) {
        QString kind = info.param.kind;
        return std::string(RunName(info.param.run)) + "_" + kind.toStdString()
            + (info.param.options.refusesListing ? "_NoListing" : "")
            + (info.param.options.namesIgnoreCase ? "_AnyCase" : "");
    });

// traminor-cli return as a process of its own, killed by the server at each command
// in turn (before it runs, and after it ran but before the reply).
TEST(ReturnKilled, AtEveryCommandTheNextReturnSettlesWhatWent)
{
    const QString cli = QStringLiteral(TRAMINOR_BINARY_DIR "/traminor-cli");
    ASSERT_TRUE(QFile::exists(cli));
    const QMap<QString, int> expected = CleanRunCollects(Run::Manual, {});
    ASSERT_EQ(expected.size(), 5);

    QString lastOutput;
    const auto runCli = [&](ExchangeFixture& f) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TRAMINOR_FTP_PASSWORD"), f.server.options().password);
        process.setProcessEnvironment(environment);
        process.start(cli,
            { QStringLiteral("--documents"), f.app.folders->Documents(), QStringLiteral("--shared"),
                f.app.folders->SharedDocuments(), QStringLiteral("return") });
        EXPECT_TRUE(process.waitForStarted(10000));
        f.server.SetClientPid(process.processId());
        process.waitForFinished(60000);
        lastOutput = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit;
    };

    int commands = 0;
    {
        ExchangeFixture f;
        MakeDeviceChanges(f.app);
        const int before = f.server.CommandCount();
        EXPECT_TRUE(runCli(f));
        commands = f.server.CommandCount() - before;
    }
    ASSERT_GT(commands, 5);
    for (const char* kind : { "kill", "killafter" }) {
        for (int command = 1; command <= commands; ++command) {
            SCOPED_TRACE(QStringLiteral("%1 at command %2").arg(QLatin1String(kind)).arg(command).toStdString());
            ExchangeFixture f;
            ASSERT_TRUE(f.started);
            MakeDeviceChanges(f.app);
            f.server.PlanFault(f.server.CommandCount() + command, QString::fromLatin1(kind));
            EXPECT_FALSE(runCli(f)) << "the process was not killed";
            f.server.ClearFault();

            QMap<QString, int> collected;
            Collect(f.server, collected);
            runCli(f);
            EXPECT_EQ(OnServerAndFlagged(f), QStringList()) << "after the next return";
            EXPECT_EQ(FlaggedRows(f), QStringList()) << lastOutput.toStdString();
            Collect(f.server, collected);
            EXPECT_EQ(collected, expected);
            EXPECT_EQ(FlaggedRows(f), QStringList());
            if (HasFailure())
                return;
        }
    }
}

} // namespace
