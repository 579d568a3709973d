#include "office/OfficeCommand.h"

#include "office/DemoDifference.h"
#include "office/DemoWinery.h"
#include "office/OfficeError.h"
#include "office/ReturnFileReader.h"
#include "platform/AppVersion.h"

#include "shell/AppConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <optional>

namespace {

constexpr int ExitDone = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

const char* const UsageText =
    "Aufruf:\n"
    "  traminor-office demo --out ORDNER [--customers N] [--seed S] [--today TT.MM.JJJJ] [--documents ORDNER]\n"
    "      schreibt die zwölf Dateien des Vollabgleichs, verschleiert mit dem Transferschlüssel\n"
    "      aus traminor.conf im Dokumentenordner (--documents, sonst TRAMINOR_DOCUMENTS_DIR)\n"
    "      oder aus TRAMINOR_TRANSFER_KEY.\n"
    "  traminor-office diff --out ORDNER [--customers N] [--seed S] [--today TT.MM.JJJJ]\n"
    "      schreibt die drei Differenzdateien TermineAPP.txt, KHistDIFFAPP.txt und\n"
    "      KundenDIFFAPP.txt (unverschleiert), passend zu den Demodaten gleicher Werte.\n"
    "      Eigenen Ordner verwenden: TermineAPP.txt und termineAPP.txt unterscheiden sich\n"
    "      nur in der Schreibweise.\n"
    "  traminor-office collect ORDNER [--keep]\n"
    "      liest die Rückgabedateien der App im Ordner ein, zeigt ihre Zeilen und löscht\n"
    "      jede gelesene Datei, wie TRAMINOR7 es tut (--keep: nur lesen).\n"
    "\n"
    "  traminor-office --help | --version\n"
    "\n"
    "Voreinstellungen: --customers 300, --seed 1, --today heute.\n"
    "Gleiche Werte ergeben byte-gleiche Dateien.\n";

// Thrown when the call itself is wrong, as opposed to OfficeError for work that failed.
// RunOfficeCommand answers it with the message, the usage text and exit code 2.
struct UsageError {
    QString message;
};

// Options of the form --name VALUE or --name=VALUE; anything else is a usage error.
QMap<QString, QString> ParseOptions(const QStringList& arguments, const QStringList& allowed)
{
    QMap<QString, QString> options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString name = arguments[i];
        QString value;
        const qsizetype equals = name.indexOf(u'=');
        // Splits at the first equals sign, so --out=a=b gives the name --out and the value a=b. An
        // empty value, as in --out=, gets through here and is left to the later checks.
        if (name.startsWith(QStringLiteral("--")) && equals > 0) {
            value = name.mid(equals + 1);
            name = name.left(equals);
        } else if (name.startsWith(QStringLiteral("--")) && i + 1 < arguments.size()) {
            // Takes the next argument as the value just as it stands and moves the index past it,
            // so the loop does not read it as an option.
            value = arguments[++i];
        } else if (name.startsWith(QStringLiteral("--"))) {
            throw UsageError{QStringLiteral("Zur Option %1 fehlt der Wert.").arg(name)};
        } else {
            throw UsageError{QStringLiteral("Unerwartetes Argument \"%1\".").arg(name)};
        }
        // Checked after the value is found, so an unknown option at the very end is reported as
        // lacking its value.
        if (!allowed.contains(name))
            throw UsageError{QStringLiteral("Unbekannte Option %1.").arg(name)};
        // Inserting replaces an earlier value, so of a repeated option the last one counts.
        options.insert(name, value);
    }
    return options;
}

