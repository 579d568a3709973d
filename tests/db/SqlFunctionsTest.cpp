#include "TestApp.h"

#include "db/SqlFunctions.h"

#include <SQLiteCpp/Database.h>

#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>

TEST(PhoneNumberKey, NumbersAsTheOfficeWritesThemAndAsCallersArrive)
{
    const std::pair<QString, QString> cases[] = {
        { "06326 69271", "0632669271" },
        { "06326/69271", "0632669271" },
        { "06326-692 71", "0632669271" },
        { "+49 6326 69271", "0632669271" },
        { "+4963266 9271", "0632669271" },
        { "0049 6326 69271", "0632669271" },
        { "+49 (0)6326 / 69271", "0632669271" },
        { "+49 06326 69271", "0632669271" }, // the national 0 written as well
        { "+41 62 1234567", "0041621234567" }, // another country keeps its code
        { "0041621234567", "0041621234567" },
        { "+33621234567", "0033621234567" },
        { "69271", "69271" }, // no prefix at all: as written
        { "", "" },
        { "unbekannt", "" },
        { "+", "" },
    };
    for (const auto& [number, key] : cases)
        EXPECT_EQ(PhoneNumberKey(number), key) << number.toStdString();
}

namespace
{

int GermanCompare(const QString& a, const QString& b)
{
    const QByteArray left = GermanSortKey(a);
    const QByteArray right = GermanSortKey(b);
    return left < right ? -1 : right < left ? 1 : 0;
}

} // namespace

// The order a German reader looks names up in.
TEST(GermanSortKey, NamesInTheOrderOfAGermanPhoneBook)
{
    const QStringList expected = { "Adler", "ahler", "Ahler", "Ähler", "Becker", "Bessler", "Beßler", "Mueller-Thurgau",
        "Muller", "Müller", "Oberle", "Öhler", "Özdemir", "René", "Renz", "Schafer", "Schäfer", "Ubel", "Übel",
        "von Bassermann", "Von Bassermann", "Zeller" };
    QStringList sorted = expected;
    std::reverse(sorted.begin(), sorted.end());
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return GermanCompare(a, b) < 0; });
    EXPECT_EQ(sorted, expected);
    // Equal letters: plain before umlaut, lower before upper case.
    EXPECT_LT(GermanCompare("Muller", "Müller"), 0);
    EXPECT_LT(GermanCompare("ahler", "Ahler"), 0);
    EXPECT_LT(GermanCompare("Ahler", "Ähler"), 0);
    EXPECT_LT(GermanCompare("Ähler", "Becker"), 0);
    EXPECT_LT(GermanCompare("Özdemir", "Zeller"), 0);
    EXPECT_LT(GermanCompare("Oberle", "Özdemir"), 0);
    EXPECT_LT(GermanCompare("von Bassermann", "Zeller"), 0);
    EXPECT_LT(GermanCompare("Beßler", "Bettel"), 0); // ß reads as ss
    EXPECT_LT(GermanCompare("", "A"), 0);
    EXPECT_EQ(GermanCompare("Müller", "Müller"), 0);
    EXPECT_NE(GermanCompare("Muller", "Müller"), 0);
}

// Different names never share a key, valid UTF-8 or not, so the engine's sort puts
// them in the same order every time.
TEST(GermanSortKey, DifferentTextsHaveDifferentKeys)
{
    QRandomGenerator random(7);
    const QString letters = QStringLiteral("aAäÄbßsSuüÜoöéE -");
    QSet<QString> texts;
    for (int i = 0; i < 2000; ++i) {
        QString text;
        for (int n = int(random.bounded(0, 5)); n > 0; --n)
            text += letters[int(random.bounded(letters.size()))];
        texts.insert(text);
    }
    QHash<QByteArray, QString> keys;
    for (const QString& text : texts) {
        const QByteArray key = GermanSortKey(text);
        ASSERT_FALSE(keys.contains(key)) << text.toStdString() << " / " << keys.value(key).toStdString();
        keys.insert(key, text);
    }
    // Bytes that are no UTF-8 still get keys of their own.
    EXPECT_NE(GermanSortKey(QString::fromLatin1("\xE4")), GermanSortKey(QStringLiteral("a")));
}

// Both rules work inside the app's queries on its one connection, and the file stays
// readable and writable for a connection that knows neither.
TEST(SqlFunctions, QueriesOfTheAppUseThemAndOtherToolsStillReadTheFile)
{
    TestApp app;
    app.ExecSql({ "CREATE TABLE Kunden (APPID_Kunden INTEGER PRIMARY KEY AUTOINCREMENT, nachname VARCHAR(255), "
                  "ntel VARCHAR(255), App_Change VARCHAR(5))",
        "INSERT INTO Kunden (nachname, ntel) VALUES ('Zeller', '06326/69271')",
        "INSERT INTO Kunden (nachname, ntel) VALUES ('Özdemir', NULL)",
        "INSERT INTO Kunden (nachname, ntel) VALUES ('von Bassermann', '')",
        "INSERT INTO Kunden (nachname, ntel) VALUES ('Adler', '06326 69271')" });
    MainScreen& main = app.Build();
    QStringList names;
    SqlDataSet sorted(main.context.database);
    sorted.SetCommand("select nachname from Kunden order by german_key(nachname)");
    for (sorted.Open(); !sorted.Eof(); sorted.Next())
        names.append(sorted.AsString(0));
    EXPECT_EQ(names, QStringList({ "Adler", "Özdemir", "von Bassermann", "Zeller" }));

    QStringList callers;
    SqlDataSet matched(main.context.database);
    matched.SetCommand("select nachname from Kunden where phone_key(ntel) = ? order by APPID_Kunden",
        { PhoneNumberKey(QStringLiteral("+49632669271")) });
    for (matched.Open(); !matched.Eof(); matched.Next())
        callers.append(matched.AsString(0));
    EXPECT_EQ(callers, QStringList({ "Zeller", "Adler" }));
    matched.Close();
    sorted.Close();

    // Another program on the same file.
    main.context.database.Disconnect();
    app.ExecSql({ "INSERT INTO Kunden (nachname) VALUES ('Neu')" });
    SQLite::Database other(app.SharedPath("DeziziVID.db").toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(other.execAndGet("select count(*) from Kunden").getInt(), 5);
}
