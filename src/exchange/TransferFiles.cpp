#include "exchange/TransferFiles.h"

#include "platform/Platform.h"

#include <QFile>
#include <QStringDecoder>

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
TransferEncoding DecodeLines(const QByteArray& bytes, QStringList& lines)
{
    qsizetype offset = 0;
    TransferEncoding encoding = TransferEncoding::Utf8;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        offset = 3;
    else
        encoding = Classify(bytes.constData(), bytes.size());
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype start = offset;
    // QString::fromUtf8 would drop a U+FEFF that happens to begin a line; only the
    // file's own byte-order mark (skipped above) is not text.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    auto add = [&](qsizetype from, qsizetype to) {
        const QByteArray line = QByteArray::fromRawData(data + from, to - from);
        switch (encoding) {
        case TransferEncoding::Ascii:
            lines.append(QString::fromLatin1(line));
            break;
        case TransferEncoding::Utf8:
            lines.append(utf8.decode(line));
            break;
        case TransferEncoding::Windows1252:
            lines.append(DecodeWindows1252(line));
            break;
        }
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
