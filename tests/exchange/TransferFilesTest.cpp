#include "TransferData.h"

#include "exchange/FtpTransfer.h"
#include "exchange/TransferFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString WriteBytes(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath("file.txt");
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
    return path;
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

TEST(Unscramble, SubtractsTheKeyPerWholeBlockAndLeavesTheTail)
{
    QTemporaryDir dir;
    const QString key = QStringLiteral("ABCDEFG");
    struct Case {
        QByteArray in, out;
    };
    QByteArray fifteen(15, 'z');
    QByteArray fifteenOut = fifteen;
    for (int i = 0; i < 14; ++i)
        fifteenOut[i] = char('z' - key[i % 7].toLatin1());
    const Case cases[] = {
        {fifteen, fifteenOut},                                                    // byte 14 stays
        {QByteArray(), QByteArray()},                                             // empty stays empty
        {QByteArray("\x00\x01\x02\x03\x04\x05\x06", 7), QByteArray("\xBF\xBF\xBF\xBF\xBF\xBF\xBF", 7)}, // wraps
        {QByteArray("short"), QByteArray("short")},                               // shorter than the key
    };
    for (const Case& c : cases) {
        const QString path = WriteBytes(dir, c.in);
        UnscrambleFile(path, key);
        EXPECT_EQ(ReadBytes(path), c.out) << c.in.toHex().toStdString();
    }
    // Large files are worked in chunks; the key position must still follow the offset.
    QByteArray big(1'000'003, '\0');
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(i * 31);
    QByteArray scrambled = big;
    for (int i = 0; i < big.size() / 7 * 7; ++i)
        scrambled[i] = char(quint8(big[i]) + quint8(key[i % 7].toLatin1()));
    const QString path = WriteBytes(dir, scrambled);
    UnscrambleFile(path, key);
    EXPECT_EQ(ReadBytes(path), big);
}

TEST(ReadTransferLines, LineEndsEncodingsAndJunk)
{
    QTemporaryDir dir;
    using enum TransferEncoding;
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList lines;
        TransferEncoding encoding;
    };
    const Case cases[] = {
        {"CR LF, final line end adds nothing", "a~b\r\nc~d\r\n", {"a~b", "c~d"}, Ascii},
        {"lone CR", "a\rb\rc", {"a", "b", "c"}, Ascii},
        {"lone LF and mixed", "a\nb\r\n\r\nc\r", {"a", "b", "", "c"}, Ascii},
        {"Windows-1252 umlauts", "Stra\xDF" "e~M\xFCller~\x80", {QStringLiteral("Straße~Müller~€")}, Windows1252},
        {"UTF-8 by mistake", "Stra\xC3\x9F" "e~M\xC3\xBCller", {QStringLiteral("Straße~Müller")}, Utf8},
        {"UTF-8 with BOM", "\xEF\xBB\xBFk\xC3\xBC", {QStringLiteral("kü")}, Utf8},
        {"U+FEFF beginning a later line is text", "a\n\xEF\xBB\xBF" "b", {"a", QStringLiteral("\uFEFFb")}, Utf8},
        {"BOM wins over a broken sequence", "\xEF\xBB\xBFk\xFC", {QStringLiteral("k\uFFFD")}, Utf8},
        // Shaped like UTF-8 but encoding a surrogate or an overlong form: no UTF-8 writer
        // makes these, so the bytes are Windows-1252 text.
        {"1252 text shaped like a surrogate", "Jos\xED\xA0\x80", {QStringLiteral("Josí\u00A0€")}, Windows1252},
        {"1252 text shaped like an overlong form", "\xE0\x80\x80", {QStringLiteral("à€€")}, Windows1252},
        {"sequence cut off at the end", "Stra\xC3", {QStringLiteral("StraÃ")}, Windows1252},
        {"NUL bytes", QByteArray("a\0b\r\nc", 6), {QString::fromUtf16(u"a\0b", 3), "c"}, Ascii},
        {"empty file", QByteArray(), {}, Ascii},
    };
    for (const Case& c : cases) {
        QStringList lines{"stale"};
        EXPECT_EQ(ReadTransferLines(WriteBytes(dir, c.bytes), lines), c.encoding) << c.name;
        EXPECT_EQ(lines, c.lines) << c.name;
    }
    QStringList lines;
    ReadTransferLines(dir.filePath("missing.txt"), lines);
    EXPECT_TRUE(lines.isEmpty());
}