// Options that are not given keep the initial values of DemoOptions, except today, which is set
// here in either case. The transfer key is not touched; RunDemo fills it in afterwards.
DemoOptions DemoOptionsFrom(const QMap<QString, QString>& options)
{
    DemoOptions demo;
    bool ok = true;
    if (options.contains(QStringLiteral("--customers"))) {
        demo.customers = options.value(QStringLiteral("--customers")).toInt(&ok);
        // The upper limit is enforced here alone; WriteDemoTransferFiles checks only for at least
        // one customer.
        if (!ok || demo.customers < 1 || demo.customers > 1000000)
            throw UsageError{QStringLiteral("--customers erwartet eine Zahl von 1 bis 1000000.")};
    }
    if (options.contains(QStringLiteral("--seed"))) {
        demo.seed = options.value(QStringLiteral("--seed")).toULongLong(&ok);
        if (!ok)
            throw UsageError{QStringLiteral("--seed erwartet eine ganze Zahl ab 0.")};
    }
    // Without --today the output depends on the day of the run, so byte-identical files on
    // different days need the option.
    demo.today = QDate::currentDate();
    if (options.contains(QStringLiteral("--today"))) {
        demo.today = QDate::fromString(options.value(QStringLiteral("--today")), QStringLiteral("dd.MM.yyyy"));
        if (!demo.today.isValid())
            throw UsageError{QStringLiteral("--today erwartet ein Datum in der Form TT.MM.JJJJ.")};
    }
    return demo;
}

// Treats a missing --out and an empty value alike, since value() returns an empty string for an
// unknown name.
QString OutputFolder(const QMap<QString, QString>& options)
{
    const QString folder = options.value(QStringLiteral("--out"));
    if (folder.isEmpty())
        throw UsageError{QStringLiteral("--out ORDNER fehlt.")};
    return folder;
}

// The key must be the app's, so it comes from the same configuration; without a
// documents folder only the built-in default and the environment count, never a
// traminor.conf that happens to lie in the working directory.
QString ConfiguredTransferKey(const QMap<QString, QString>& options)
{
    // The --documents option wins over the environment. Once a folder is known, the key comes from
    // AppConfig::Load, and TRAMINOR_TRANSFER_KEY is not consulted in this function.
    QString documents = options.value(QStringLiteral("--documents"));
    if (documents.isEmpty())
        documents = qEnvironmentVariable("TRAMINOR_DOCUMENTS_DIR");
    QString key;
    if (!documents.isEmpty()) {
        key = AppConfig::Load(documents).transferKey;
    } else {
        key = qEnvironmentVariable("TRAMINOR_TRANSFER_KEY");
        if (key.isEmpty())
            key = AppConfig::Defaults().transferKey;
    }
    // Exactly 7 characters, each with a code below 256: ä (228) passes, € (8364) does not. Failing
    // this is an OfficeError, so it ends with exit code 1 and without the usage text.
    bool printable = key.size() == 7;
    for (const QChar character : key)
        printable = printable && character.unicode() < 256 && character.isPrint();
    if (!printable)
        throw OfficeError(QStringLiteral("Der Transferschlüssel muss aus 7 druckbaren Zeichen bestehen."));
    return key;
}

void PrintWrittenFiles(QTextStream& out, const QString& folder, const std::vector<WrittenFile>& files)
{
    for (const WrittenFile& file : files)
        out << file.fileName << ": " << file.rows << (file.rows == 1 ? " Zeile" : " Zeilen") << '\n';
    out << "geschrieben nach " << QDir(folder).absolutePath() << '\n';
}

// Options, folder and key are all checked before WriteDemoTransferFiles runs, so a wrong call or
// an unusable key writes nothing.
int RunDemo(const QStringList& arguments, QTextStream& out)
{
    const auto options = ParseOptions(arguments, {QStringLiteral("--out"), QStringLiteral("--customers"), QStringLiteral("--seed"),
                                                  QStringLiteral("--today"), QStringLiteral("--documents")});
    const QString folder = OutputFolder(options);
    DemoOptions demo = DemoOptionsFrom(options);
    demo.transferKey = ConfiguredTransferKey(options);
    PrintWrittenFiles(out, folder, WriteDemoTransferFiles(folder, demo));
    return ExitDone;
}

// Accepts no --documents and looks up no key, because the difference files are written
// unscrambled.
int RunDiff(const QStringList& arguments, QTextStream& out)
{
    const auto options = ParseOptions(arguments, {QStringLiteral("--out"), QStringLiteral("--customers"), QStringLiteral("--seed"),
                                                  QStringLiteral("--today")});
    const QString folder = OutputFolder(options);
    PrintWrittenFiles(out, folder, WriteDemoDifferenceFiles(folder, DemoOptionsFrom(options)));
    return ExitDone;
}

