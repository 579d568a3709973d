/*
 * Turns noted returns into the German status lines shown to the rep, and keeps their collected
 * state in step with the server. CheckReceiptsCollected compares each waiting receipt with what
 * LookForFiles finds and notes the outcome in the journal; the other functions read the receipts
 * afresh on each call. RunReturn makes that check before it decides what goes, so a refusal worded
 * by UncollectedLineFor rests on the state just noted.
 */
#include "exchange/ReturnReceipts.h"

#include "exchange/ReturnFiles.h"
#include "exchange/ReturnJournal.h"
#include "exchange/ReturnProtocol.h"
#include "platform/FtpClient.h"
#include "shell/AppContext.h"

#include <SQLiteCpp/Exception.h>

namespace
{

// The words are plain char literals with umlauts ("Aufträge"), hence fromUtf8. Only 1 takes the
// singular.
QString Count(int count, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(count == 1 ? one : many));
}

// "Heute 14:02", "Gestern 17:30", "12.12.2026 09:05".
QString WhenText(const QDateTime& when, const QDateTime& now)
{
    const QString time = when.toString(QStringLiteral("HH:mm"));
    if (when.date() == now.date())
        return QStringLiteral("Heute ") + time;
    // Calendar days count, not 24 hours: sent at 23:50 and read at 00:10 gives "Gestern 23:50".
    if (when.date() == now.date().addDays(-1))
        return QStringLiteral("Gestern ") + time;
    return when.toString(QStringLiteral("dd.MM.yyyy ")) + time;
}

QString TimeOfDay(const QDateTime& when, const QDateTime& now)
{
    return when.date() == now.date() ? when.toString(QStringLiteral("HH:mm")) : WhenText(when, now);
}

// A journal that cannot be read looks the same as one without receipts, so callers need no error
// path of their own.
std::vector<NotedReturn> Receipts(AppContext& context)
{
    try {
        return ReturnReceipts(context, context.platform.clock->Now());
    } catch (const SQLite::Exception&) {
        return {};
    }
}

} // namespace

QString ReceiptLine(const NotedReturn& receipt, const QDateTime& now)
{
    QStringList held;
    // A count of zero ends the condition as false, so the group is left out of the line.
    if (const int customers = receipt.ReturnedRows(QStringLiteral("Kunden")))
        held.append(Count(customers, "Kunde", "Kunden"));
    if (const int orders = receipt.ReturnedRows(QStringLiteral("rechnungen")))
        held.append(Count(orders, "Auftrag", "Aufträge"));
    if (const int lines = receipt.ReturnedRows(QStringLiteral("rechnungendet")))
        held.append(Count(lines, "Auftragszeile", "Auftragszeilen"));
    if (const int appointments = receipt.ReturnedRows(QStringLiteral("termine")))
        held.append(Count(appointments, "Termin", "Termine"));
    // Reached when only header lines went, as RunReturn allows with sendEmpty.
    if (held.isEmpty())
        held.append(QStringLiteral("keine Änderungen"));
    QString state;
    if (receipt.collectedAt.isValid())
        state = QStringLiteral("von TRAMINOR abgeholt um ") + TimeOfDay(receipt.collectedAt, now);
    else if (!receipt.foreignFile.isEmpty())
        state = QStringLiteral("auf dem Server liegt eine andere Datei %1 – nicht die dieser Rückgabe")
                    .arg(receipt.foreignFile);
    else
        state = QStringLiteral("wartet auf TRAMINOR seit ") + TimeOfDay(receipt.sentAt, now);
    return WhenText(receipt.sentAt, now) + QStringLiteral(" · ") + held.join(QStringLiteral(", "))
        + QStringLiteral(" · ") + state;
}

bool CheckReceiptsCollected(AppContext& context, FtpClient& client)
{
    const QDateTime now = context.platform.clock->Now();
    bool changed = false;
    for (NotedReturn& receipt : Receipts(context)) {
        // Real names are used again by later returns, so a collected receipt must not be compared
        // with the server once more.
        if (receipt.collectedAt.isValid())
            continue;
        QStringList names;
        for (const NotedFile& file : receipt.files) {
            if (file.state == ReturnFileState::Returned)
                names.append(file.realName);
        }
        // Without this, the loop below would find nothing present and a receipt with no returned
        // file would pass as collected.
        if (names.isEmpty())
            continue;
        const QList<OnServer> found = LookForFiles(client, names);
        if (found.contains(OnServer::Unknown))
            continue;
        // One file still present is enough to keep the receipt waiting: with two of three gone, it
        // is not collected.
        bool gone = true;
        QString foreign;
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (found[i] != OnServer::Present)
                continue;
            gone = false;
            const auto file = std::find_if(receipt.files.begin(), receipt.files.end(),
                [&](const NotedFile& candidate) { return candidate.realName == names[i]; });
            try {
                if (client.Fetch(names[i]) != file->bytes)
                    foreign = names[i];
            } catch (const FtpError&) {
                // Cannot be read: it may well be this return's, waiting.
            }
        }
        try {
            if (gone) {
                MarkCollected(context, receipt, now);
                // Written only on a difference; an empty name clears one noted earlier.
                changed = true;
            } else if (foreign != receipt.foreignFile) {
                MarkForeignFile(context, receipt, foreign);
                changed = true;
            }
        } catch (const SQLite::Exception&) {
        }
    }
    try {
        PruneReturnReceipts(context, now);
    } catch (const SQLite::Exception&) {
    }
    return changed;
}

QStringList ReceiptLines(AppContext& context)
{
    const QDateTime now = context.platform.clock->Now();
    QStringList lines;
    for (const NotedReturn& receipt : Receipts(context))
        lines.append(ReceiptLine(receipt, now));
    return lines;
}

QDateTime OldestWaitingReturn(AppContext& context)
{
    QDateTime oldest;
    for (const NotedReturn& receipt : Receipts(context)) {
        // A receipt with a foreign file on the server still counts as waiting, since only
        // collectedAt decides.
        if (!receipt.collectedAt.isValid() && (!oldest.isValid() || receipt.sentAt < oldest))
            oldest = receipt.sentAt;
    }
    return oldest;
}

QString UncollectedLineFor(AppContext& context, const QString& fileName)
{
    for (const NotedReturn& receipt : Receipts(context)) {
        if (receipt.collectedAt.isValid())
            continue;
        for (const NotedFile& file : receipt.files) {
            // Case is ignored as in LookForFiles, which may have found the file under another
            // spelling.
            if (file.state == ReturnFileState::Returned && file.realName.compare(fileName, Qt::CaseInsensitive) == 0)
                return QStringLiteral("Die Rückgabe von %1 wurde von TRAMINOR noch nicht abgeholt. Bitte in TRAMINOR7 "
                                      "die Rückgabe einlesen.")
                    .arg(TimeOfDay(receipt.sentAt, context.platform.clock->Now()));
        }
    }
    // No waiting receipt knows the file, or the journal could not be read, so no time can be
    // named.
    return UncollectedReturnLine;
}
