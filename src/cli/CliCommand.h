#pragma once

#include <QStringList>
#include <QTextStream>

// traminor-cli: the full load, the return of changes, one pass of the background sync
// and a look at the changes not yet returned, from a terminal. It builds the same context
// screen on the real platform services (messages go to the terminal) and runs the very
// routines the screens run.
//
//   traminor-cli [--documents DIR] [--shared DIR] [--host H] [--user U] [--force]
//                load | return [--kasse] | sync | status | configure [--forget-certificate]
//
// Host, user, password and the delete flag come from the settings file; --host,
// --user and the environment variable TRAMINOR_FTP_PASSWORD override them.
// `configure` stores --host, --user and TRAMINOR_FTP_PASSWORD in the settings file.
// Exit status: 0 success, 1 failure, 2 usage error.
int RunCli(const QStringList& arguments, QTextStream& out, QTextStream& err);
