#pragma once

#include "notes/NoteFile.h"
#include "platform/Controls.h"
#include "platform/Screen.h"

class AppContext;

// The notes pad: one free text kept in notiz.txt in the shared folder, never sent to
// the office program. The file is read once, when the screen is created; the text is
// written back only by the save buttons, in the encoding it was read in. The screen is
// kept, so a text closed without saving is still there when it opens again.
class TNotiz : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the main screen")
    Q_PROPERTY(Label* Label2 MEMBER Label2 CONSTANT)
    Q_PROPERTY(Memo* ebesonder MEMBER ebesonder CONSTANT)
public:
    explicit TNotiz(AppContext& context, QObject* parent = nullptr);
    ~TNotiz() override;

    static constexpr const char* FileName = "notiz.txt";

    Label* Label2; // heading
    Memo* ebesonder;

    void FormCreate();
    // Save; true when the notes reached the disk.
    Q_INVOKABLE bool Button19Click();
    // Save and close; the screen stays open when saving failed.
    Q_INVOKABLE void Button3Click();
    // Empties the text; the file keeps its notes until the next save.
    Q_INVOKABLE void Button1Click() { ebesonder->Clear(); }
    // Leaves without saving.
    Q_INVOKABLE void CloseClick() { Close(); }

    NoteEncoding encoding() const { return m_encoding; }

private:
    QString FilePath() const;

    AppContext& main;
    // The encoding of the file as read; Windows-1252 when there was none to read.
    NoteEncoding m_encoding = NoteEncoding::Windows1252;
};
