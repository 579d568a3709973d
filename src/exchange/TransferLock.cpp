#include "exchange/TransferLock.h"

#include <QDir>

TransferLock::TransferLock(const QString& sharedDir) : m_lock(QDir(sharedDir).filePath(QString::fromLatin1(FileName)))
{
    QDir().mkpath(sharedDir);
    // A load may take minutes: only a lock whose process is gone counts as stale.
    m_lock.setStaleLockTime(0);
    m_acquired = m_lock.tryLock(0);
}

QString TransferLock::Problem() const
{
    if (m_lock.error() == QLockFile::LockFailedError)
        return QStringLiteral("Eine andere Übertragung läuft gerade mit diesem Datenordner. Bitte warten und erneut "
                              "versuchen.");
    return QStringLiteral("Die Sperrdatei der Übertragung kann nicht angelegt werden.");
}
