#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Transfer files as the office program writes them, for tests: Windows-1252, "~"
// between fields, quoted header names, CR LF, one closing line, scrambled by adding
// the key bytes block by block.
QByteArray TransferFile(const QStringList& header, const QList<QStringList>& rows,
                        const QByteArray& closingLine = QByteArrayLiteral("ENDE"));
QByteArray Scramble(QByteArray bytes, const QString& key);

inline const QString TestTransferKey = QStringLiteral("Tk7+aZq");
