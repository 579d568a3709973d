#pragma once

#include <QString>
#include <QStringList>

class EventPump;

// Reads a transfer file into its lines. The office program writes Windows-1252; a file
// that is valid UTF-8 with non-ASCII characters (or starts with a UTF-8 byte-order
// mark) was saved by another tool and is read as UTF-8, so umlauts survive. Lines end
// at CR LF, lone CR or lone LF; a line end after the last line adds no empty line.
// A file that cannot be read (or is still empty) is tried up to five times.
void ReadTransferLines(const QString& path, QStringList& lines, EventPump* pump = nullptr);

// Splits a transfer line into its fields at every "~".
QStringList SplitTransferLine(const QString& line);

// A header field's column name: every double quote removed.
QString HeaderColumnName(const QString& field);

// Why a header cannot name columns (empty when it can): names must be non-empty,
// at most 128 characters of letters, digits, blanks and a few marks (_-./#%&()+). A scrambled or binary file
// fails here instead of replacing a table with junk.
QString HeaderProblem(const QStringList& fields);
