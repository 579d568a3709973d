#include "exchange/TransferFiles.h"

#include "platform/Platform.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace {

// Classifies the bytes: ASCII when no byte is above 127, UTF-8 when every byte belongs
// to a well-formed sequence (no overlong forms, no surrogates, nothing above
// U+10FFFF, so decoding can never produce U+FFFD), Windows-1252 otherwise. The whole
// file is looked at, because one verdict holds for all of its lines.
TransferEncoding Classify(const char* data, qsizetype size)
{
    const auto* p = reinterpret_cast<const quint8*>(data);
    const auto* end = p + size;
    bool aboveAscii = false;
    while (p < end) {
        const quint8 c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        aboveAscii = true;
        int follow = 0;
        quint8 low = 0x80, high = 0xBF; // allowed range of the first continuation byte
        if (c >= 0xC2 && c <= 0xDF) {
            follow = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            follow = 2;
            if (c == 0xE0)
                low = 0xA0; // overlong
            else if (c == 0xED)
                high = 0x9F; // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            follow = 3;
            if (c == 0xF0)
                low = 0x90; // overlong
            else if (c == 0xF4)
                high = 0x8F; // above U+10FFFF
        } else {
            return TransferEncoding::Windows1252;
        }
        if (end - p <= follow || p[1] < low || p[1] > high)
            return TransferEncoding::Windows1252;
        for (int i = 2; i <= follow; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return TransferEncoding::Windows1252;
        }
        p += follow + 1;
    }
    return aboveAscii ? TransferEncoding::Utf8 : TransferEncoding::Ascii;
}

// Windows-1252 by table: 0x80..0x9F hold the typographic characters and the euro
// sign, the five unassigned codes pass through as their control characters (as
// Windows itself converts them); everything else equals Latin-1.
char16_t Windows1252Char(quint8 b)
{
    static constexpr char16_t High[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    return (b >= 0x80 && b < 0xA0) ? High[b - 0x80] : char16_t(b);
}

QString DecodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (char c : bytes)
        *out++ = Windows1252Char(quint8(c));
    return text;
}

// The UTF-8 bytes of each Windows-1252 byte above ASCII: two or three.
struct Utf8Of1252 {
    char bytes[128][3];
    quint8 length[128];
    Utf8Of1252()
    {
        for (int b = 0x80; b < 0x100; ++b) {
            const char16_t c = Windows1252Char(quint8(b));
            char* out = bytes[b - 0x80];
            if (c < 0x800) {
                out[0] = char(0xC0 | (c >> 6));
                out[1] = char(0x80 | (c & 0x3F));
                length[b - 0x80] = 2;
            } else {
                out[0] = char(0xE0 | (c >> 12));
                out[1] = char(0x80 | ((c >> 6) & 0x3F));
                out[2] = char(0x80 | (c & 0x3F));
                length[b - 0x80] = 3;
            }
        }
    }
};

// The length of data up to the start of a UTF-8 sequence cut off at its end, so a
// chunk is classified without a sequence that continues in the next one.
qsizetype WholeSequences(const char* data, qsizetype size)
{
    for (qsizetype back = 1; back <= 3 && back <= size; ++back) {
        const quint8 c = quint8(data[size - back]);
        if (c < 0x80)
            return size;
        if (c >= 0xC0) {
            const qsizetype length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            return length > back ? size - back : size;
        }
    }
    return size;
}

const QByteArray Utf8Bom("\xEF\xBB\xBF");

// Splits the bytes at CR LF, lone CR and lone LF and decodes each line on its own, so
// the whole file never exists a second time as one decoded text. CR and LF bytes
// never occur inside a UTF-8 sequence, so splitting first is safe for both codes.
TransferEncoding DecodeLines(const QByteArray& bytes, QStringList& lines)
{
    qsizetype offset = 0;
    TransferEncoding encoding = TransferEncoding::Utf8;
    if (bytes.startsWith(Utf8Bom))
        offset = Utf8Bom.size();
    else
        encoding = Classify(bytes.constData(), bytes.size());
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype start = offset;
    auto add = [&](qsizetype from, qsizetype to) {
        lines.append(DecodeTransferLine(QByteArrayView(data + from, to - from), encoding));
    };
    for (qsizetype i = offset; i < size; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        add(start, i);
        if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        add(start, size);
    return encoding;
}

} // namespace

QString TransferEncodingName(TransferEncoding encoding)
{
    switch (encoding) {
    case TransferEncoding::Ascii:
        return QStringLiteral("ASCII");
    case TransferEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case TransferEncoding::Windows1252:
        break;
    }
    return QStringLiteral("Windows-1252");
}