// One verdict per file: a Windows-1252 file in which one value happens to be valid
// UTF-8 is read as Windows-1252 throughout, so every row reads alike, and the one odd
// value shows as the office program stored it.
TEST(ReadTransferLines, OneEncodingForTheWholeFile)
{
    QTemporaryDir dir;
    const QByteArray file = "\"kundennr\"~\"strasse\"\r\n"
                            "1~Weinbergstra\xDF" "e 1\r\n"
                            "2~Weinbergstra\xC3\x9F" "e 2\r\n"
                            "3~Weinbergstra\xDF" "e 3\r\n"
                            "ENDE\r\n";
    QStringList lines;
    EXPECT_EQ(ReadTransferLines(WriteBytes(dir, file), lines), TransferEncoding::Windows1252);
    EXPECT_EQ(lines, QStringList({"\"kundennr\"~\"strasse\"", QStringLiteral("1~Weinbergstraße 1"),
                                  QStringLiteral("2~WeinbergstraÃ\u0178e 2"), QStringLiteral("3~Weinbergstraße 3"),
                                  "ENDE"}));
    EXPECT_EQ(TransferEncodingName(TransferEncoding::Windows1252), "Windows-1252");

    // The same file saved whole as UTF-8 reads as UTF-8 in every row.
    const QByteArray utf8 = QStringLiteral("\"strasse\"\r\nWeinbergstraße 1\r\nWeinbergstraße 2\r\nENDE").toUtf8();
    EXPECT_EQ(DecodeTransferLines(utf8, lines), TransferEncoding::Utf8);
    EXPECT_EQ(lines.mid(1, 2), QStringList({QStringLiteral("Weinbergstraße 1"), QStringLiteral("Weinbergstraße 2")}));
}

