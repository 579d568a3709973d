#pragma once

#include <QStringList>
#include <QTextStream>

// traminor-office: stands in for the office program in demos, tests and benchmarks.
//
//   demo --out DIR [--customers N] [--seed S] [--today dd.MM.yyyy] [--documents DIR]
//   diff --out DIR [--customers N] [--seed S] [--today dd.MM.yyyy]
//   collect DIR
//
// arguments excludes the program name. Returns the exit code: 0 done, 1 failed
// (message on err), 2 wrong call (usage on err).
int RunOfficeCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);
