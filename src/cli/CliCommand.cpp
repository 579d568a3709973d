/*
 * Turns one command line into one run of the data exchange and an exit status. RunCli parses the
 * arguments, answers help and version before any context exists, then builds a platform and
 * context of its own and carries out a single command. The configure command writes settings and
 * returns before an account is put together; the others share an account in which the options and
 * the environment variable replace saved values. The exchange routines report through ReportSink
 * and Dialogs, and the two adapters here send both to the same stream, which they hold by
 * reference and which must outlive them.
 */
#include "cli/CliCommand.h"

#include "db/LocalDatabase.h"
#include "exchange/DifferenceSync.h"
#include "exchange/ExchangeFiles.h"
#include "exchange/FullLoad.h"
#include "exchange/ReturnFiles.h"
#include "exchange/ReturnReceipts.h"
#include "platform/AppVersion.h"
#include "platform/DesktopServices.h"
#include "platform/KnownServers.h"
#include "platform/ReportSink.h"
#include "shell/ActivityLog.h"
#include "shell/AppContext.h"
#include "shell/IniFile.h"
#include "shell/Settings.h"

#include <SQLiteCpp/Exception.h>

#include <exception>

namespace {

// Goes to out with status 0 when asked for, and to err with status 2 when the arguments are wrong.
// A new option or command has to be added here as well as in RunCli.
const char* Usage =
    "Aufruf: traminor-cli [--documents DIR] [--shared DIR] [--host H] [--user U] [--force]\n"
    "                     load | return [--kasse] | sync | status | configure [--forget-certificate]\n"
    "       traminor-cli --help | --version\n"
    "Das Passwort kommt aus den Einstellungen oder aus TRAMINOR_FTP_PASSWORD.\n"
    "configure --forget-certificate vergisst das gespeicherte Zertifikat des FTP-Servers.\n";

// Messages go to the terminal; a question is answered no, since nobody can answer.
class ConsoleDialogs : public Dialogs {
public:
    explicit ConsoleDialogs(QTextStream& out) : m_out(out) {}
    void ShowMessage(const QString& text) override { m_out << text << Qt::endl; }
    void AskYesNo(const QString& text, std::function<void(bool)> answer) override
    {
        m_out << text << " -> nein" << Qt::endl;
        // The answer arrives before AskYesNo returns, so a caller must have its state ready when
        // it asks.
        answer(false);
    }

private:
    QTextStream& m_out;
};

// Prints each status line as it comes, oldest first; progress values and byte counts
// are left to the screens.
class PrintedReport : public ReportSink {
public:
    explicit PrintedReport(QTextStream& out) : m_out(out) {}
    void InsertFirst(const QString& line) override { Print(line); }
    void Append(const QString& line) override { Print(line); }
    // Printed text cannot be taken back: a replaced line shows as one more line below the earlier
    // one.
    void ReplaceFirst(const QString& line) override { Print(line); }
    void Clear() override {}
    void SetProgress(int) override {}

private:
    void Print(const QString& line)
    {
        // Empty lines are dropped, so a routine that blanks its status line leaves no gap in the
        // output.
        if (!line.isEmpty())
            m_out << line << Qt::endl;
    }
    QTextStream& m_out;
};

// Gives -1 when the count fails, for instance because the table does not exist, so that the caller
// can tell this from an empty table with 0. The name is joined into the statement as it stands,
// since a table name cannot be bound; it must come from the program's own list.
int RowCount(AppContext& context, const QString& table)
{
    try {
        SqlDataSet result(context.database);
        result.SetCommand(QStringLiteral("select count(*) as n from ") + table);
        result.Open();
        return int(result.AsInteger(QStringLiteral("n")));
    } catch (const SQLite::Exception&) {
        return -1;
    }
}

QString FileResultText(DifferenceFileResult result)
{
    switch (result) {
    case DifferenceFileResult::NotFetched:
        return QStringLiteral("nicht auf dem Server");
    case DifferenceFileResult::Failed:
        return QStringLiteral("nicht übernommen, bleibt auf dem Server");
    case DifferenceFileResult::MergedBefore:
        return QStringLiteral("schon übernommen, nur gelöscht");
    // Done leaves the switch for the return below it, so the function yields a text on every path.
    case DifferenceFileResult::Done:
        break;
    }
    return QStringLiteral("übernommen");
}

// One pass of the background sync, as if the switch were on. Exit 0 when it ran, also
// when no file was there; 1 when it could not start or connect, or a file that came
// could not be taken over.
int RunSyncPass(AppContext& context, ReportSink& status, const FtpAccount& account, QTextStream& out)
{
    // No settings screen and no transfer screen here: nothing holds the guard.
    context.syncAllowed = true;
    DifferenceSyncOutcome outcome;
    try {
        outcome = RunDifferenceSync(context, status, {nullptr, account});
    } catch (const std::exception& error) {
        out << QString::fromUtf8(error.what()) << Qt::endl;
        return 1;
    }
    out << Qt::endl;
    if (outcome.nothingLoaded) {
        // The files were not looked at: saying what is on the server would be a guess.
        out << "Sync übersprungen: noch keine Daten geladen. Erst alle Daten laden (traminor-cli load)." << Qt::endl;
        return 1;
    }
    // A pass that did not run or did not connect has failed from the start. The loop can only add
    // to that; a good file never clears it.
    bool failed = !outcome.ran || !outcome.connected;
    // Entry i of outcome.files is the result for entry i of DifferenceFiles, so both have to keep
    // the same order.
    for (size_t i = 0; i < DifferenceFiles.size(); ++i) {
        const QString file = TransferFileName(QString::fromLatin1(DifferenceFiles[i].table));
        out << file.leftJustified(20) << FileResultText(outcome.files[i]) << Qt::endl;
        failed = failed || outcome.files[i] == DifferenceFileResult::Failed;
    }
    // A table that was not merged gets no line, so a printed pair of zeros means a merge that
    // found nothing to change.
    for (const auto& [table, merge] : {std::pair{"KHist", outcome.history}, std::pair{"Kunden", outcome.customers}}) {
        if (!merge.merged)
            continue;
        out << QString::fromLatin1(table).leftJustified(20) << merge.updated << " geändert, " << merge.inserted << " neu";
        if (merge.overwritten)
            out << ", " << merge.overwritten << " Geräteänderungen überschrieben";
        out << Qt::endl;
    }
    if (!outcome.connected && outcome.ran)
        out << "Keine Verbindung mit dem FTP-Server." << Qt::endl;
    return failed ? 1 : 0;
}

} // namespace

