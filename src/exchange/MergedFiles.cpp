/*
 * Keeps a table of files already merged, matched by name, size and SHA-256 together, so a file of
 * the same name with other bytes counts as new. A fetched file is identified from its local copy,
 * looked up, recorded, and later forgotten by name. Recording creates the table when needed;
 * lookup and forgetting take its absence as nothing recorded.
 */
#include "exchange/MergedFiles.h"

#include "db/LocalDatabase.h"
#include "shell/AppContext.h"

#include <QCryptographicHash>
#include <QFile>

namespace
{

void EnsureTable(AppContext& context)
{
    SqlQuery(context.database)
        .ExecSQL(QStringLiteral("CREATE TABLE IF NOT EXISTS AppMergedFiles (name TEXT, size INTEGER, sha256 TEXT)"));
}

} // namespace

MergedFile IdentifyFetchedFile(const QString& name, const QString& localPath)
{
    MergedFile file { name, -1, {} };
    QFile local(localPath);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // A failure to open or read returns before size is set, so the -1 stays and AlreadyMerged
    // answers false.
    if (!local.open(QIODevice::ReadOnly) || !hash.addData(&local))
        return file;
    file.size = local.size();
    file.sha256 = hash.result();
    return file;
}

bool AlreadyMerged(AppContext& context, const MergedFile& file)
{
    if (file.size < 0 || !TableExists(context.database, QStringLiteral("AppMergedFiles")))
        return false;
    SqlDataSet found(context.database);
    found.SetCommand(QStringLiteral("SELECT count(*) FROM AppMergedFiles WHERE name=? AND size=? AND sha256=?"),
        { file.name, file.size, QString::fromLatin1(file.sha256.toHex()) });
    found.Open();
    return found.AsInteger(0) > 0;
}

void RecordMerged(AppContext& context, const MergedFile& file)
{
    EnsureTable(context);
    SqlQuery(context.database)
        .ExecSQL(QStringLiteral("INSERT INTO AppMergedFiles (name, size, sha256) VALUES (?, ?, ?)"),
            { file.name, file.size, QString::fromLatin1(file.sha256.toHex()) });
}

void ForgetMerged(AppContext& context, const QString& name)
{
    if (!TableExists(context.database, QStringLiteral("AppMergedFiles")))
        return;
    // Matches by name alone, so earlier records with another size or hash go too.
    SqlQuery(context.database).ExecSQL(QStringLiteral("DELETE FROM AppMergedFiles WHERE name=?"), { name });
}
