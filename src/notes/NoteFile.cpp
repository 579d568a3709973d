/*
 * Turns a notes file into text and back while keeping its encoding. Reading recognises the
 * encoding by the leading mark, decodes what follows and joins the lines with "\n"; writing undoes
 * both steps and hands the bytes to WriteFileAtomically. The encoding that ReadNoteFile reports is
 * the one to pass to WriteNoteFile, which may change it to UTF-8.
 */
#include "notes/NoteFile.h"

#include "platform/SafeFile.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr char Utf8Mark[] = "\xEF\xBB\xBF";
constexpr char Utf16LEMark[] = "\xFF\xFE";
constexpr char Utf16BEMark[] = "\xFE\xFF";

QString Decode(QStringDecoder decoder, QByteArrayView bytes)
{
    // Qt may have no converter for a code page asked for by name; Latin-1 then stands in, which
    // differs from Windows-1252 only in the bytes 0x80 to 0x9F.
    return decoder.isValid() ? QString(decoder(bytes)) : QString::fromLatin1(bytes);
}

} // namespace

std::optional<NoteText> ReadNoteFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got, so a read that broke off shows only in error().
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    NoteText note;
    if (bytes.startsWith(Utf8Mark)) {
        note.encoding = NoteEncoding::Utf8;
        note.text = QString::fromUtf8(QByteArrayView(bytes).sliced(3));
    } else if (bytes.startsWith(Utf16LEMark)) {
        note.encoding = NoteEncoding::Utf16LE;
        note.text = Decode(QStringDecoder(QStringConverter::Utf16LE), QByteArrayView(bytes).sliced(2));
    } else if (bytes.startsWith(Utf16BEMark)) {
        note.encoding = NoteEncoding::Utf16BE;
        note.text = Decode(QStringDecoder(QStringConverter::Utf16BE), QByteArrayView(bytes).sliced(2));
    } else {
        note.text = Decode(QStringDecoder("windows-1252"), bytes);
    }
    note.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    note.text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (note.text.endsWith(QLatin1Char('\n')))
        note.text.chop(1);
    return note;
}

bool WriteNoteFile(const QString& path, const QString& text, NoteEncoding& encoding, QString* error)
{
    // Every line ends with CR LF, the last one too, even when it is empty: reading
    // takes the last line end off again, so the text comes back as it was saved.
    QString content = text;
    // CR LF goes first; the lone-CR step would otherwise make two line ends of each pair.
    content.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    content.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!content.isEmpty())
        content.append(QLatin1Char('\n'));
    // "a\nb" has become "a\nb\n" by now and goes out as "a\r\nb\r\n".
    content.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));

    QByteArray bytes;
    NoteEncoding written = encoding;
    if (written == NoteEncoding::Windows1252) {
        QStringEncoder toWindows1252("windows-1252");
        if (toWindows1252.isValid()) {
            // The conversion runs in this assignment, so hasError() has an answer only afterwards.
            bytes = toWindows1252(content);
            if (toWindows1252.hasError())
                written = NoteEncoding::Utf8;
        } else {
            written = NoteEncoding::Utf8;
        }
    }
    switch (written) {
    case NoteEncoding::Windows1252:
        break;
    case NoteEncoding::Utf8:
        bytes = QByteArray(Utf8Mark) + content.toUtf8();
        break;
    case NoteEncoding::Utf16LE:
        bytes = QByteArray(Utf16LEMark) + QStringEncoder(QStringConverter::Utf16LE)(content);
        break;
    case NoteEncoding::Utf16BE:
        bytes = QByteArray(Utf16BEMark) + QStringEncoder(QStringConverter::Utf16BE)(content);
        break;
    }
    if (!WriteFileAtomically(path, bytes, error))
        return false;
    // Set only once the file is in place; a failed write leaves the caller's encoding unchanged.
    encoding = written;
    return true;
}
