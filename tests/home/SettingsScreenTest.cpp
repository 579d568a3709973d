/*
 * Drives the settings screen of a test app and checks what a save leaves in the ini file, in the
 * running app's context and on the main screen. The app has to be built before OpenSettings can go
 * through its main screen, and starting values have to be in the ini file before that build. Tests
 * set the fields directly, save through the screen's own methods and read the file back with
 * separate readers, so stored values are checked apart from the fields. The last tests make the
 * save fail or damage the key file and check what is kept.
 */
#include "TestApp.h"

#include "shell/Settings.h"
#include "home/SettingsScreen.h"

#include <QFile>
#include "platform/DesktopServices.h"

#include <gtest/gtest.h>

namespace {

// Goes through the main screen and takes whatever then lies on top of the screen stack. The cast
// gives null when that is a screen of another type.
SettingsScreen* OpenSettings(TestApp& app)
{
    app.main().openSettings();
    return qobject_cast<SettingsScreen*>(app.screens->top());
}

// Raw bytes of the settings file, read past IniFile so that a search sees the text exactly as it
// lies on disk. A file that cannot be opened gives an empty array.
QByteArray IniText(TestApp& app)
{
    QFile file(app.DocumentsPath("TraminorAPP.ini"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(Settings, FontPointsByStoredIndex)
{
    // The ini file holds an index, not a point size. Indexes 1 to 7 pick a size; anything outside
    // that range, here -1, 0 and 8, falls back to 12, the same as index 1.
    const std::pair<int, int> table[] = {{-1, 12}, {0, 12}, {1, 12}, {2, 14}, {3, 16}, {4, 18},
                                         {5, 20}, {6, 24}, {7, 28}, {8, 12}};
    for (auto [index, points] : table)
        EXPECT_EQ(FontPointsForSizeIndex(index), points) << index;
}

TEST(Settings, EachReaderHasItsOwnDefaults)
{
    TestApp app;
    MainScreen& main = app.Build();
    // With no settings file the readers disagree on purpose of this test: the running app has the
    // log off, while the screen further down shows its log box ticked.
    EXPECT_FALSE(main.context.writeLog);
    const ServerAndFontSettings list = ReadServerAndFontSettings(*app.folders, *app.platform.secrets);
    EXPECT_EQ(list.host, "");
    EXPECT_EQ(list.user, "");
    EXPECT_EQ(list.password, "");
    EXPECT_EQ(list.points, 12);

    SettingsScreen* screen = OpenSettings(app);
    ASSERT_NE(screen, nullptr);
    // The screen proposes a host where the reader above returned an empty one for the same missing
    // key.
    EXPECT_EQ(screen->hostEdit->text(), "ftp.example.test");
    EXPECT_EQ(screen->userEdit->text(), "");
    EXPECT_EQ(screen->passwordEdit->text(), "");
    EXPECT_EQ(screen->syncIntervalEdit->text(), "0");
    EXPECT_TRUE(screen->deleteAfterLoadBox->checked());
    EXPECT_TRUE(screen->writeLogBox->checked());
    EXPECT_FALSE(screen->cashRegisterAidBox->checked());
    EXPECT_FALSE(screen->hardwareKeyboardBox->checked());
    EXPECT_EQ(screen->fontSizeChoice->text(), "12");
    // syncAllowed stays false while the settings are open and turns true after a close that saved.
    EXPECT_FALSE(main.context.syncAllowed);

    // Leaving writes every key, so from now on the log is on.
    EXPECT_TRUE(screen->Close());
    EXPECT_TRUE(main.context.syncAllowed);
    EXPECT_TRUE(main.context.writeLog);
    const IniFile ini(main.settingsPath);
    // Section and key are spelled in different cases here and in the other tests ("ftp"/"LOG",
    // "FTP"/"log"), so the lookup must ignore case.
    EXPECT_EQ(ini.ReadString("ftp", "LOG", ""), "1");
    EXPECT_EQ(ini.ReadString("FTP", "del", ""), "1");
    // The screen showed 12 points, but the stored value is the index 1 that stands for them.
    EXPECT_EQ(ini.ReadString("Font", "size", ""), "1");
    EXPECT_EQ(ini.ReadString("sync", "iv", ""), "0");
}

TEST(Settings, MalformedNumbersFallBackToDefaults)
{
    // The whole text has to be a number: "5 min" gives 0 rather than 5, and "1.5" is not cut to 1.
    // A minus sign is accepted. The 0 is the default passed to ReadInteger below.
    const std::pair<QString, int> cases[] = {{"3", 3}, {"-2", -2}, {"abc", 0}, {"5 min", 0}, {"", 0}, {"1.5", 0}};
    for (const auto& [text, expected] : cases) {
        TestApp app;
        app.WriteSetting("Sync", "IV", text);
        EXPECT_EQ(IniFile(app.DocumentsPath("TraminorAPP.ini")).ReadInteger("sync", "iv", 0), expected)
            << text.toStdString();
    }
    TestApp app;
    app.WriteSetting("FTP", "log", "7");
    EXPECT_TRUE(app.Build().context.writeLog); // any whole number other than 0 is true
}

TEST(Settings, PasswordIsStoredProtectedAndLegacyPlainValueIsAccepted)
{
    TestApp app;
    app.Build();
    SettingsScreen* screen = OpenSettings(app);
    screen->passwordEdit->setText("Geheim#2024");
    screen->userEdit->setText(" weingut ");
    ASSERT_TRUE(screen->Close());
    // Searching for a part of the password is enough to show that it was not written in plain
    // form.
    EXPECT_FALSE(IniText(app).contains("Geheim"));
    EXPECT_EQ(ReadServerAndFontSettings(*app.folders, *app.platform.secrets).password, "Geheim#2024");
    // The blanks at both ends must survive the ini file, so neither writing nor reading may trim
    // the user name.
    EXPECT_EQ(ReadServerAndFontSettings(*app.folders, *app.platform.secrets).user, " weingut ");
    EXPECT_TRUE(OpenSettings(app)->passwordEdit->password()); // masked on screen
    EXPECT_EQ(OpenSettings(app)->passwordEdit->text(), "Geheim#2024");

    TestApp legacy;
    // Written without Protect, as plain text. Both the reader and the screen have to return such a
    // value unchanged.
    legacy.WriteSetting("FTP", "pass", "alt123");
    legacy.Build();
    EXPECT_EQ(ReadServerAndFontSettings(*legacy.folders, *legacy.platform.secrets).password, "alt123");
    EXPECT_EQ(OpenSettings(legacy)->passwordEdit->text(), "alt123");
}

TEST(Settings, SyncIntervalThatIsNotANumberStopsSavingAndKeepsTheScreenOpen)
{
    // The second text is a digit followed by a blank: the check does not trim, so this too counts
    // as no number.
    for (const QString& typed : {QStringLiteral("abc"), QStringLiteral("5 ")}) {
        TestApp app;
        MainScreen& main = app.Build();
        SettingsScreen* screen = OpenSettings(app);
        screen->hostEdit->setText("ftp.weingut.test");
        screen->syncIntervalEdit->setText(typed);
        screen->writeLogBox->setChecked(false);
        screen->cashRegisterAidBox->setChecked(true);
        screen->saveAndClose();
        EXPECT_EQ(app.screens->top(), screen) << typed.toStdString();
        EXPECT_FALSE(main.context.syncAllowed);
        ASSERT_TRUE(app.dialogs->pending());
        EXPECT_EQ(app.dialogs->text(), QStringLiteral("'%1' ist kein gültiger Integerwert").arg(typed));
        const IniFile ini(main.settingsPath);
        // Keys are written one after another and saving stops at the bad interval. The host comes
        // before it and is already in the file; the log key comes after it and is still missing.
        EXPECT_EQ(ini.ReadString("FTP", "host", ""), "ftp.weingut.test");
        EXPECT_EQ(ini.ReadString("FTP", "log", "missing"), "missing");
        // The cash register box is ticked, yet the caption stays: a save that stopped halfway must
        // not reach the main screen.
        EXPECT_EQ(main.ordersTileCaption->text(), "Aufträge");

        screen->syncIntervalEdit->setText("15");
        screen->saveAndClose();
        EXPECT_EQ(app.screens->count(), 0);
        EXPECT_TRUE(main.context.syncAllowed);
        // The same IniFile object, made before the second save, has to return the new value.
        EXPECT_EQ(ini.ReadInteger("sync", "iv", 0), 15);
    }
}

TEST(Settings, SavingSwitchesLogAndOrderTileAtOnceButNotTheSyncArea)
{
    TestApp app;
    // Stored before Build so that the app starts with syncing set up; the checks on the sync area
    // and its timer below rest on that.
    app.WriteSetting("sync", "iv", "5");
    MainScreen& main = app.Build();
    SettingsScreen* screen = OpenSettings(app);
    screen->cashRegisterAidBox->setChecked(true);
    screen->hardwareKeyboardBox->setChecked(true);
    screen->writeLogBox->setChecked(false);
    // Saves without closing, so the effects on the running app can be seen while the screen is
    // still open.
    ASSERT_TRUE(screen->writeSettings());
    EXPECT_EQ(main.ordersTileCaption->text(), "Kassierhilfe");
    EXPECT_TRUE(main.context.cashRegisterAid);
    EXPECT_FALSE(main.context.writeLog);
    EXPECT_TRUE(main.syncArea->visible());
    EXPECT_TRUE(main.syncTimer->enabled());
    // Unlike the log and the cash register aid, a ticked keyboard box does not change the running
    // context on saving.
    EXPECT_FALSE(main.context.hardwareKeyboard);

    screen->cashRegisterAidBox->setChecked(false);
    ASSERT_TRUE(screen->writeSettings());
    EXPECT_EQ(main.ordersTileCaption->text(), "Aufträge");
}

TEST(Settings, FieldsBringUpTheKeyboardAndUpdateButtonOpensProductPage)
{
    TestApp app;
    app.Build();
    SettingsScreen* screen = OpenSettings(app);
    screen->showTouchKeyboard();
    EXPECT_EQ(app.keyboard->shown, 1);
    screen->openProductPage();
    // Has to stop the test on failure, because first() on an empty list is not allowed.
    ASSERT_EQ(app.shell->opened.size(), 1);
    EXPECT_EQ(app.shell->opened.first(), app.main().context.config.productUrl);
}

// Settings that never reached the disk are not reported as saved: the screen stays
// open with the reason, and nothing changes in the running app.
TEST(Settings, SettingsThatCannotBeWrittenKeepTheScreenOpenWithTheReason)
{
    TestApp app;
    MainScreen& main = app.Build();
    // The screen is opened before the folder is made, so it starts from readable settings and the
    // save is the step that fails.
    SettingsScreen* screen = OpenSettings(app);
    // A folder where the settings file belongs: no write can replace it.
    QDir().mkpath(main.settingsPath);
    screen->cashRegisterAidBox->setChecked(true);
    screen->saveAndClose();
    EXPECT_EQ(app.screens->top(), screen);
    ASSERT_TRUE(app.dialogs->pending());
    EXPECT_TRUE(app.dialogs->text().startsWith("Fehler beim speicher! ")) << app.dialogs->text().toStdString();
    // The text must be longer than its fixed beginning, which means a reason follows it.
    EXPECT_GT(app.dialogs->text().size(), QStringLiteral("Fehler beim speicher! ").size());
    // The box was ticked, so this holds only if the context is changed after the file was written,
    // not before.
    EXPECT_FALSE(main.context.cashRegisterAid);
    EXPECT_EQ(main.ordersTileCaption->text(), "Aufträge");
}

// A key file that was damaged: the user learns it once, and the stored password stays
// as it is until a new one is typed.
TEST(Settings, ADamagedKeyFileIsReportedOnceAndTheStoredPasswordKept)
{
    TestApp app;
    // Protected while the key is still good, so damaging the key file afterwards makes this stored
    // text unreadable.
    app.WriteSetting("FTP", "pass", app.platform.secrets->Protect("Rebe-2024"));
    const QString stored = IniFile(SettingsFilePath(*app.folders)).ReadString("FTP", "pass", "");
    QFile key(QDir(app.folders->UserConfig()).filePath("secret.key"));
    ASSERT_TRUE(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Four bytes, too short to be a key.
    key.write("kurz");
    // Closing flushes the buffered bytes; the new store below has to find them on disk.
    key.close();
    // A fresh start: the store has only the damaged file.
    app.platform.secrets = std::make_unique<SodiumSecretStore>(app.folders->UserConfig());
    MainScreen& main = app.Build();
    (void)main;
    // The transfer screen, built at start, read the settings already.
    EXPECT_EQ(app.dialogs->text(), "Das gespeicherte FTP-Passwort kann nicht gelesen werden. Bitte neu eingeben.");
    // Dismisses the first message, so that a pending dialog after opening the settings could only
    // be a second one.
    app.dialogs->Answer(true);
    SettingsScreen* screen = OpenSettings(app);
    EXPECT_EQ(screen->passwordEdit->text(), "");
    EXPECT_FALSE(app.dialogs->pending()); // once only
    // The password field is empty here because the stored value could not be read. Saving must
    // leave the stored text alone instead of replacing it with an empty password.
    screen->saveAndClose();
    EXPECT_EQ(app.screens->count(), 0);
    EXPECT_EQ(IniFile(SettingsFilePath(*app.folders)).ReadString("FTP", "pass", ""), stored);

    screen = OpenSettings(app);
    screen->passwordEdit->setText("Neu-2025");
    screen->saveAndClose();
    // Reading the new password back shows that protecting and reading work again after the damaged
    // key.
    EXPECT_EQ(OpenSettings(app)->passwordEdit->text(), "Neu-2025");
}
