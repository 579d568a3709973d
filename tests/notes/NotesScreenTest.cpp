/*
 * Checks how the notes screen turns notiz.txt into text and back, byte by byte, and when unsaved
 * text is kept, asked about or dropped. The Notes fixture writes the starting file, builds the app
 * and opens the screen, in that order. Tests then edit the field, save and compare the file's raw
 * bytes. The screen object outlives closing and keeps its text; after FreeCachedScreens the next
 * Open reads the file again.
 */
#include "FileFaults.h"
#include "TestApp.h"

#include "exchange/FullLoad.h"
#include "notes/NotesScreen.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The notes screen on a shared folder that holds `file` as notiz.txt (none when null).
struct Notes {
    // A negative size means zero-terminated text. UTF-16 content has zero bytes inside and needs
    // its size given, or it would be cut at the first of them. The inner block closes the file
    // before the app is built.
    explicit Notes(const char* file = nullptr, qsizetype size = -1)
    {
        if (file) {
            QFile out(app.SharedPath("notiz.txt"));
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(file, size < 0 ? qsizetype(qstrlen(file)) : size);
        }
        main = &app.Build();
        Open();
    }
    // Must be called again after FreeCachedScreens, since the old pointer then refers to a freed
    // screen.
    void Open() { screen = qobject_cast<NotesScreen*>(main->OpenTileScreen(TileId::Notizen)); }
    QByteArray File()
    {
        QFile in(app.SharedPath("notiz.txt"));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<none>");
    }
    TestApp app;
    // Neither this pointer nor the screen is owned here; they point to objects of the app.
    MainScreen* main = nullptr;
    NotesScreen* screen = nullptr;
};

} // namespace

TEST(NotesPad, FirstUseIsEmptyAndTheFirstSaveWritesWindows1252)
{
    Notes n;
    ASSERT_NE(n.screen, nullptr);
    EXPECT_EQ(n.screen->noteEdit->text(), "");
    // Opening the screen alone must not create the file.
    EXPECT_EQ(n.File(), "<none>");
    n.screen->noteEdit->setText("Grüße an Frau Schäfer\n5 € Pfand");
    EXPECT_TRUE(n.screen->save());
    // The literals are split because a hex escape takes in all hex digits that follow: "\xDF"
    // directly before "e" would be read as one longer number. The euro sign is the single byte
    // 0x80 in Windows-1252.
    EXPECT_EQ(n.File(), "Gr\xFC\xDF" "e an Frau Sch\xE4" "fer\r\n5 \x80 Pfand\r\n");
    EXPECT_TRUE(n.screen->shown()); // saving alone keeps the screen
}

TEST(NotesPad, EachEncodingIsReadAndWrittenBackAsItWas)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text;
    };
    // The UTF-16 entries give the length 10: two bytes of mark and four characters of two bytes.
    // The last line end in the file is not part of the text shown.
    const Case cases[] = {
        {"Windows-1252", QByteArray("Gr\xFC\xDF" "e\r\n\x80 5\r\n"), QString::fromUtf8("Grüße\n€ 5")},
        {"UTF-8 with mark", QByteArray("\xEF\xBB\xBF" "Gr\xC3\xBC\xC3\x9F" "e\r\n\xE2\x82\xAC 5\r\n"),
         QString::fromUtf8("Grüße\n€ 5")},
        {"UTF-16 LE", QByteArray("\xFF\xFE" "G\0\xFC\0\r\0\n\0", 10), QString::fromUtf8("Gü")},
        {"UTF-16 BE", QByteArray("\xFE\xFF" "\0G\0\xFC\0\r\0\n", 10), QString::fromUtf8("Gü")},
    };
    for (const Case& c : cases) {
        Notes n(c.bytes.constData(), c.bytes.size());
        EXPECT_EQ(n.screen->noteEdit->text(), c.text) << c.name;
        // Saved without an edit, so the file has to come back with the same bytes, its mark and
        // byte order included.
        EXPECT_TRUE(n.screen->save());
        EXPECT_EQ(n.File(), c.bytes) << c.name;
    }
    // Lone CR and LF end lines too; the file gets CR LF.
    Notes mixed("eins\rzwei\ndrei");
    EXPECT_EQ(mixed.screen->noteEdit->text(), "eins\nzwei\ndrei");
    mixed.screen->save();
    // The last line had no line end in the file and gets one on saving.
    EXPECT_EQ(mixed.File(), "eins\r\nzwei\r\ndrei\r\n");
}

TEST(NotesPad, EmptyingAndSavingLeavesOnlyTheMark)
{
    Notes utf8("\xEF\xBB\xBF" "eins\r\n");
    utf8.screen->clearText();
    EXPECT_EQ(utf8.screen->noteEdit->text(), "");
    EXPECT_EQ(utf8.File(), "\xEF\xBB\xBF" "eins\r\n"); // emptying alone does not touch the file
    utf8.screen->save();
    // Empty text is written without a line end, so just the three bytes of the mark remain.
    EXPECT_EQ(utf8.File(), "\xEF\xBB\xBF");

    Notes plain("eins\r\n");
    plain.screen->clearText();
    plain.screen->save();
    // Windows-1252 has no mark, so the file is there with no bytes in it.
    EXPECT_EQ(plain.File(), "");
}

