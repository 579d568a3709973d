#pragma once

// Helpers of the office tests. Unscrambling and decoding are written here on their
// own, from the file format, so the tests do not read the files back through the
// code that wrote them.

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <gtest/gtest.h>

namespace officetest {

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// The app's side: subtract the key bytes from every whole block, leave the tail.
inline QByteArray Unscramble(QByteArray bytes, const QByteArray& key)
{
    const qsizetype whole = bytes.size() - bytes.size() % key.size();
    for (qsizetype i = 0; i < whole; ++i)
        bytes[i] = static_cast<char>((static_cast<unsigned char>(bytes[i]) - static_cast<unsigned char>(key[i % key.size()])) & 0xFF);
    return bytes;
}

struct DecodedTable {
    QStringList rawHeader;  // header fields as written, quotes included
    QStringList columns;    // quotes removed
    QList<QStringList> rows;
    QString closingLine;

    qsizetype Column(const QString& name) const
    {
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    QString Value(qsizetype row, const QString& column) const { return rows[row].value(Column(column)); }

    QStringList ColumnValues(const QString& column) const
    {
        QStringList values;
        const qsizetype index = Column(column);
        for (const QStringList& row : rows)
            values << row.value(index);
        return values;
    }
};

// Decodes a transfer or difference file as the full load reads it and checks the
// frame every such file must have: Windows-1252, CR LF after every line, a header,
// rows with as many values as the header has names, one closing line.
inline DecodedTable ReadTransferTable(const QString& path, const QByteArray& key = {})
{
    DecodedTable table;
    QByteArray bytes = ReadBytes(path);
    if (!key.isEmpty())
        bytes = Unscramble(bytes, key);
    QStringDecoder decoder("windows-1252");
    EXPECT_TRUE(decoder.isValid()) << "Qt lacks the Windows-1252 codec";
    const QString text = decoder.decode(bytes);
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n"))) << path.toStdString();
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines.removeLast();
    for (const QString& line : std::as_const(lines)) {
        EXPECT_FALSE(line.contains(u'\r') || line.contains(u'\n')) << "bare line end in " << path.toStdString();
    }
    EXPECT_GE(lines.size(), 2) << path.toStdString();
    if (lines.size() < 2)
        return table;
    table.rawHeader = lines.first().split(u'~');
    for (const QString& field : std::as_const(table.rawHeader))
        table.columns << QString(field).remove(u'"');
    table.closingLine = lines.last();
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        QStringList values = lines[i].split(u'~');
        EXPECT_EQ(values.size(), table.columns.size()) << path.toStdString() << " line " << i + 1;
        for (QString& value : values) {
            EXPECT_TRUE(value.startsWith(u'"') && value.endsWith(u'"')) << path.toStdString() << " line " << i + 1;
            value.remove(u'"');
        }
        table.rows << values;
    }
    return table;
}

} // namespace officetest
