/*
 * Hands the arguments, without the program name, and the standard streams to RunCli, whose result
 * becomes the exit status.
 */
#include "cli/CliCommand.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("traminor-cli"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return RunCli(app.arguments().mid(1), out, err);
}
