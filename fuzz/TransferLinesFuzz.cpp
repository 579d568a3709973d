// Feeds arbitrary bytes through the reading of a downloaded transfer file, the way a
// full load meets them: written to a file, read with ReadTransferLines and line by line
// in small chunks with TransferLineReader (values split as the inserts bind them), the
// header split and checked. Besides crashes and sanitizer findings it stops on any broken
// promise of those routines (see Check below).
#include "exchange/TransferFiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <string>
#include <vector>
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

// The lines as raw bytes, split the way the reader promises to split them.
QList<QByteArray> RawLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(bytes.mid(start, i - start));
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.append(bytes.mid(start));
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // In memory where the system has a tmpfs: ext4 pushes a truncated file to disk on
    // every close, which would make the disk, not the reader, set the pace.
    static QTemporaryDir folder((QFile::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm")
                                                                          : QDir::tempPath()) +
                                QStringLiteral("/traminor-fuzz-XXXXXX"));
    static const QString path = folder.filePath(QStringLiteral("DeziziVID.txt"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(path);
        Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
              "fuzz input written");
    }

    QStringList lines{QStringLiteral("stale")};
    const TransferEncoding encoding = ReadTransferLines(path, lines);
    QStringList fromMemory;
    Check(DecodeTransferLines(bytes, fromMemory) == encoding && fromMemory == lines, "file and memory read alike");

    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    const QList<QByteArray> raw = RawLines(bom ? bytes.mid(3) : bytes);
    Check(lines.size() == raw.size(), "one line per line end");
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        Check(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')), "no line end inside a line");
        switch (encoding) {
        case TransferEncoding::Ascii:
            Check(!bom && line.toLatin1() == raw[i] && line.size() == raw[i].size(), "ASCII read byte for character");
            break;
        case TransferEncoding::Windows1252:
            Check(!bom && line.size() == raw[i].size(), "Windows-1252 read byte for character");
            break;
        case TransferEncoding::Utf8:
            // Without a byte-order mark UTF-8 is chosen only for wholly valid bytes, so
            // the text must give exactly the same bytes back.
            if (!bom)
                Check(line.toUtf8() == raw[i], "UTF-8 read without loss");
            break;
        }
        Check(SplitTransferLine(line).size() == line.count(QLatin1Char('~')) + 1, "one field per separator");
    }

    // The chunk size follows the input, so chunk ends fall everywhere.
    TransferLineReader reader(nullptr, 1 + qsizetype(size % 13));
    Check(reader.Open(path) == !lines.isEmpty(), "the reader finds lines where there are lines");
    Check(lines.isEmpty() || (reader.Encoding() == encoding && reader.LineCount() == lines.size() &&
                              reader.LastLineHasSeparator() == lines.last().contains(QLatin1Char('~'))),
          "the reader's look at the file agrees");
    std::string buffer;
    std::vector<size_t> ends;
    QByteArrayView bytesOfLine;
    for (qsizetype i = 0; reader.NextLine(bytesOfLine); ++i) {
        Check(i < lines.size() && DecodeTransferLine(bytesOfLine, encoding) == lines[i], "read line by line alike");
        SplitTransferValuesUtf8(bytesOfLine, encoding, buffer, ends);
        QString joined = lines[i];
        joined.remove(QLatin1Char('"'));
        joined.remove(QLatin1Char('\''));
        QByteArray expected = joined.toUtf8();
        qsizetype start = 0;
        for (size_t v = 0; v < ends.size(); ++v) {
            const QByteArray value(buffer.data() + start, qsizetype(ends[v]) - start);
            Check(value == expected.left(expected.indexOf('~') < 0 ? expected.size() : expected.indexOf('~')),
                  "values are the decoded line's");
            expected = expected.mid(value.size() + 1);
            start = qsizetype(ends[v]);
        }
    }
    Check(reader.LinesRead() == lines.size() && reader.Error().isEmpty(), "every line read once");

    if (!lines.isEmpty()) {
        const QStringList fields = SplitTransferLine(lines.first());
        if (HeaderProblem(fields).isEmpty()) {
            for (const QString& field : fields) {
                const QString name = HeaderColumnName(field);
                Check(!name.isEmpty() && !name.contains(QLatin1Char('"')), "accepted names are not empty, no quotes");
                for (const QChar c : name)
                    Check(c.category() != QChar::Other_Control && c != QChar::ReplacementCharacter,
                          "accepted names are printable");
            }
        }
    }
    return 0;
}