// Column names are whatever the office program calls its columns; only what a scrambled,
// wrongly unscrambled or binary file shows is refused.
TEST(HeaderProblem, AcceptsAnyPrintableNameAndRefusesWhatOnlyJunkShows)
{
    const QString longName = QString(200, QLatin1Char('L'));
    const QByteArray realHeader = "\"kundennr\"~\"nachname\"~\"vorname\"~\"strasse\"~\"plz\"~\"ort\"";
    QStringList scrambled, unscrambledPlain;
    // (This one comes out without a single control character, so only the share of
    // characters above ASCII gives it away.)
    DecodeTransferLines(Scramble(TransferFile({"kundennr", "nachname"}, {{"1", "Neu"}, {"2", "Neuer"}}), TestTransferKey),
                        scrambled);
    QTemporaryDir dir;
    const QString plainFile = WriteBytes(dir, realHeader + "\r\n");
    UnscrambleFile(plainFile, TestTransferKey);
    ReadTransferLines(plainFile, unscrambledPlain);
    const struct {
        const char* name;
        QStringList header;
        QString problem; // empty: accepted
    } cases[] = {
        {"plain words", {"\"kundennr\"", "\"nachname\"", "noti", "\"noti\""}, ""},
        {"euro and colon", {QStringLiteral("\"Preis €\""), "\"Zeit: von\""}, ""},
        {"question mark, apostrophe, degree",
         {"\"Bezahlt?\"", "\"O'Neil\"", QStringLiteral("\"Öchsle °\""), QStringLiteral("\"Größe\"")},
         ""},
        {"comma, star, dollar, at", {"\"Menge, Liter\"", "\"Summe*\"", "\"US$\"", "\"mail@\""}, ""},
        {"blanks and brackets", {"\" Preis (brutto) \"", "\"[x]\""}, ""},
        {"longer than 128 characters", {"\"" + longName + "\"", "\"b\""}, ""},
        {"one non-ASCII name", {QStringLiteral("\"€\"")}, ""},
        {"empty header", {""}, "leere Kopfzeile"},
        {"no fields", {}, "leere Kopfzeile"},
        {"empty name", {"\"a\"", "\"\"", "\"c\""}, "leerer Spaltenname"},
        {"tab in a name", {"\"a\tb\""}, "Steuerzeichen im Spaltennamen"},
        {"NUL in a name", {QString::fromUtf16(u"a\0b", 3)}, "Steuerzeichen im Spaltennamen"},
        {"unassigned Windows-1252 byte", {QStringLiteral("\"Stra\u0081e\"")}, "Steuerzeichen im Spaltennamen"},
        {"bytes that were no valid text", {QStringLiteral("\"Stra\uFFFDe\"")}, "ungültige Zeichen im Spaltennamen"},
        {"a whole file without line breaks", {QString(5000, QLatin1Char('x'))}, "Spaltenname zu lang"},
        {"scrambled, not unscrambled", scrambled.mid(0, 1), "Spaltennamen unlesbar, Datei verschlüsselt?"},
        {"plain, unscrambled by mistake", unscrambledPlain, "Steuerzeichen im Spaltennamen"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HeaderProblem(SplitTransferLine(c.header.join(QLatin1Char('~')))), c.problem) << c.name;
}

// The full load reads its files line by line in chunks. Whatever the chunk size, and
// wherever a chunk ends (inside CR LF, inside a UTF-8 sequence, inside a long line),
// the lines, their count and the encoding are those of reading the file whole.
TEST(TransferLineReader, ReadsLikeTheWholeFileAtEveryChunkSize)
{
    QTemporaryDir dir;
    const QByteArray longLine(70'000, 'x');
    const QByteArray files[] = {
        "a~b\r\nc~d\r\n",
        "a\rb\rc",
        "a\nb\r\n\r\nc\r",
        "\r\n\r\n",
        "Stra\xDF" "e~M\xFCller~\x80\r\nENDE",
        "Stra\xC3\x9F" "e~M\xC3\xBCller\r\n\xF0\x9F\x8D\xB7~x\r\nENDE~",
        "\xEF\xBB\xBFk\xC3\xBC\r\nz",
        "a\n\xEF\xBB\xBF" "b",
        "\xEF\xBB\xBFk\xFC",
        "Jos\xED\xA0\x80",
        "Stra\xC3",
        QByteArray("a\0b\r\nc", 6),
        "\"h\"~\"i\"\r\n" + longLine + "~" + longLine + "\r\nENDE\r\n",
        QByteArray(),
    };
    for (const QByteArray& bytes : files) {
        const QString path = WriteBytes(dir, bytes);
        QStringList whole;
        const TransferEncoding encoding = ReadTransferLines(path, whole);
        for (const qsizetype chunk : {1, 2, 3, 5, 4096, 256 * 1024}) {
            SCOPED_TRACE(bytes.left(40).toHex().toStdString() + " in chunks of " + std::to_string(chunk));
            TransferLineReader reader(nullptr, chunk);
            ASSERT_EQ(reader.Open(path), !whole.isEmpty());
            EXPECT_EQ(reader.Encoding(), encoding);
            EXPECT_EQ(reader.LineCount(), whole.size());
            EXPECT_EQ(reader.LastLineHasSeparator(), !whole.isEmpty() && whole.last().contains('~'));
            QStringList lines;
            QByteArrayView line;
            while (reader.NextLine(line))
                lines.append(DecodeTransferLine(line, reader.Encoding()));
            EXPECT_EQ(lines, whole);
            EXPECT_EQ(reader.LinesRead(), whole.size());
            EXPECT_TRUE(reader.Error().isEmpty());
        }
    }
    TransferLineReader missing;
    EXPECT_FALSE(missing.Open(dir.filePath("missing.txt")));
    EXPECT_FALSE(missing.Error().isEmpty());
}

// A row's values go to the database as UTF-8 straight from the file's bytes, as they
// would come out of the decoded line: quotes and apostrophes gone, split at "~".
TEST(SplitTransferValuesUtf8, ValuesAsTheDecodedLineGivesThem)
{
    using enum TransferEncoding;
    const struct {
        const char* name;
        QByteArray line;
        TransferEncoding encoding;
        QStringList values;
    } cases[] = {
        {"quotes and apostrophes go", "\"1\"~O'Neil~~x", Ascii, {"1", "ONeil", "", "x"}},
        {"Windows-1252", "M\xFCller~\x80~\x81~\x9F", Windows1252,
         {QStringLiteral("Müller"), QStringLiteral("€"), QStringLiteral("\u0081"), QStringLiteral("Ÿ")}},
        {"UTF-8", "M\xC3\xBCller~\xF0\x9F\x8D\xB7", Utf8, {QStringLiteral("Müller"), QStringLiteral("🍷")}},
        {"broken UTF-8 under a byte-order mark", "k\xFC~a", Utf8, {QStringLiteral("k\uFFFD"), "a"}},
        {"NUL byte", QByteArray("N\0u", 3), Ascii, {QString::fromUtf16(u"N\0u", 3)}},
    };
    std::string buffer(1, 'z'); // shorter than a row, and stale
    std::vector<size_t> ends;
    for (const auto& c : cases) {
        SplitTransferValuesUtf8(c.line, c.encoding, buffer, ends);
        QStringList values;
        size_t start = 0;
        for (const size_t end : ends) {
            values.append(QString::fromUtf8(buffer.data() + start, qsizetype(end - start)));
            start = end;
        }
        EXPECT_EQ(values, c.values) << c.name;
    }
}
