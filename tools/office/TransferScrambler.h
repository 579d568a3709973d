#pragma once

#include <QByteArray>
#include <QString>

// The office program hides the full-load files from casual readers by adding the
// transfer key byte-wise (mod 256) in blocks of K bytes, K = key length; the bytes
// after the last whole block stay plain. The app subtracts the same pattern.

// The byte each key character contributes: the low 8 bits of its code.
// Throws OfficeError for an empty key.
QByteArray TransferKeyBytes(const QString& key);

// Scrambles bytes that start at a file offset that is a multiple of the key length.
// Only whole blocks are touched, so calling it on consecutive chunks whose sizes are
// multiples of the key length, and on the final remainder last, gives the same bytes
// as one call on the whole file.
void ScrambleBytes(QByteArray& bytes, const QByteArray& keyBytes);

// Rewrites the file in place, scrambled. Throws OfficeError when it cannot be read
// or written.
void ScrambleFile(const QString& path, const QString& key);
