/*
 * Exercises the local database layer on a real SQLite file: comparing and reading columns, walking
 * results, errors, closing and reconnecting, and looking up a customer's name. The tests write
 * their tables with ExecSql before Build, then query through the app's one shared connection.
 * Closing that connection also ends the results still open on it, which the reconnect and
 * end-of-data tests rely on.
 */
#include "TestApp.h"

#include "db/LocalDatabase.h"
#include "shell/SharedRoutines.h"

#include <SQLiteCpp/Exception.h>

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Two customers with seven columns. The second has a negative number and the flag -1, and neither
// row sets noti, so it starts as NULL.
const QStringList Customers = {
    "CREATE TABLE Kunden (APPID_Kunden INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, "
    "\"kundennr\" VARCHAR(255), \"nachname\" VARCHAR(255), \"vorname\" VARCHAR(255), \"Straße\" VARCHAR(255), "
    "\"noti\" VARCHAR(2055), App_Change VARCHAR(5))",
    "INSERT INTO Kunden (kundennr, nachname, vorname, Straße, App_Change) VALUES ('4711', 'Müller', 'Anna', "
    "'Weinstraße 1', '0')",
    "INSERT INTO Kunden (kundennr, nachname, vorname, Straße, App_Change) VALUES ('-2', 'Weiß', 'Jörg', '', '-1')",
};

} // namespace

// App_Change is a VARCHAR column and so has text affinity in SQLite: the number -1 is turned into
// the text '-1' before comparing. The literal, the bound integer and the bound text must therefore
// all find the same single row.
TEST(Database, TextColumnComparedWithMinusOneMatchesTheText)
{
    TestApp app;
    app.ExecSql(Customers);
    MainScreen& main = app.Build();
    SqlDataSet data(main.context.database);
    for (const QVariantList& params : {QVariantList{}, QVariantList{-1}, QVariantList{QStringLiteral("-1")}}) {
        data.SetCommand(params.isEmpty() ? "select * from Kunden where App_Change=-1;"
                                         : "select * from Kunden where App_Change=?;",
                        params);
        data.Open();
        EXPECT_EQ(data.RecordCount(), 1);
        EXPECT_EQ(data.AsString("nachname"), "Weiß");
        data.Close();
    }
}

TEST(Database, ResultsWalkRowsAndReadColumnsByNameWithoutRegardToCase)
{
    TestApp app;
    app.ExecSql(Customers);
    MainScreen& main = app.Build();
    SqlDataSet data(main.context.database);
    data.SetCommand("select * from Kunden order by APPID_Kunden");
    data.Open();
    EXPECT_EQ(data.RecordCount(), 2);
    EXPECT_EQ(data.FieldCount(), 7);
    EXPECT_EQ(data.FieldName(0), "APPID_Kunden");
    EXPECT_EQ(data.FieldName(6), "App_Change");
    QStringList streets;
    // Asks for the column with a small s although the table spells it with a capital one.
    for (; !data.Eof(); data.Next())
        streets.append(data.AsString("straße"));
    EXPECT_EQ(streets, QStringList({"Weinstraße 1", ""}));
    // An unknown column raises instead of reading as blank; HasField is the way to ask first.
    EXPECT_THROW(data.AsString("Rabatt"), SQLite::Exception);
    EXPECT_FALSE(data.HasField("Rabatt"));
    data.Close();
}

TEST(Database, LongNoteComesBackWholeAndMissingTableRaisesAHandledError)
{
    TestApp app;
    app.ExecSql(Customers);
    MainScreen& main = app.Build();
    // 2055 characters fill the declared length exactly, yet take 4110 bytes in UTF-8, so a limit
    // counted in bytes would cut the note.
    const QString note = QString(2055, QChar(u'ä'));
    SqlQuery(main.context.database).ExecSQL("UPDATE Kunden SET noti=? WHERE kundennr=?", {note, "4711"});
    {
    // The inner block destroys the data set before the open results are counted below.
    SqlDataSet data(main.context.database);
    data.SetCommand("select noti from Kunden where kundennr=?", {"4711"});
    data.Open();
    EXPECT_EQ(data.AsString("noti"), note);

    data.SetCommand("select * from KHist");
    try {
        data.Open();
        FAIL() << "a missing table must raise";
    } catch (const SQLite::Exception& error) {
        EXPECT_NE(QString::fromUtf8(error.what()).indexOf("no such table"), -1);
    }
    }
    EXPECT_EQ(main.context.database.OpenResults(), 0);
}

TEST(Database, ReconnectAfterCloseUsesTheSharedFolderAndCreatesAMissingFile)
{
    TestApp app;
    MainScreen& main = app.Build();
    EXPECT_EQ(main.context.database.DatabasePath, "C:\\Users\\Public\\Documents\\DeziziVID.db");
    SqlQuery(main.context.database).ExecSQL("CREATE TABLE t (a VARCHAR(255))");
    EXPECT_TRUE(QFileInfo::exists(app.SharedPath("DeziziVID.db")));
    SqlDataSet data(main.context.database);
    data.SetCommand("select * from t");
    data.Open();
    CloseDatabase(main.context.database);
    EXPECT_FALSE(main.context.database.Connected());
    EXPECT_EQ(main.context.database.OpenResults(), 0);
    // A wrong path is set on purpose: opening the data set must reconnect and put the shared
    // folder's path back, not use this one.
    main.context.database.DatabasePath = "/nowhere/else.db";
    data.Open();
    EXPECT_EQ(main.context.database.DatabasePath, app.SharedPath("DeziziVID.db"));
    EXPECT_EQ(main.context.database.LockingMode, "Normal");
}

// A missing table gives an empty text, but an unknown number gives a single blank: the space
// between last and first name remains when both are empty.
TEST(Database, CustomerNameByNumber)
{
    TestApp app;
    MainScreen& withoutTable = app.Build();
    EXPECT_EQ(CustomerNameByNumber(withoutTable.context, 4711), "");

    TestApp loaded;
    loaded.ExecSql(Customers);
    MainScreen& main = loaded.Build();
    EXPECT_EQ(CustomerNameByNumber(main.context, 4711), "Müller Anna");
    EXPECT_EQ(CustomerNameByNumber(main.context, -2), "Weiß Jörg");
    EXPECT_EQ(CustomerNameByNumber(main.context, 1), " ");
    EXPECT_EQ(main.context.database.OpenResults(), 0);
}

// A loop over a result that another handler closed midway (a full load closing the
// database, say) must end, not spin on a row that is gone.
TEST(Database, AClosedResultReportsEndOfData)
{
    TestApp app;
    app.ExecSql(Customers);
    MainScreen& main = app.Build();
    SqlDataSet data(main.context.database);
    data.SetCommand("select * from Kunden");
    data.Open();
    ASSERT_FALSE(data.Eof());
    CloseDatabase(main.context.database);
    EXPECT_TRUE(data.Eof());
    data.Next();
    EXPECT_TRUE(data.Eof());
    // Reading a column after the close gives an empty text, unlike an unknown column on an open
    // result, which raises.
    EXPECT_EQ(data.AsString("nachname"), "");
}
