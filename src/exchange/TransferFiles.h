#pragma once

#include <QString>
#include <QStringList>

class EventPump;

// How a transfer file's bytes were turned into text. One choice holds for the whole
// file, never line by line: a file that is mostly Windows-1252 with a few bytes that
// happen to form UTF-8 must not come out with some rows right and others garbled.
enum class TransferEncoding {
    Ascii,       // no byte above 127: both readings agree
    Utf8,        // a UTF-8 byte-order mark, or every byte is part of valid UTF-8
    Windows1252, // anything else, as the office program writes it
};
// "ASCII", "UTF-8" or "Windows-1252", for the activity log.
QString TransferEncodingName(TransferEncoding encoding);

// Reads a transfer file into its lines and tells which encoding it was read in. The
// office program writes Windows-1252; a file that is wholly valid UTF-8 (or starts
// with a UTF-8 byte-order mark) was saved by another tool and is read as UTF-8, so
// umlauts survive. Lines end at CR LF, lone CR or lone LF; a line end after the last
// line adds no empty line. A file that cannot be read (or is still empty) is tried up
// to five times.
TransferEncoding ReadTransferLines(const QString& path, QStringList& lines, EventPump* pump = nullptr);
// The same for bytes already in memory; lines is emptied first.
TransferEncoding DecodeTransferLines(const QByteArray& bytes, QStringList& lines);

// Splits a transfer line into its fields at every "~".
QStringList SplitTransferLine(const QString& line);

// A header field's column name: every double quote removed.
QString HeaderColumnName(const QString& field);

// Why a header cannot name columns (empty when it can). Any printable name is a
// column name (it is written as a quoted identifier), whatever marks it holds. What
// is refused is what only a scrambled, wrongly unscrambled or binary file shows, so
// such a file fails here instead of replacing a table with junk:
// - no field, or an empty name;
// - a control character, or U+FFFD (bytes that were no valid text);
// - a name of more than 1024 characters (a file without line breaks);
// - a header mostly of characters above ASCII: scrambling adds the key's bytes to
//   the text's, which lifts nearly every letter of a name out of ASCII.
QString HeaderProblem(const QStringList& fields);