QString DecodeTransferLine(QByteArrayView bytes, TransferEncoding encoding)
{
    switch (encoding) {
    case TransferEncoding::Ascii:
        return QString::fromLatin1(bytes);
    case TransferEncoding::Utf8: {
        // QString::fromUtf8 would drop a U+FEFF that happens to begin a line; only the
        // file's own byte-order mark (skipped by the readers) is not text.
        QStringDecoder utf8(QStringDecoder::Utf8,
                            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        return utf8.decode(bytes);
    }
    case TransferEncoding::Windows1252:
        break;
    }
    return DecodeWindows1252(bytes);
}

void SplitTransferValuesUtf8(QByteArrayView line, TransferEncoding encoding, std::string& buffer,
                             std::vector<size_t>& ends)
{
    if (encoding == TransferEncoding::Utf8 && Classify(line.data(), line.size()) == TransferEncoding::Windows1252) {
        // A file that declares UTF-8 with its byte-order mark may still hold broken
        // sequences: its values are what decoding makes of them (U+FFFD), never the
        // broken bytes.
        SplitTransferValuesUtf8(DecodeTransferLine(line, encoding).toUtf8(), TransferEncoding::Utf8, buffer, ends);
        return;
    }
    static const Utf8Of1252 windows1252;
    const bool translate = encoding == TransferEncoding::Windows1252;
    const size_t needed = size_t(line.size()) * (translate ? 3 : 1);
    if (buffer.size() < needed)
        buffer.resize(needed);
    ends.clear();
    char* out = buffer.data();
    char* const begin = out;
    for (const char c : line) {
        const quint8 b = quint8(c);
        if (b < 0x80) {
            if (c == '~')
                ends.push_back(size_t(out - begin));
            else if (c != '"' && c != '\'')
                *out++ = c;
        } else if (!translate) {
            *out++ = c;
        } else {
            const quint8 length = windows1252.length[b - 0x80];
            const char* bytes = windows1252.bytes[b - 0x80];
            for (quint8 i = 0; i < length; ++i)
                *out++ = bytes[i];
        }
    }
    ends.push_back(size_t(out - begin));
}

TransferLineReader::TransferLineReader(EventPump* pump, qsizetype chunkSize)
    : m_pump(pump), m_chunkSize(std::max<qsizetype>(1, chunkSize))
{
}

bool TransferLineReader::Open(const QString& path)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        m_file.close();
        m_file.setFileName(path);
        m_error.clear();
        m_lineCount = 0;
        qint64 size = 0;
        if (m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            size = m_file.size();
            if (!Scan())
                m_lineCount = 0;
        } else {
            m_error = m_file.errorString();
        }
        if (m_pump)
            m_pump->ProcessMessages();
        if (size != 0 && m_lineCount > 0)
            break;
    }
    m_linesRead = 0;
    m_buffer.clear();
    m_pos = 0;
    m_searchFrom = 0;
    m_atEnd = false;
    m_afterCr = false;
    return m_lineCount > 0;
}

bool TransferLineReader::Scan()
{
    char head[3] = {};
    const bool bom = m_file.read(head, sizeof head) == Utf8Bom.size() && Utf8Bom == QByteArrayView(head, sizeof head);
    const qint64 start = bom ? Utf8Bom.size() : 0;
    if (!m_file.seek(start)) {
        m_error = m_file.errorString();
        return false;
    }
    bool maybeUtf8 = !bom, aboveAscii = false;
    QByteArray pending; // a UTF-8 sequence that continues in the next chunk
    bool inLine = false, lineHasSeparator = false, afterCr = false;
    qsizetype separators = 0;
    m_lastHasSeparator = false;
    m_lastLineEnded = false;
    m_lastSeparators = 0;
    QByteArray chunk(m_chunkSize, Qt::Uninitialized);
    for (;;) {
        const qint64 got = m_file.read(chunk.data(), m_chunkSize);
        if (got < 0) {
            m_error = m_file.errorString();
            return false;
        }
        if (got == 0)
            break;
        const char* data = chunk.constData();
        if (maybeUtf8) {
            pending.append(data, got);
            const qsizetype whole = WholeSequences(pending.constData(), pending.size());
            const TransferEncoding verdict = Classify(pending.constData(), whole);
            maybeUtf8 = verdict != TransferEncoding::Windows1252;
            aboveAscii = aboveAscii || verdict == TransferEncoding::Utf8;
            pending.remove(0, whole);
        }
        for (qint64 i = 0; i < got; ++i) {
            const char c = data[i];
            if (c == '\n' || c == '\r') {
                if (c == '\n' && afterCr) {
                    afterCr = false;
                    continue;
                }
                ++m_lineCount;
                m_lastHasSeparator = lineHasSeparator;
                m_lastSeparators = separators;
                separators = 0;
                inLine = lineHasSeparator = false;
                afterCr = c == '\r';
                continue;
            }
            afterCr = false;
            inLine = true;
            lineHasSeparator = lineHasSeparator || c == '~';
            separators += c == '~' ? 1 : 0;
        }
        if (m_pump)
            m_pump->ProcessMessages();
    }
    m_lastLineEnded = m_lineCount > 0 && !inLine;
    if (inLine) {
        ++m_lineCount;
        m_lastHasSeparator = lineHasSeparator;
        m_lastSeparators = separators;
    }
    if (maybeUtf8 && !pending.isEmpty() && Classify(pending.constData(), pending.size()) == TransferEncoding::Windows1252)
        maybeUtf8 = false;
    m_encoding = bom || (maybeUtf8 && aboveAscii) ? TransferEncoding::Utf8
                 : maybeUtf8                     ? TransferEncoding::Ascii
                                                 : TransferEncoding::Windows1252;
    if (!m_file.seek(start)) {
        m_error = m_file.errorString();
        return false;
    }
    return true;
}