// The arguments must come without the program name, as the first word that does not begin with two
// dashes is taken for the command.
int RunCli(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // Counts only as the sole argument: "--help load" falls through to the loop, where --help is
    // unknown, and ends with status 2.
    if (arguments.size() == 1 && (arguments[0] == QLatin1String("--help") || arguments[0] == QLatin1String("-h"))) {
        out << Usage;
        return 0;
    }
    if (arguments.size() == 1 && arguments[0] == QLatin1String("--version")) {
        out << "traminor-cli " << AppVersion() << Qt::endl;
        return 0;
    }
    QString documents, shared, host, user, command;
    // hostSet and userSet record that the option was given, so an empty value given on purpose
    // still replaces the saved one, while a missing option leaves it alone.
    bool force = false, kasse = false, hostSet = false, userSet = false, forgetCertificate = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        // Takes the next argument as it stands and moves i past it, so the loop does not see it
        // again: with "--user x load" i goes from 0 to 1, and the loop goes on at 2 with load. An
        // option at the very end has no value and leads to the usage text.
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
        else if (arg == QLatin1String("--forget-certificate"))
            forgetCertificate = true;
        else if (!arg.startsWith(QLatin1String("--")) && command.isEmpty())
            command = arg;
        else
            ok = false;
        if (!ok) {
            err << Usage;
            return 2;
        }
    }
    const QStringList commands{"load", "return", "sync", "status", "configure"};
    // A missing command is an empty string, which is not in the list, and so ends here too. The
    // --force option passes with every command, though only load looks at it.
    if (!commands.contains(command) || (kasse && command != QLatin1String("return"))
        || (forgetCertificate && command != QLatin1String("configure"))) {
        err << Usage;
        return 2;
    }

    Platform platform = CreateDesktopPlatform(documents, shared);
    // Exchanged before the context is built, so no routine that runs on the context meets a dialog
    // that waits for an answer.
    platform.dialogs = std::make_unique<ConsoleDialogs>(out);
    // No screen: the routines run on a context of their own.
    AppContext context(platform);
    context.ReadLogSetting();
    // Only the command word is logged, not the options or the account.
    WriteLog(context, QStringLiteral("traminor-cli ") + command);
    IniFile ini = context.Settings();
    // The password has no option, since a command line shows up in process lists and shell
    // history. An unset and an empty variable read alike, so an empty one does not clear a saved
    // password.
    const QByteArray passwordFromEnv = qgetenv("TRAMINOR_FTP_PASSWORD");
    if (command == QLatin1String("configure")) {
        if (hostSet)
            ini.WriteString("FTP", "host", host);
        if (userSet)
            ini.WriteString("FTP", "user", user);
        // A password that cannot be protected ends the command here, and UpdateFile is not
        // reached.
        try {
            if (!passwordFromEnv.isEmpty())
                ini.WriteString("FTP", "pass", platform.secrets->Protect(QString::fromUtf8(passwordFromEnv)));
        } catch (const std::exception& error) {
            err << "Fehler beim speicher! " << QString::fromUtf8(error.what()) << Qt::endl;
            return 1;
        }
        if (!ini.UpdateFile()) {
            err << "Fehler beim speicher! " << ini.LastError() << Qt::endl;
            return 1;
        }
        out << "Einstellungen gespeichert: " << ini.path() << Qt::endl;
        if (forgetCertificate) {
            // For the host now in the settings: a changed host starts afresh anyway.
            const QString server = ini.ReadString("FTP", "host", context.config.defaultHost);
            QString problem;
            // The settings are already saved at this point: a failure here returns 1 but leaves
            // the new host, user and password in place.
            if (!KnownServers(context.config.ftpTls.knownServersFile).Forget(server, &problem)) {
                err << "Fehler beim speicher! " << problem << Qt::endl;
                return 1;
            }
            out << "Zertifikat des FTP-Servers " << server << " vergessen: die nächste Verbindung nimmt das "
                << "Zertifikat an, das der Server dann zeigt." << Qt::endl;
        }
        return 0;
    }
    // The values given for this run replace the saved ones in this account only; nothing is
    // written to the settings.
    FtpAccount account = context.SavedFtpAccount(context.config.defaultHost, true);
    if (hostSet)
        account.host = host;
    if (userSet)
        account.user = user;
    // The secrets' problem is fetched only when the saved password is the one in use. It is a
    // notice, not an end: the command goes on.
    if (!passwordFromEnv.isEmpty())
        account.password = QString::fromUtf8(passwordFromEnv);
    else if (const QString problem = platform.secrets->TakeProblem(); !problem.isEmpty())
        err << problem << Qt::endl;

    if (command == QLatin1String("status")) {
        out << "FTP-Verschlüsselung (ftp_tls): " << DescribeFtpTls(context.config.ftpTls) << Qt::endl;
        if (context.config.ftpTls.mode == FtpTls::Mode::Try) {
            // Looked up under the account's host, so --host shows what is remembered for that
            // server.
            const QByteArray remembered = KnownServers(context.config.ftpTls.knownServersFile).Fingerprint(account.host);
            out << "Zertifikat des FTP-Servers: "
                << (remembered.isEmpty() ? QStringLiteral("noch keines gespeichert") : FingerprintText(remembered))
                << Qt::endl;
        }
        for (const QString& line : {context.config.ftpTls.note, context.config.ftpTls.refusal}) {
            if (!line.isEmpty())
                out << line << Qt::endl;
        }
        QString problem;
        const auto counts = UnreturnedChanges(context, &problem);
        // Counts that could not be read end the command, as a total of 0 would look like nothing
        // left to return.
        if (!problem.isEmpty()) {
            err << problem << Qt::endl;
            return 1;
        }
        int total = 0;
        for (const auto& [table, count] : counts) {
            out << table << ": " << count << Qt::endl;
            total += count;
        }
        out << "Nicht zurückgegeben: " << total << Qt::endl;
        // What went, and whether TRAMINOR7 collected it (as last seen on the server).
        for (const QString& line : ReceiptLines(context))
            out << "Rückgabe " << line << Qt::endl;
        return 0;
    }

    PrintedReport status(out);
    if (command == QLatin1String("sync"))
        return RunSyncPass(context, status, account, out);
    if (command == QLatin1String("load")) {
        QString problem;
        // A negative count means the counting failed, with the reason in problem. With --force
        // nothing is counted and 0 is put in, which passes both checks below, the one for a failed
        // count as well.
        const int unreturned = force ? 0 : CountUnreturnedChanges(context, &problem);
        if (unreturned < 0) {
            err << problem << Qt::endl << "(mit --force trotzdem laden)" << Qt::endl;
            return 1;
        }
        // The text is the question the screens ask; here the load stops, and running it again with
        // --force is the yes.
        if (unreturned > 0) {
            err << UnreturnedChangesQuestion << Qt::endl << "(mit --force trotzdem laden)" << Qt::endl;
            return 1;
        }
        bool ok = false;
        try {
            ok = LoadAllTables(context, status, account, context.ftp);
        } catch (const FtpError& error) {
            err << error.Text() << Qt::endl;
            return 1;
        } catch (const std::exception& error) {
            err << QString::fromUtf8(error.what()) << Qt::endl;
            return 1;
        }
        out << Qt::endl;
        // The rows are listed even when LoadAllTables returned false, to show what each table
        // holds now. A dash marks a table that could not be counted, as opposed to 0 for an empty
        // one.
        for (const FullLoadStep& step : FullLoadSteps) {
            const QString table = QString::fromLatin1(step.table);
            const int rows = RowCount(context, table);
            out << table.leftJustified(20) << (rows < 0 ? QStringLiteral("-") : QString::number(rows)) << Qt::endl;
        }
        // Closed only after the counts, which still read from it.
        CloseDatabase(context.database);
        out << (ok ? "Daten geladen." : "Fehler beim Laden der Daten.") << Qt::endl;
        return ok ? 0 : 1;
    }

    // Only return is left here, because the command was checked against the list above. A new
    // command needs its branch before this line, or it would send the changes back.
    const ReturnOutcome outcome = ReturnAllChanges(context, status, account, kasse, context.ftp);
    out << Qt::endl << "Hochgeladen: " << (outcome.uploadedFiles.isEmpty() ? QStringLiteral("-") : outcome.uploadedFiles.join(", "))
        << Qt::endl;
    if (!outcome.notUploadedFiles.isEmpty())
        out << "Nicht hochgeladen: " << outcome.notUploadedFiles.join(", ") << Qt::endl;
    return outcome.complete ? 0 : 1;
}