TEST(NotesPad, TextWindows1252CannotHoldIsWrittenAsUtf8WithMark)
{
    Notes n("alt\r\n");
    const QString text = QString::fromUtf8("Łódź 🍇 Weinprobe");
    n.screen->noteEdit->setText(text);
    EXPECT_TRUE(n.screen->save());
    // One such character is enough to move the whole file to UTF-8, as Windows-1252 has no place
    // for the grapes or the Ł.
    EXPECT_EQ(n.File(), QByteArray("\xEF\xBB\xBF") + text.toUtf8() + "\r\n");
    EXPECT_EQ(n.screen->encoding(), NoteEncoding::Utf8);
    // From now on the file is UTF-8: plain umlauts keep its mark.
    n.screen->noteEdit->setText(QString::fromUtf8("Grüße"));
    n.screen->save();
    EXPECT_EQ(n.File(), "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F" "e\r\n");
    // Frees the screen so that the text checked next comes from the file and not from the old
    // field.
    n.main->FreeCachedScreens();
    n.Open();
    EXPECT_EQ(n.screen->noteEdit->text(), QString::fromUtf8("Grüße"));
}

TEST(NotesPad, ASavedTextReopensAsItWasTrailingEmptyLinesIncluded)
{
    struct Case {
        QString text;
        QByteArray file;
    };
    // Each line break becomes CR LF and one more closes the last line, so "eins\nzwei\n" is
    // written with three. Reading takes exactly one off again.
    const Case cases[] = {
        {"Einkauf\n\n\n", "Einkauf\r\n\r\n\r\n\r\n"},
        {"eins\nzwei\n", "eins\r\nzwei\r\n\r\n"},
        {"eins\nzwei", "eins\r\nzwei\r\n"},
        {"\n", "\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        Notes n;
        n.screen->noteEdit->setText(c.text);
        n.screen->save();
        EXPECT_EQ(n.File(), c.file);
        // Several rounds, because a rule that added or lost a line end would drift further with
        // each reopening.
        for (int round = 0; round < 3; ++round) {
            n.main->FreeCachedScreens();
            n.Open();
            EXPECT_EQ(n.screen->noteEdit->text(), c.text);
            n.screen->save();
            EXPECT_EQ(n.File(), c.file);
        }
    }
}

TEST(NotesPad, AFailedSaveKeepsTheOldNotesAndTheScreenOpen)
{
    Notes n("alte Notiz\r\n");
    n.screen->noteEdit->setText(QString(4096, QLatin1Char('x')));
    {
        // The limit is lifted at the end of this block, so the second save below can succeed.
        FileSizeLimit full(100); // the disk is full
        n.screen->saveAndClose();
    }
    EXPECT_TRUE(n.app.dialogs->text().startsWith("Fehler beim speicher! ")) << n.app.dialogs->text().toStdString();
    EXPECT_TRUE(n.screen->shown());
    EXPECT_EQ(n.File(), "alte Notiz\r\n");
    // Hidden files are listed as well, so a half-written helper file left beside the notes would
    // be noticed.
    EXPECT_EQ(QDir(n.app.SharedPath({})).entryList({"notiz*"}, QDir::Files | QDir::Hidden), QStringList({"notiz.txt"}));
    n.app.dialogs->Answer(true);
    n.screen->saveAndClose();
    EXPECT_FALSE(n.screen->shown());
    // 4096 characters of one byte each plus CR LF.
    EXPECT_EQ(n.File().size(), 4098);
}

TEST(NotesPad, ClosingWithoutSavingKeepsTheTextUntilAFullLoad)
{
    Notes n("gespeichert\r\n");
    n.screen->noteEdit->setText("geändert");
    n.screen->CloseClick();
    EXPECT_FALSE(n.screen->shown());
    NotesScreen* kept = n.screen;
    n.Open();
    // The same object comes back, and with it the text that was never written to the file.
    EXPECT_EQ(n.screen, kept);
    EXPECT_EQ(n.screen->noteEdit->text(), QString::fromUtf8("geändert"));
    EXPECT_EQ(n.File(), "gespeichert\r\n");
    // A full load frees the screen; the next one reads the file.
    n.main->FreeCachedScreens();
    n.Open();
    EXPECT_EQ(n.screen->noteEdit->text(), "gespeichert");
}

TEST(NotesPad, AFullLoadAndTheAppsEndAskBeforeATextNotSavedIsDropped)
{
    Notes n("gespeichert\r\n");
    const QString question = "Die Notiz ist nicht gespeichert. Trotzdem verwerfen?";
    EXPECT_EQ(n.screen->UnsavedInputQuestion(), "");
    n.screen->noteEdit->setText("geändert");
    n.screen->CloseClick();

    // "Nein" keeps the text: nothing is loaded, the app stays.
    bool loaded = false;
    // The screen is closed by now, but its text still counts as unsaved. The callback stands for
    // the load and may run only after a yes.
    ConfirmFullLoad(n.app.context(), [&loaded] { loaded = true; });
    EXPECT_EQ(n.app.dialogs->text(), question);
    n.app.dialogs->Answer(false);
    EXPECT_FALSE(loaded);
    n.main->closeApp();
    EXPECT_EQ(n.app.dialogs->text(), question);
    n.app.dialogs->Answer(false);
    // A refusal has to stop the app from ending as well as the load.
    EXPECT_EQ(n.app.terminated, 0);
    EXPECT_EQ(n.screen->noteEdit->text(), QString::fromUtf8("geändert"));

    // Once saved there is nothing to ask.
    n.Open();
    EXPECT_TRUE(n.screen->save());
    EXPECT_EQ(n.screen->UnsavedInputQuestion(), "");
    ConfirmFullLoad(n.app.context(), [&loaded] { loaded = true; });
    // The load may ask questions of its own. They are answered with yes until none is left; just
    // the one about the notes must not come up.
    while (n.app.dialogs->pending()) {
        EXPECT_NE(n.app.dialogs->text(), question);
        n.app.dialogs->Answer(true);
    }
    EXPECT_TRUE(loaded);
}
