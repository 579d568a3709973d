/*
 * Builds one stamped line from the platform clock and appends it to the log file, giving up
 * silently when the log is off or the file does not open.
 */
#include "shell/ActivityLog.h"

#include "shell/GermanFormat.h"
#include "platform/SafeFile.h"
#include "shell/AppContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void WriteLog(const AppContext& context, const QString& message)
{
    if (!context.writeLog)
        return;
    const QDateTime now = context.platform.clock->Now();
    QString stamp = GermanDate(now.date());
    // Only at exactly midnight is the time left out, and the stamp is then the bare date.
    if (now.time() != QTime(0, 0))
        stamp += QLatin1Char(' ') + GermanTime(now.time());

    const QString path = QDir(context.platform.folders->SharedDocuments()).filePath(QString::fromLatin1(LogFileName));
    // Created readable by the user only; appended to from then on.
    if (!QFileInfo::exists(path))
        CreateEmptyPrivateFile(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QByteArray bytes;
    // The UTF-8 byte order mark belongs at the very start, so only a still empty file gets it.
    if (file.size() == 0)
        bytes = QByteArray("\xEF\xBB\xBF");
    bytes += (stamp + QStringLiteral(": ") + message).toUtf8() + QByteArray("\r\n");
    file.write(bytes);
}
