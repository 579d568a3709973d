#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// The bytes of a return file as the office program reads it: UTF-8 with byte-order
// mark; a header of the column names and one line per row, every name and value in
// double quotes (inner quotes as they are), separated by ",", every line ending with
// CR LF. Each line break inside a value (CR LF, lone LF, lone CR) becomes "|", so a
// row is always one line.
QByteArray ReturnFileBytes(const QStringList& columns, const QList<QStringList>& rows);
