#include "TestApp.h"

#include "LocalDatabase.h"
#include "SharedRoutines.h"

#include <SQLiteCpp/Exception.h>

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

const QStringList Customers = {
    "CREATE TABLE Kunden (APPID_Kunden INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, "
    "\"kundennr\" VARCHAR(255), \"nachname\" VARCHAR(255), \"vorname\" VARCHAR(255), \"Straße\" VARCHAR(255), "
    "\"noti\" VARCHAR(2055), App_Change VARCHAR(5))",
    "INSERT INTO Kunden (kundennr, nachname, vorname, Straße, App_Change) VALUES ('4711', 'Müller', 'Anna', "
    "'Weinstraße 1', '0')",
    "INSERT INTO Kunden (kundennr, nachname, vorname, Straße, App_Change) VALUES ('-2', 'Weiß', 'Jörg', '', '-1')",
};

} // namespace

TEST(Database, TextColumnComparedWithMinusOneMatchesTheText)
{
    TestApp app;
    app.ExecSql(Customers);
    TTRAPPMain& main = app.Build();
    SqlDataSet& data = main.SQLDataSet1;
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
    TTRAPPMain& main = app.Build();
    SqlDataSet& data = main.SQLDataSet1;
    data.SetCommand("select * from Kunden order by APPID_Kunden");
    data.Open();
    EXPECT_EQ(data.RecordCount(), 2);
    EXPECT_EQ(data.FieldCount(), 7);
    EXPECT_EQ(data.FieldName(0), "APPID_Kunden");
    EXPECT_EQ(data.FieldName(6), "App_Change");
    QStringList streets;
    for (; !data.Eof(); data.Next())
        streets.append(data.AsString("straße"));
    EXPECT_EQ(streets, QStringList({"Weinstraße 1", ""}));
    EXPECT_THROW(data.AsString("Rabatt"), SQLite::Exception);
    EXPECT_FALSE(data.HasField("Rabatt"));
    data.Close();
}

TEST(Database, LongNoteComesBackWholeAndMissingTableRaisesAHandledError)
{
    TestApp app;
    app.ExecSql(Customers);
    TTRAPPMain& main = app.Build();
    const QString note = QString(2055, QChar(u'ä'));
    main.SQLQuery1.ExecSQL("UPDATE Kunden SET noti=? WHERE kundennr=?", {note, "4711"});
    main.SQLDataSet1.SetCommand("select noti from Kunden where kundennr=?", {"4711"});
    main.SQLDataSet1.Open();
    EXPECT_EQ(main.SQLDataSet1.AsString("noti"), note);

    main.SQLDataSet1.SetCommand("select * from KHist");
    try {
        main.SQLDataSet1.Open();
        FAIL() << "a missing table must raise";
    } catch (const SQLite::Exception& error) {
        EXPECT_NE(QString::fromUtf8(error.what()).indexOf("no such table"), -1);
    }
    EXPECT_FALSE(main.SQLDataSet1.Active());
}

TEST(Database, ReconnectAfterCloseUsesTheSharedFolderAndCreatesAMissingFile)
{
    TestApp app;
    TTRAPPMain& main = app.Build();
    EXPECT_EQ(main.SQLConnection1.DatabasePath, "C:\\Users\\Public\\Documents\\DeziziVID.db");
    main.SQLQuery1.ExecSQL("CREATE TABLE t (a VARCHAR(255))");
    EXPECT_TRUE(QFileInfo::exists(app.SharedPath("DeziziVID.db")));
    main.SQLDataSet1.SetCommand("select * from t");
    main.SQLDataSet1.Open();
    CloseDatabase(main.SQLConnection1);
    EXPECT_FALSE(main.SQLConnection1.Connected());
    EXPECT_FALSE(main.SQLDataSet1.Active());
    main.SQLConnection1.DatabasePath = "/nowhere/else.db";
    main.SQLDataSet1.Open();
    EXPECT_EQ(main.SQLConnection1.DatabasePath, app.SharedPath("DeziziVID.db"));
    EXPECT_EQ(main.SQLConnection1.LockingMode, "Normal");
}

TEST(Database, CustomerNameByNumber)
{
    TestApp app;
    TTRAPPMain& withoutTable = app.Build();
    EXPECT_EQ(CustomerNameByNumber(withoutTable, 4711), "");

    TestApp loaded;
    loaded.ExecSql(Customers);
    TTRAPPMain& main = loaded.Build();
    EXPECT_EQ(CustomerNameByNumber(main, 4711), "Müller Anna");
    EXPECT_EQ(CustomerNameByNumber(main, -2), "Weiß Jörg");
    EXPECT_EQ(CustomerNameByNumber(main, 1), " ");
    EXPECT_FALSE(main.SQLDataSet2.Active());
}
