#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

struct WrittenFile {
    QString fileName;
    qint64 rows = 0;
};

// Writes one table the way the office program exports it: Windows-1252 text, CR LF
// line ends, a header of double-quoted column names separated by "~", one line per
// row, and a closing line that the app never loads. With a key the bytes are
// scrambled on the way to disk, so even the largest table is never held whole.
class TransferFileWriter {
public:
    static constexpr const char* ClosingLine = "\"ENDE\"";

    // Empty scrambleKeyBytes write plain text (difference files).
    TransferFileWriter(const QString& path, const QStringList& columns, const QByteArray& scrambleKeyBytes = {});
    TransferFileWriter(const TransferFileWriter&) = delete;
    TransferFileWriter& operator=(const TransferFileWriter&) = delete;

    // Throws OfficeError when the value count differs from the header or a value
    // holds a character the format cannot carry ("~", double quote, line break, or
    // anything outside Windows-1252).
    void WriteRow(const QStringList& values);
    // Writes the closing line and closes the file; a writer that is never finished
    // leaves an incomplete file behind, which the app rejects like a broken upload.
    WrittenFile Finish();

    qint64 RowCount() const { return rowCount; }

private:
    void AppendLine(const QStringList& fields);
    void FlushWholeBlocks();
    void WriteOut(QByteArray chunk);

    QFile file;
    QByteArray keyBytes;
    QByteArray pending;
    qsizetype columnCount;
    qint64 rowCount = 0;
};

// Windows-1252 bytes of a text; throws OfficeError for a character it lacks.
QByteArray EncodeWindows1252(const QString& text);
