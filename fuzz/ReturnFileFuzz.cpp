// Feeds arbitrary values through the writing of a return file, as the office program
// will read it: whatever a customer's fields hold, the file must stay one header and
// one line per row, every line in quotes and ended by CR LF, all of it valid UTF-8.
#include "exchange/ReturnFileFormat.h"

#include <QByteArray>
#include <QStringDecoder>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken promise: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte sets the number of columns (1..8); the rest, split at NUL bytes,
    // are the values row by row, decoded as the database would hand them over.
    const int columnCount = 1 + data[0] % 8;
    const QList<QByteArray> pieces = QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)).split('\0');
    QStringList columns;
    for (int i = 0; i < columnCount; ++i)
        columns.append(QStringLiteral("c%1").arg(i));
    QList<QStringList> rows;
    QStringList row;
    for (const QByteArray& piece : pieces) {
        row.append(QString::fromUtf8(piece));
        if (row.size() == columnCount) {
            rows.append(row);
            row.clear();
        }
    }

    const QByteArray bytes = ReturnFileBytes(columns, rows);
    Check(bytes.startsWith("\xEF\xBB\xBF"), "starts with the byte-order mark");
    Check(bytes.endsWith("\r\n"), "the last line ends with CR LF");
    qsizetype lineCount = 0;
    qsizetype lineStart = 3;
    for (qsizetype i = 3; i < bytes.size(); ++i) {
        if (bytes[i] == '\n')
            Check(i > 0 && bytes[i - 1] == '\r', "no LF without its CR");
        if (bytes[i] != '\r')
            continue;
        Check(i + 1 < bytes.size() && bytes[i + 1] == '\n', "no CR without its LF");
        const QByteArray line = bytes.mid(lineStart, i - lineStart);
        Check(line.startsWith('"') && line.endsWith('"') && line.size() >= 2, "every line in quotes");
        ++lineCount;
        lineStart = i + 2;
        ++i;
    }
    Check(lineCount == rows.size() + 1, "one header and one line per row");
    QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = strict.decode(bytes);
    Check(!strict.hasError(), "valid UTF-8");
    return 0;
}
