#include "shell/ActivityLog.h"

#include "shell/GermanFormat.h"
#include "shell/AppContext.h"

#include <QDir>
#include <QFile>

void WriteLog(const AppContext& main, const QString& message)
{
    if (!main.WrLog)
        return;
    const QDateTime now = main.platform.clock->Now();
    QString stamp = GermanDate(now.date());
    if (now.time() != QTime(0, 0))
        stamp += QLatin1Char(' ') + GermanTime(now.time());

    QFile file(QDir(main.platform.folders->SharedDocuments()).filePath(QString::fromLatin1(LogFileName)));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QByteArray bytes;
    if (file.size() == 0)
        bytes = QByteArray("\xEF\xBB\xBF");
    bytes += (stamp + QStringLiteral(": ") + message).toUtf8() + QByteArray("\r\n");
    file.write(bytes);
}
