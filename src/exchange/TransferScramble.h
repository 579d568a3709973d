#pragma once

#include <QByteArray>
#include <QString>

// The office program hides the full-load files from casual readers by adding the
// transfer key byte-wise (mod 256) in blocks of K bytes, K = key length; the bytes
// after the last whole block stay plain. The app subtracts the same pattern. Both
// directions work on chunks that start at a multiple of the key length, so a file can
// be handled piece by piece.

// The byte each key character contributes: the low 8 bits of its code.
QByteArray KeyBytes(const QString& key);

// Adds the key to every whole block of bytes (the office program's direction).
void ScrambleBytes(QByteArray& bytes, const QByteArray& keyBytes);
// Subtracts the key from every whole block of bytes (the app's direction).
void UnscrambleBytes(QByteArray& bytes, const QByteArray& keyBytes);
