#pragma once

#include "notes/NoteFile.h"
#include "platform/Controls.h"
#include "platform/Screen.h"

class AppContext;

// The notes pad: one free text kept in notiz.txt in the shared folder, never sent to
// the office program. The file is read once, when the screen is created; the text is
// written back only by the save buttons, in the encoding it was read in. The screen is
// kept, so a text closed without saving is still there when it opens again.
class NotesScreen : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the main screen")
    Q_PROPERTY(Label* titleLabel MEMBER titleLabel CONSTANT)
    Q_PROPERTY(Memo* noteEdit MEMBER noteEdit CONSTANT)
public:
    explicit NotesScreen(AppContext& context, QObject* parent = nullptr);
    ~NotesScreen() override;

    static constexpr const char* FileName = "notiz.txt";

    Label* titleLabel; // heading
    Memo* noteEdit;

    void setUp();
    // Save; true when the notes reached the disk.
    Q_INVOKABLE bool save();
    // Save and close; the screen stays open when saving failed.
    Q_INVOKABLE void saveAndClose();
    // Empties the text; the file keeps its notes until the next save.
    Q_INVOKABLE void clearText() { noteEdit->Clear(); }
    // Leaves without saving.
    Q_INVOKABLE void CloseClick() { Close(); }

    NoteEncoding encoding() const { return m_encoding; }
    // Asked before a full load or the app's end would drop a text not saved.
    QString UnsavedInputQuestion() const override;

private:
    QString FilePath() const;

    AppContext& context;
    // The encoding of the file as read; Windows-1252 when there was none to read.
    NoteEncoding m_encoding = NoteEncoding::Windows1252;
    // The text as read from the file or last written to it.
    QString m_savedText;
};
