/*
 * Reads one return file of the app into column names and rows, and refuses the whole file at the
 * first deviation from the expected format. ReadReturnFile checks the byte order mark, cuts the
 * bytes into CR LF lines, and then decodes and splits each line, the first being the header.
 * LineError carries the file name and line number into the message of the OfficeError it throws.
 * The caller therefore gets either a complete result or an exception, never part of a file.
 */
#include "office/ReturnFileReader.h"

#include "office/OfficeError.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// RunCollect visits the files in this order. The second name is the table, from which
// ReadReturnFile builds the expected key column, such as APPID_Kunden; two files may share a
// table.
constexpr ReturnFileKind Kinds[] = {
    {"DeziziVIDFROM.txt", "Kunden"},
    {"rechnungenAPPFROM.txt", "Rechnungen"},
    {"rechnungendetAPPFROM.txt", "Rechnungendet"},
    {"termineAPPFROM.txt", "termine"},
    {"DeziziVIDFROMANKASSE.txt", "Kunden"},
    {"rechnungenAPPFROMANKASSE.txt", "Rechnungen"},
    {"rechnungendetAPPFROMANKASSE.txt", "Rechnungendet"},
};

// Holds the position so that helpers like SplitQuotedValues can report a problem without knowing
// the file. Lines count from 1 and end at CR LF, so a line break inside a value does not raise the
// number.
class LineError {
public:
    LineError(QString fileName, int line)
        : fileName(std::move(fileName))
        , line(line)
    {
    }

    [[noreturn]] void Raise(const QString& problem) const
    {
        throw OfficeError(QStringLiteral("%1, Zeile %2: %3").arg(fileName).arg(line).arg(problem));
    }

private:
    QString fileName;
    int line;
};

// A lone LF right between two quoted values, or after the last one, is a line end
// written the Unix way; a lone LF inside a value is the device's text and allowed.
bool HasBareLineEnd(const QByteArray& line)
{
    // In "a"LF"b" the break has a quote on both sides and counts as a line end; in "aLFb" it has
    // none and belongs to the value.
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] != '\n' && line[i] != '\r')
            continue;
        const bool afterQuote = i > 0 && line[i - 1] == '"';
        const bool beforeQuoteOrEnd = i + 1 == line.size() || line[i + 1] == '"';
        if (afterQuote && beforeQuoteOrEnd)
            return true;
    }
    return false;
}

// Drops the outer quotes and splits at quote, comma, quote, so "1","","x" gives 1, an empty value
// and x. Commas alone do not split, and other quotes inside a value are kept unchanged. The result
// has at least one element, which the header check relies on when it calls first() and last().
QStringList SplitQuotedValues(const QString& text, const LineError& error)
{
    if (text.size() < 2 || !text.startsWith(u'"') || !text.endsWith(u'"'))
        error.Raise(QStringLiteral("Werte müssen in doppelten Anführungszeichen stehen."));
    return text.mid(1, text.size() - 2).split(QStringLiteral("\",\""));
}

} // namespace

std::span<const ReturnFileKind> ReturnFileKinds() { return Kinds; }

ReturnFile ReadReturnFile(const QString& path, const QString& table)
{
    ReturnFile result;
    result.fileName = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw OfficeError(QStringLiteral("%1: Datei kann nicht gelesen werden: %2").arg(result.fileName, file.errorString()));
    const QByteArray bytes = file.readAll();

    static const QByteArray ByteOrderMark("\xEF\xBB\xBF");
    if (!bytes.startsWith(ByteOrderMark))
        LineError(result.fileName, 1).Raise(QStringLiteral("UTF-8-Kennung (BOM EF BB BF) fehlt am Dateianfang."));
    const QByteArray content = bytes.mid(ByteOrderMark.size());
    if (content.isEmpty())
        LineError(result.fileName, 1).Raise(QStringLiteral("Kopfzeile fehlt."));

    // Lines end at CR LF; a LF without CR stays in the line, where HasBareLineEnd
    // tells a device's line break inside a value from a Unix line end.
    QList<QByteArray> lines;
    QByteArray current;
    const QList<QByteArray> pieces = content.split('\n');
    // The pieces "a"CR, "b, c"CR and an empty rest give two lines: "a", and "bLFc" with its inner
    // break put back. The last piece had no LF behind it, so the loop stops there and leaves it in
    // current.
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        current += pieces[i];
        if (i + 1 == pieces.size())
            break;
        if (current.endsWith('\r')) {
            current.chop(1);
            lines.append(current);
            current.clear();
        } else {
            current += '\n';
        }
    }
    // A properly ended file leaves nothing over. Any rest is an error, and the two messages
    // separate Unix line ends from a file that breaks off.
    if (!current.isEmpty()) {
        const LineError error(result.fileName, static_cast<int>(lines.size()) + 1);
        if (current.endsWith('\n') || HasBareLineEnd(current))
            error.Raise(QStringLiteral("Zeilenende LF ohne CR."));
        error.Raise(QStringLiteral("Die letzte Zeile endet nicht mit CR LF."));
    }

    for (int index = 0; index < lines.size(); ++index) {
        const LineError error(result.fileName, index + 1);
        const QByteArray& line = lines[index];
        if (HasBareLineEnd(line))
            error.Raise(QStringLiteral("Zeilenende LF ohne CR."));
        // A fresh decoder for each line keeps an error from carrying over and lets the message
        // name the right line.
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder.decode(line);
        if (decoder.hasError())
            error.Raise(QStringLiteral("Kein gültiges UTF-8."));
        const QStringList values = SplitQuotedValues(text, error);
        if (index == 0) {
            result.columns = values;
            // The table name makes sure the file holds what its name promises. Upper and lower
            // case do not matter for either fixed column.
            const QString keyColumn = QStringLiteral("APPID_") + table;
            if (values.first().compare(keyColumn, Qt::CaseInsensitive) != 0)
                error.Raise(QStringLiteral("Erste Spalte ist \"%1\" statt \"%2\".").arg(values.first(), keyColumn));
            if (values.last().compare(QStringLiteral("App_Change"), Qt::CaseInsensitive) != 0)
                error.Raise(QStringLiteral("Letzte Spalte ist \"%1\" statt \"App_Change\".").arg(values.last()));
            continue;
        }
        // Keeps each row as long as the header, so callers can pair values and columns by index.
        if (values.size() != result.columns.size())
            error.Raise(QStringLiteral("%1 Werte, die Kopfzeile hat %2 Spalten.").arg(values.size()).arg(result.columns.size()));
        result.rows.append(values);
    }
    if (result.columns.isEmpty())
        LineError(result.fileName, 1).Raise(QStringLiteral("Kopfzeile fehlt."));
    return result;
}