bool TransferLineReader::Fill()
{
    if (m_atEnd || !m_error.isEmpty())
        return false;
    // Bytes already handed out go; the start of an unfinished line moves to the front.
    if (m_pos > 0) {
        m_buffer.remove(0, m_pos);
        m_searchFrom -= m_pos;
        m_pos = 0;
    }
    const qsizetype old = m_buffer.size();
    m_buffer.resize(old + m_chunkSize);
    const qint64 got = m_file.read(m_buffer.data() + old, m_chunkSize);
    m_buffer.resize(old + std::max<qint64>(got, 0));
    if (got < 0)
        m_error = m_file.errorString();
    else if (got == 0)
        m_atEnd = true;
    return got > 0;
}

bool TransferLineReader::NextLine(QByteArrayView& line)
{
    for (;;) {
        if (m_afterCr && m_pos < m_buffer.size()) {
            // The LF of a CR LF belongs to the line end already passed.
            if (m_buffer.at(m_pos) == '\n')
                m_searchFrom = ++m_pos;
            m_afterCr = false;
        }
        const char* data = m_buffer.constData();
        const qsizetype size = m_buffer.size();
        qsizetype i = m_searchFrom;
        while (i < size && data[i] != '\n' && data[i] != '\r')
            ++i;
        if (i < size && !m_afterCr) {
            line = QByteArrayView(data + m_pos, i - m_pos);
            m_afterCr = data[i] == '\r';
            m_pos = m_searchFrom = i + 1;
            ++m_linesRead;
            return true;
        }
        m_searchFrom = size;
        if (!Fill()) {
            m_afterCr = false;
            if (!m_error.isEmpty() || m_pos >= m_buffer.size())
                return false;
            line = QByteArrayView(m_buffer.constData() + m_pos, m_buffer.size() - m_pos);
            m_pos = m_searchFrom = m_buffer.size();
            ++m_linesRead;
            return true;
        }
    }
}

TransferEncoding DecodeTransferLines(const QByteArray& bytes, QStringList& lines)
{
    lines.clear();
    return DecodeLines(bytes, lines);
}

TransferEncoding ReadTransferLines(const QString& path, QStringList& lines, EventPump* pump)
{
    TransferEncoding encoding = TransferEncoding::Ascii;
    for (int attempt = 0; attempt < 5; ++attempt) {
        lines.clear();
        QFile file(path);
        qint64 size = 0;
        if (file.open(QIODevice::ReadOnly)) {
            size = file.size();
            encoding = DecodeLines(file.readAll(), lines);
        }
        if (pump)
            pump->ProcessMessages();
        if (size != 0 && !lines.isEmpty())
            break;
    }
    return encoding;
}

QStringList SplitTransferLine(const QString& line)
{
    return line.split(QLatin1Char('~'));
}

QString HeaderColumnName(const QString& field)
{
    QString name = field;
    name.remove(QLatin1Char('"'));
    return name;
}

QString HeaderProblem(const QStringList& fields)
{
    if (fields.isEmpty() || (fields.size() == 1 && HeaderColumnName(fields.first()).isEmpty()))
        return QStringLiteral("leere Kopfzeile");
    // Real names are short; a name this long is a whole file that has no line break.
    constexpr qsizetype LongestName = 1024;
    qsizetype characters = fields.size() - 1; // the separators
    qsizetype aboveAscii = 0;
    for (const QString& field : fields) {
        const QString name = HeaderColumnName(field);
        if (name.isEmpty())
            return QStringLiteral("leerer Spaltenname");
        if (name.size() > LongestName)
            return QStringLiteral("Spaltenname zu lang");
        for (const QChar c : name) {
            if (c.category() == QChar::Other_Control)
                return QStringLiteral("Steuerzeichen im Spaltennamen");
            if (c == QChar::ReplacementCharacter)
                return QStringLiteral("ungültige Zeichen im Spaltennamen");
            if (c.unicode() > 0x7F)
                ++aboveAscii;
        }
        characters += field.size();
    }
    if (aboveAscii * 2 > characters)
        return QStringLiteral("Spaltennamen unlesbar, Datei verschlüsselt?");
    return {};
}