// Does its own parsing because --keep takes no value, which ParseOptions would demand. The flag
// may stand before or after the folder.
int RunCollect(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList folders;
    bool keep = false;
    for (const QString& argument : arguments) {
        if (argument == QStringLiteral("--keep"))
            keep = true;
        else if (argument.startsWith(QStringLiteral("--")))
            throw UsageError{QStringLiteral("Unbekannte Option \"%1\".").arg(argument)};
        else
            folders.append(argument);
    }
    if (folders.size() != 1)
        throw UsageError{QStringLiteral("collect erwartet genau einen Ordner.")};
    const QDir folder(folders.first());
    if (!folder.exists())
        throw OfficeError(QStringLiteral("Ordner %1 gibt es nicht.").arg(arguments.first()));

    int found = 0;
    int broken = 0;
    // Looks for the known file names only; other files in the folder are neither read nor deleted.
    // A kind without a file is normal and skipped.
    for (const ReturnFileKind& kind : ReturnFileKinds()) {
        const QString path = folder.filePath(QString::fromUtf8(kind.fileName));
        if (!QFileInfo::exists(path))
            continue;
        ++found;
        // The try block sits inside the loop, so an unreadable file is reported and the remaining
        // kinds are still collected.
        try {
            const ReturnFile file = ReadReturnFile(path, QString::fromUtf8(kind.table));
            out << file.fileName << ": " << file.rows.size() << (file.rows.size() == 1 ? " Zeile" : " Zeilen") << '\n';
            for (const QStringList& row : file.rows) {
                // Indexing columns by the row's position stays in range because ReadReturnFile
                // rejects rows whose length differs from the header. The value is copied first,
                // since replace changes the string it is called on.
                QStringList pairs;
                // One row per output line, even when a value holds a device line break.
                for (qsizetype column = 0; column < row.size(); ++column)
                    pairs << file.columns[column] + u'=' + QString(row[column]).replace(u'\n', QStringLiteral("\\n")).replace(u'\r', QStringLiteral("\\r"));
                out << "  " << pairs.join(QStringLiteral("; ")) << '\n';
            }
            // Imported: the office removes the file, which tells the app it was collected.
            // A file that could not be read stays for a person to look at.
            if (!keep && !QFile::remove(path)) {
                // The rows have already been printed at this point, but a file that stays behind
                // would be collected again next time, so it counts as a failure.
                ++broken;
                err << "Rückgabedatei nicht gelöscht: " << path << '\n';
            }
        } catch (const OfficeError& error) {
            ++broken;
            err << "Fehlerhafte Rückgabedatei " << error.Message() << '\n';
        }
    }
    if (found == 0)
        out << "Keine Rückgabedateien in " << folder.absolutePath() << ".\n";
    // An empty folder is a success: nothing was found, so broken is still 0.
    return broken == 0 ? ExitDone : ExitFailed;
}

} // namespace

int RunOfficeCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // value(0) gives an empty string when there are no arguments, which matches no command and
    // ends in the "Befehl fehlt." message below.
    const QString command = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    try {
        if (command == QStringLiteral("--help") || command == QStringLiteral("-h") || command == QStringLiteral("help")) {
            out << UsageText;
            return ExitDone;
        }
        if (command == QStringLiteral("--version")) {
            out << "traminor-office " << AppVersion() << '\n';
            return ExitDone;
        }
        if (command == QStringLiteral("demo"))
            return RunDemo(rest, out);
        if (command == QStringLiteral("diff"))
            return RunDiff(rest, out);
        if (command == QStringLiteral("collect"))
            return RunCollect(rest, out, err);
        throw UsageError{command.isEmpty() ? QStringLiteral("Befehl fehlt.") : QStringLiteral("Unbekannter Befehl \"%1\".").arg(command)};
    } catch (const UsageError& error) {
        // Here the usage text goes to err, while --help prints it to out and counts as success.
        err << error.message << "\n\n" << UsageText;
        return ExitUsage;
    } catch (const OfficeError& error) {
        err << error.Message() << '\n';
        return ExitFailed;
    }
}
