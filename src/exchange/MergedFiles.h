#pragma once

#include <QByteArray>
#include <QString>

class AppContext;

// What a sync pass merged and could not yet delete on the server. A difference file is
// deleted only after its merge is committed; where the delete fails (no right to delete,
// a dropped connection) the file is still there at the next pass, and merging it again
// would overwrite what the device changed since. The record is written in the merge's
// own transaction and dropped once the delete succeeded, so the office may send the
// same bytes again later.
struct MergedFile {
    QString name;
    qint64 size = 0;
    QByteArray sha256;
};

// The name, size and SHA-256 of a fetched file; size -1 when it cannot be read.
MergedFile IdentifyFetchedFile(const QString& name, const QString& localPath);

bool AlreadyMerged(AppContext& context, const MergedFile& file);

// Inside the caller's transaction.
void RecordMerged(AppContext& context, const MergedFile& file);

// After the server's copy is gone.
void ForgetMerged(AppContext& context, const QString& name);
