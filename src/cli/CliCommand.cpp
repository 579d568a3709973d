#include "CliCommand.h"

#include "AppGraph.h"
#include "DesktopServices.h"
#include "ExchangeFiles.h"
#include "FullLoad.h"
#include "IniFile.h"
#include "LocalDatabase.h"
#include "ReturnFiles.h"
#include "Settings.h"
#include "Traminor7AppMainU.h"

#include <SQLiteCpp/Exception.h>

#include <exception>

namespace {

const char* Usage =
    "Aufruf: traminor-cli [--documents DIR] [--shared DIR] [--host H] [--user U] [--force]\n"
    "                     load | return [--kasse] | status | configure\n"
    "Das Passwort kommt aus den Einstellungen oder aus TRAMINOR_FTP_PASSWORD.\n";

// Messages go to the terminal; a question is answered no, since nobody can answer.
class ConsoleDialogs : public Dialogs {
public:
    explicit ConsoleDialogs(QTextStream& out) : m_out(out) {}
    void ShowMessage(const QString& text) override { m_out << text << Qt::endl; }
    void AskYesNo(const QString& text, std::function<void(bool)> answer) override
    {
        m_out << text << " -> nein" << Qt::endl;
        answer(false);
    }

private:
    QTextStream& m_out;
};

// Prints the status list's lines as they come, oldest first: the list grows at its
// top (loads), at its end (returns) or rewrites its first line (progress).
class StatusPrinter {
public:
    StatusPrinter(Memo& memo, QTextStream& out) : m_memo(memo), m_out(out)
    {
        QObject::connect(&memo, &Memo::linesChanged, &memo, [this] { Changed(); });
    }

private:
    void Changed()
    {
        const QStringList& lines = m_memo.lines();
        const QString first = lines.value(0);
        const QString last = lines.isEmpty() ? QString() : lines.last();
        QString fresh;
        if (lines.size() == m_count + 1)
            fresh = m_count > 0 && last != m_last ? last : first;
        else if (lines.size() == m_count && first != m_first)
            fresh = first;
        m_count = int(lines.size());
        m_first = first;
        m_last = last;
        if (!fresh.isEmpty())
            m_out << fresh << Qt::endl;
    }
    Memo& m_memo;
    QTextStream& m_out;
    int m_count = 0;
    QString m_first;
    QString m_last;
};

int RowCount(TTRAPPMain& main, const QString& table)
{
    try {
        main.SQLDataSet1.SetCommand(QStringLiteral("select count(*) as n from ") + table);
        main.SQLDataSet1.Open();
        const int n = int(main.SQLDataSet1.AsInteger(QStringLiteral("n")));
        main.SQLDataSet1.Close();
        return n;
    } catch (const SQLite::Exception&) {
        main.SQLDataSet1.Close();
        return -1;
    }
}

} // namespace

int RunCli(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QString documents, shared, host, user, command;
    bool force = false, kasse = false, hostSet = false, userSet = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        auto value = [&](QString& target) {
            if (i + 1 >= arguments.size())
                return false;
            target = arguments[++i];
            return true;
        };
        bool ok = true;
        if (arg == QLatin1String("--documents"))
            ok = value(documents);
        else if (arg == QLatin1String("--shared"))
            ok = value(shared);
        else if (arg == QLatin1String("--host"))
            ok = hostSet = value(host);
        else if (arg == QLatin1String("--user"))
            ok = userSet = value(user);
        else if (arg == QLatin1String("--force"))
            force = true;
        else if (arg == QLatin1String("--kasse"))
            kasse = true;
        else if (!arg.startsWith(QLatin1String("--")) && command.isEmpty())
            command = arg;
        else
            ok = false;
        if (!ok) {
            err << Usage;
            return 2;
        }
    }
    const QStringList commands{"load", "return", "status", "configure"};
    if (!commands.contains(command) || (kasse && command != QLatin1String("return"))) {
        err << Usage;
        return 2;
    }

    Platform platform = CreateDesktopPlatform(documents, shared);
    platform.dialogs = std::make_unique<ConsoleDialogs>(out);
    AppGraph graph(platform);
    TTRAPPMain& main = *graph.main;
    // Nobody looks at tiles or reminders here; their timers must not fire mid-load.
    for (Timer* timer : {main.Timer1, main.Timer2, main.Timer3})
        timer->setEnabled(false);
    main.cansync = false;

    IniFile ini(SettingsFilePath(*platform.folders));
    const QByteArray passwordFromEnv = qgetenv("TRAMINOR_FTP_PASSWORD");
    if (command == QLatin1String("configure")) {
        if (hostSet)
            ini.WriteString("FTP", "host", host);
        if (userSet)
            ini.WriteString("FTP", "user", user);
        if (!passwordFromEnv.isEmpty())
            ini.WriteString("FTP", "pass", platform.secrets->Protect(QString::fromUtf8(passwordFromEnv)));
        out << "Einstellungen gespeichert: " << ini.path() << Qt::endl;
        return 0;
    }
    if (!hostSet)
        host = ini.ReadString("FTP", "host", main.config.defaultHost);
    if (!userSet)
        user = ini.ReadString("FTP", "user", QString());
    const QString password = passwordFromEnv.isEmpty() ? platform.secrets->Reveal(ini.ReadString("FTP", "pass", QString()))
                                                       : QString::fromUtf8(passwordFromEnv);
    const bool deleteAfterLoad = ini.ReadBool("FTP", "del", true);

    if (command == QLatin1String("status")) {
        int total = 0;
        for (const auto& [table, count] : UnreturnedChanges(main)) {
            out << table << ": " << count << Qt::endl;
            total += count;
        }
        out << "Nicht zurückgegeben: " << total << Qt::endl;
        return 0;
    }

    Memo status;
    ProgressBar pb;
    StatusPrinter printer(status, out);
    if (command == QLatin1String("load")) {
        if (!force && CountUnreturnedChanges(main) > 0) {
            err << UnreturnedChangesQuestion << Qt::endl << "(mit --force trotzdem laden)" << Qt::endl;
            return 1;
        }
        bool ok = false;
        try {
            ok = LoadAllTables(main, status, pb, host, main.IdFTP1, deleteAfterLoad, password, user);
        } catch (const FtpError& error) {
            err << error.Text() << Qt::endl;
            return 1;
        } catch (const std::exception& error) {
            err << QString::fromUtf8(error.what()) << Qt::endl;
            return 1;
        }
        out << Qt::endl;
        for (const FullLoadStep& step : FullLoadSteps) {
            const QString table = QString::fromLatin1(step.table);
            const int rows = RowCount(main, table);
            out << table.leftJustified(20) << (rows < 0 ? QStringLiteral("-") : QString::number(rows)) << Qt::endl;
        }
        CloseDatabase(main.SQLConnection1);
        out << (ok ? "Daten geladen." : "Fehler beim Laden der Daten.") << Qt::endl;
        return ok ? 0 : 1;
    }

    const ReturnOutcome outcome = ReturnAllChanges(main, status, pb, host, kasse, main.IdFTP1, password, user);
    out << Qt::endl << "Hochgeladen: " << (outcome.uploadedFiles.isEmpty() ? QStringLiteral("-") : outcome.uploadedFiles.join(", "))
        << Qt::endl;
    return outcome.complete ? 0 : 1;
}
