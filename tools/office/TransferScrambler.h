#pragma once

#include "exchange/TransferScramble.h"

#include <QByteArray>
#include <QString>

// The office program's side of the transfer key (see exchange/TransferScramble.h).

// The byte each key character contributes: the low 8 bits of its code.
// Throws OfficeError for an empty key.
QByteArray TransferKeyBytes(const QString& key);

// Rewrites the file in place, scrambled. Throws OfficeError when it cannot be read
// or written.
void ScrambleFile(const QString& path, const QString& key);
