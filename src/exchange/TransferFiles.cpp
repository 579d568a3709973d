#include "TransferFiles.h"

#include "Platform.h"

#include <QFile>
#include <QStringDecoder>

namespace {

QString Decode(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        return utf8(bytes.mid(3));
    }
    bool nonAscii = false;
    for (char c : bytes) {
        if (quint8(c) >= 0x80) {
            nonAscii = true;
            break;
        }
    }
    if (nonAscii) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8(bytes);
        if (!utf8.hasError())
            return text;
    }
    QStringDecoder ansi("windows-1252");
    if (ansi.isValid())
        return ansi(bytes);
    return QString::fromLatin1(bytes);
}

void SplitLines(const QString& text, QStringList& lines)
{
    const QChar* data = text.constData();
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i].unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(QString(data + start, i - start));
        if (c == u'\r' && i + 1 < size && data[i + 1].unicode() == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(QString(data + start, size - start));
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
            SplitLines(Decode(file.readAll()), lines);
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
