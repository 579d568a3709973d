#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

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

// One line's bytes as text in the file's encoding (as ReadTransferLines decodes it).
QString DecodeTransferLine(QByteArrayView bytes, TransferEncoding encoding);

// Splits a data line's bytes at every "~" into values, all written as UTF-8 without
// double quotes and apostrophes into one buffer that lives across rows; `ends` receives
// the end offset of each value. The values are those of decoding the line with
// DecodeTransferLine and splitting it, without making a string per value.
void SplitTransferValuesUtf8(QByteArrayView line, TransferEncoding encoding, std::string& buffer,
                             std::vector<size_t>& ends);

// Reads a transfer file line by line in chunks, so a table of any size loads in little
// memory. Open looks at the whole file once: its encoding (one verdict for all lines,
// as ReadTransferLines gives it), its number of lines and whether its last line carries
// a "~". NextLine then hands out the lines in order. Line ends as in ReadTransferLines.
class TransferLineReader {
public:
    explicit TransferLineReader(EventPump* pump = nullptr, qsizetype chunkSize = 256 * 1024);
    TransferLineReader(const TransferLineReader&) = delete;
    TransferLineReader& operator=(const TransferLineReader&) = delete;

    // Opens and scans the file; a file that cannot be read, or is still empty, is tried
    // up to five times. False when it holds no line (or could not be read: Error()).
    bool Open(const QString& path);
    TransferEncoding Encoding() const { return m_encoding; }
    qsizetype LineCount() const { return m_lineCount; }
    bool LastLineHasSeparator() const { return m_lastHasSeparator; }
    // Whether the file's last line ends with a line end, as every line the office
    // program writes does; a file cut off on its way lacks it.
    bool LastLineEnded() const { return m_lastLineEnded; }
    // How many values the last line splits into at "~".
    qsizetype LastLineFieldCount() const { return m_lastSeparators + 1; }

    // The next line's bytes without its line end, valid until the next call. False at
    // the end of the file, or when it can no longer be read (Error() says why).
    bool NextLine(QByteArrayView& line);
    qsizetype LinesRead() const { return m_linesRead; }
    const QString& Error() const { return m_error; }

private:
    bool Scan();
    // Reads the next chunk behind what is still unread; false at the end or on error.
    bool Fill();

    EventPump* m_pump;
    qsizetype m_chunkSize;
    QFile m_file;
    QString m_error;
    TransferEncoding m_encoding = TransferEncoding::Ascii;
    qsizetype m_lineCount = 0;
    bool m_lastLineEnded = false;
    qsizetype m_lastSeparators = 0;
    bool m_lastHasSeparator = false;
    qsizetype m_linesRead = 0;
    // Unread bytes are m_buffer[m_pos, m_buffer.size()); a line that spans chunks grows it.
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    // Where the search for the next line end goes on: bytes before it hold none.
    qsizetype m_searchFrom = 0;
    bool m_atEnd = false;
    // A CR ended the last line handed out; an LF right after it belongs to that line end.
    bool m_afterCr = false;
};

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
