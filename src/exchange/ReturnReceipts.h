#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class AppContext;
class FtpClient;
struct NotedReturn;

// What the rep sees of the returns that reached the server: each return's receipt, and
// whether the office program has collected it. The office removes each return file once
// it has imported it, so a receipt counts as collected once all its files are gone from
// the server; a file there with other bytes is not the app's and never counts.

// Looks on the server for the files of every receipt not yet collected and notes when
// they were first seen gone (listing, or SIZE where listing is refused; a server that
// tells neither changes nothing). Server errors are swallowed: this only informs. True
// when a receipt changed, so screens showing receipts can follow.
bool CheckReceiptsCollected(AppContext& context, FtpClient& client);

// One line per receipt, newest first, e.g. „Heute 14:02 · 3 Kunden, 2 Aufträge ·
// von TRAMINOR abgeholt um 16:10“ or „… · wartet auf TRAMINOR seit 17:30“.
QStringList ReceiptLines(AppContext& context);
QString ReceiptLine(const NotedReturn& receipt, const QDateTime& now);

// When the oldest return still waiting for the office went; invalid when none waits.
QDateTime OldestWaitingReturn(AppContext& context);

// The line of a return refused because the office has not collected the earlier file
// `fileName`: names since when it waits where a receipt knows it.
QString UncollectedLineFor(AppContext& context, const QString& fileName);
