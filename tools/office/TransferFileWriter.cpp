/*
 * Encodes rows as quoted, "~"-separated Windows-1252 lines, gathers them in one buffer and writes
 * that to disk in pieces. Construction opens the file and buffers the header, WriteRow adds lines
 * and triggers a flush when enough has piled up, and Finish must come last to add the closing line
 * and write the remainder. Pieces before the last are cut at a multiple of the key length, so the
 * key lines up with the data as it would over the whole file.
 */
#include "office/TransferFileWriter.h"

#include "office/OfficeError.h"
#include "office/TransferScrambler.h"

#include <QFileInfo>

namespace {

// Large enough that the file system sees few writes, small enough that a 50 000
// customer export stays flat in memory.
constexpr qsizetype FlushThreshold = 256 * 1024;

struct SpecialCharacter {
    char16_t unicode;
    unsigned char byte;
};

// The code points Windows-1252 puts into 0x80..0x9F, where Latin-1 has controls.
constexpr SpecialCharacter Windows1252Specials[] = {
    {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
    {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
    {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
    {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
    {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
};

void AppendWindows1252(QByteArray& target, const QString& text)
{
    // Runs over UTF-16 units, so a character beyond U+FFFF arrives as two surrogates and throws at
    // the first one.
    for (const QChar character : text) {
        const char16_t unicode = character.unicode();
        // In these ranges code point and byte are equal: U+00E9 becomes 0xE9. U+20AC goes through
        // the table to 0x80, while U+0081 is in neither and throws.
        if (unicode < 0x80 || (unicode >= 0xA0 && unicode <= 0xFF)) {
            target.append(static_cast<char>(unicode));
            continue;
        }
        bool found = false;
        for (const SpecialCharacter& special : Windows1252Specials) {
            if (special.unicode == unicode) {
                target.append(static_cast<char>(special.byte));
                found = true;
                break;
            }
        }
        if (!found)
            throw OfficeError(QStringLiteral("Zeichen U+%1 in \"%2\" gibt es in Windows-1252 nicht.")
                                  .arg(static_cast<unsigned>(unicode), 4, 16, QLatin1Char('0'))
                                  .arg(text));
    }
}

void CheckField(const QString& field)
{
    for (const QChar character : field) {
        if (character == u'~' || character == u'"' || character == u'\r' || character == u'\n')
            throw OfficeError(QStringLiteral("Wert \"%1\" enthält ein Zeichen, das die Übertragungsdatei nicht tragen kann.").arg(field));
    }
}

} // namespace

QByteArray EncodeWindows1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    AppendWindows1252(bytes, text);
    return bytes;
}

TransferFileWriter::TransferFileWriter(const QString& path, const QStringList& columns, const QByteArray& scrambleKeyBytes)
    : file(path)
    , keyBytes(scrambleKeyBytes)
    , columnCount(columns.size())
{
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw OfficeError(QStringLiteral("Datei %1 kann nicht angelegt werden: %2").arg(path, file.errorString()));
    // The extra 4096 bytes leave room for the line that crosses the threshold; a longer one just
    // makes the buffer grow.
    pending.reserve(FlushThreshold + 4096);
    AppendLine(columns);
}

void TransferFileWriter::WriteRow(const QStringList& values)
{
    if (values.size() != columnCount)
        throw OfficeError(QStringLiteral("%1: Zeile mit %2 Werten bei %3 Spalten.")
                              .arg(file.fileName())
                              .arg(values.size())
                              .arg(columnCount));
    AppendLine(values);
    ++rowCount;
    if (pending.size() >= FlushThreshold)
        FlushWholeBlocks();
}

WrittenFile TransferFileWriter::Finish()
{
    // Appended directly because the constant brings its own quotes, which CheckField would reject;
    // rowCount leaves it out, like the header.
    pending.append(ClosingLine);
    pending.append("\r\n");
    // The remainder starts on a block boundary, so its whole blocks are scrambled
    // and the short tail stays plain, exactly as for the file in one piece.
    WriteOut(pending);
    pending.clear();
    file.close();
    return {QFileInfo(file.fileName()).fileName(), rowCount};
}

void TransferFileWriter::AppendLine(const QStringList& fields)
{
    bool first = true;
    for (const QString& field : fields) {
        CheckField(field);
        if (!first)
            pending.append('~');
        first = false;
        pending.append('"');
        AppendWindows1252(pending, field);
        pending.append('"');
    }
    pending.append("\r\n");
}

void TransferFileWriter::FlushWholeBlocks()
{
    // Without a key a block is one byte, which keeps the modulo below defined and lets the whole
    // buffer go out.
    const qsizetype blockSize = keyBytes.isEmpty() ? 1 : keyBytes.size();
    // With a 7-byte key and 262160 bytes pending, 262157 are written and 3 stay at the front for
    // the next piece.
    const qsizetype length = pending.size() - pending.size() % blockSize;
    WriteOut(pending.left(length));
    pending.remove(0, length);
}

// Takes its own copy, since scrambling changes the bytes in place and the caller's buffer must
// stay plain.
void TransferFileWriter::WriteOut(QByteArray chunk)
{
    if (!keyBytes.isEmpty())
        ScrambleBytes(chunk, keyBytes);
    if (file.write(chunk) != chunk.size())
        throw OfficeError(QStringLiteral("Datei %1 kann nicht geschrieben werden: %2").arg(file.fileName(), file.errorString()));
}
