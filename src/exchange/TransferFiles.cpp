#include "exchange/TransferFiles.h"

#include "platform/Platform.h"

#include <QFile>

namespace {

// True when the bytes hold at least one multi-byte UTF-8 sequence and no invalid one.
// Stops at the first byte that cannot be UTF-8, which in a Windows-1252 text is its
// first umlaut.
bool LooksLikeUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const quint8*>(bytes.constData());
    const auto* end = p + bytes.size();
    bool multiByte = false;
    while (p < end) {
        const quint8 c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int follow = 0;
        if (c >= 0xC2 && c <= 0xDF)
            follow = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            follow = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            follow = 3;
        else
            return false;
        if (end - p <= follow)
            return false;
        for (int i = 1; i <= follow; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
        }
        multiByte = true;
        p += follow + 1;
    }
    return multiByte;
}

// Windows-1252 by table: 0x80..0x9F hold the typographic characters and the euro
// sign, the five unassigned codes pass through as their control characters (as
// Windows itself converts them); everything else equals Latin-1.
QString DecodeWindows1252(const QByteArray& bytes)
{
    static constexpr char16_t High[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (char c : bytes) {
        const quint8 b = quint8(c);
        *out++ = (b >= 0x80 && b < 0xA0) ? High[b - 0x80] : char16_t(b);
    }
    return text;
}

// Splits the bytes at CR LF, lone CR and lone LF and decodes each line on its own, so
// the whole file never exists a second time as one decoded text. CR and LF bytes
// never occur inside a UTF-8 sequence, so splitting first is safe for both codes.
void DecodeLines(const QByteArray& bytes, QStringList& lines)
{
    qsizetype offset = 0;
    bool utf8 = false;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        offset = 3;
        utf8 = true;
    } else {
        utf8 = LooksLikeUtf8(bytes);
    }
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype start = offset;
    auto add = [&](qsizetype from, qsizetype to) {
        const QByteArray line = QByteArray::fromRawData(data + from, to - from);
        lines.append(utf8 ? QString::fromUtf8(line) : DecodeWindows1252(line));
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
}

} // namespace

void ReadTransferLines(const QString& path, QStringList& lines, EventPump* pump)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        lines.clear();
        QFile file(path);
        qint64 size = 0;
        if (file.open(QIODevice::ReadOnly)) {
            size = file.size();
            DecodeLines(file.readAll(), lines);
        }
        if (pump)
            pump->ProcessMessages();
        if (size != 0 && !lines.isEmpty())
            return;
    }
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
    for (const QString& field : fields) {
        const QString name = HeaderColumnName(field);
        if (name.isEmpty())
            return QStringLiteral("leerer Spaltenname");
        if (name.size() > 128)
            return QStringLiteral("Spaltenname zu lang");
        // Column names are words; a scrambled or binary header is mostly symbols.
        static const QString allowed = QStringLiteral(" _-./#%&()+");
        for (QChar c : name) {
            if (!c.isLetterOrNumber() && !c.isMark() && !allowed.contains(c))
                return QStringLiteral("ungültige Zeichen im Spaltennamen");
        }
    }
    return {};
}
