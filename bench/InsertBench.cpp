// The insert phase of the full load, without FTP, on plain transfer files:
//
//   bench_insert prepare SRC OUT   unscramble the twelve files of SRC into OUT and write,
//                                  per table, OUT/<table>.import (the data rows as the
//                                  loader stores them, "~"-separated) and OUT/schema.sql
//   bench_insert insert PLAIN SHARED   read, create and insert all twelve tables into
//                                  SHARED/DeziziVID.db; prints seconds and rows
//   bench_insert load DOCUMENTS SHARED   the whole full load from the FTP account of the
//                                  settings in DOCUMENTS (password from FTP_PASSWORD), as
//                                  traminor-cli load runs it; prints seconds and the longest
//                                  gap between two event-pump calls in milliseconds, and
//                                  names on stderr what the load was doing then
#include "db/LocalDatabase.h"
#include "exchange/ExchangeFiles.h"
#include "exchange/FtpTransfer.h"
#include "exchange/FullLoad.h"
#include "exchange/TransferFiles.h"
#include "platform/FtpClient.h"
#include "platform/DesktopServices.h"
#include "platform/ReportSink.h"
#include "shell/AppContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QString Quote(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

int Prepare(const QString& src, const QString& out, const QString& key)
{
    QDir().mkpath(out);
    QFile schema(QDir(out).filePath("schema.sql"));
    schema.open(QIODevice::WriteOnly);
    for (const FullLoadStep& step : FullLoadSteps) {
        const QString table = QString::fromLatin1(step.table);
        const QString name = TransferFileName(table);
        const QString plain = QDir(out).filePath(name);
        QFile::remove(plain);
        if (!QFile::copy(QDir(src).filePath(name), plain))
            return 1;
        UnscrambleFile(plain, key);
        QStringList lines;
        ReadTransferLines(plain, lines);
        const QStringList header = SplitTransferLine(lines.value(0));
        QStringList columns, raw;
        for (const QString& field : header) {
            columns.append(Quote(HeaderColumnName(field)) +
                           (field == QLatin1String("\"noti\"") ? " VARCHAR(2055)" : " VARCHAR(255)"));
            raw.append(Quote(HeaderColumnName(field)));
        }
        schema.write(QStringLiteral("CREATE TABLE %1 (APPID_%1 INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, %2, "
                                    "App_Change VARCHAR(5));\nCREATE TEMP TABLE raw_%1 (%3);\n")
                         .arg(table, columns.join(", "), raw.join(", "))
                         .toUtf8());
        QFile data(QDir(out).filePath(table + ".import"));
        data.open(QIODevice::WriteOnly);
        for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
            QString line = lines[i];
            line.remove(QLatin1Char('"'));
            line.remove(QLatin1Char('\''));
            data.write(line.toUtf8() + '\n');
        }
    }
    return 0;
}

int Insert(const QString& plainDir, const QString& shared)
{
    QTemporaryDir documents;
    QDir().mkpath(shared);
    QFile::remove(QDir(shared).filePath(DatabaseFileName));
    Platform platform = CreateDesktopPlatform(documents.path(), shared);
    AppContext context(platform);
    NullReport status;
    qint64 rows = 0;
    QElapsedTimer clock;
    clock.start();
    for (const FullLoadStep& step : FullLoadSteps) {
        const QString table = QString::fromLatin1(step.table);
        TransferLineReader lines;
        QByteArrayView headerBytes;
        if (!lines.Open(QDir(plainDir).filePath(TransferFileName(table))) || !lines.NextLine(headerBytes))
            return 1;
        const QString header = DecodeTransferLine(headerBytes, lines.Encoding());
        context.database.Connect();
        context.database.StartTransaction();
        CreateTableFromHeader(context, table, {header}, status);
        rows += InsertTransferRows(context, lines, header, table, status).inserted;
        FinishTableReplacement(context, table, status);
        context.database.Commit();
    }
    CloseDatabase(context.database);
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    std::printf("%.3f %lld\n", seconds, static_cast<long long>(rows));
    return 0;
}

// Times the gaps between event-pump calls: the longest is how long the screen could
// not repaint or answer a tap.
class GapPump : public EventPump {
public:
    explicit GapPump(std::unique_ptr<EventPump> real) : m_real(std::move(real)) { m_clock.start(); }
    void ProcessMessages() override
    {
        const qint64 now = m_clock.nsecsElapsed();
        // Every long gap is named, so the benchmark shows all that hold the screen.
        if (now - m_last >= 30'000'000)
            std::fprintf(stderr, "gap of %.1f ms after: %s\n", double(now - m_last) / 1e6, qPrintable(m_lastLine));
        if (now - m_last > m_longest) {
            m_longest = now - m_last;
            m_longestAfter = m_lastLine;
        }
        m_real->ProcessMessages();
        m_last = m_clock.nsecsElapsed();
    }
    double LongestMs() const { return double(m_longest) / 1e6; }
    QString m_lastLine;
    QString m_longestAfter;

private:
    std::unique_ptr<EventPump> m_real;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// Keeps the latest status line, so the longest gap can be placed.
class LastLineReport : public NullReport {
public:
    explicit LastLineReport(GapPump& pump) : m_pump(pump) {}
    void InsertFirst(const QString& line) override { Keep(line); }
    void Append(const QString& line) override { Keep(line); }
    void ReplaceFirst(const QString& line) override { Keep(line); }

private:
    void Keep(const QString& line)
    {
        if (line.isEmpty())
            return;
        m_pump.m_lastLine = line;
        // With BENCH_TRACE set, every status line but the row counts, with its time.
        static const bool trace = qEnvironmentVariableIsSet("BENCH_TRACE");
        if (trace && !line.contains(QStringLiteral(" von ")))
            std::fprintf(stderr, "%8.1f ms  %s\n", double(m_clock.nsecsElapsed()) / 1e6, qPrintable(line));
    }
    QElapsedTimer m_clock = [] {
        QElapsedTimer clock;
        clock.start();
        return clock;
    }();
    GapPump& m_pump;
};

int Load(const QString& documents, const QString& shared)
{
    Platform platform = CreateDesktopPlatform(documents, shared);
    auto pump = std::make_unique<GapPump>(std::move(platform.eventPump));
    GapPump& gaps = *pump;
    platform.eventPump = std::move(pump);
    AppContext context(platform);
    FtpAccount account = context.SavedFtpAccount(context.config.defaultHost, false);
    account.password = qEnvironmentVariable("FTP_PASSWORD");
    LastLineReport status(gaps);
    QElapsedTimer clock;
    clock.start();
    gaps.ProcessMessages();
    bool ok = false;
    try {
        ok = LoadAllTables(context, status, account, context.ftp);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
    gaps.ProcessMessages();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    if (!ok) {
        std::fprintf(stderr, "load failed: %s\n", qPrintable(gaps.m_lastLine));
        return 1;
    }
    std::printf("%.3f %.1f\n", seconds, gaps.LongestMs());
    std::fprintf(stderr, "longest gap after: %s\n", qPrintable(gaps.m_longestAfter));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args[0] == "prepare")
        return Prepare(args[1], args[2], AppConfig::Load(QString()).transferKey);
    if (args.size() == 3 && args[0] == "insert")
        return Insert(args[1], args[2]);
    if (args.size() == 3 && args[0] == "load")
        return Load(args[1], args[2]);
    std::fprintf(stderr, "bench_insert prepare SRC OUT | insert PLAIN SHARED | load DOCUMENTS SHARED\n");
    return 2;
}
