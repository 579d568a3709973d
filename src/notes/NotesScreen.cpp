/*
 * Connects the notes pad to its file: the constructor builds the controls and loads the text
 * through setUp, and save writes it back. m_savedText follows each successful load or save, and
 * comparing it with the field tells whether input is unsaved.
 */
#include "notes/NotesScreen.h"

#include "shell/AppContext.h"

#include <QDir>

NotesScreen::NotesScreen(AppContext& context, QObject* parent)
    : Screen(*context.platform.navigation, QStringLiteral("notes/NotesView.qml"), parent), context(context)
{
    setCaption(QStringLiteral("Notiz"));
    titleLabel = new Label(QStringLiteral("Notiz"), this);
    noteEdit = new Memo(this);
    setUp();
}

NotesScreen::~NotesScreen() = default;

QString NotesScreen::FilePath() const
{
    return QDir(context.platform.folders->SharedDocuments()).filePath(QString::fromLatin1(FileName));
}

void NotesScreen::setUp()
{
    // A file that does not exist yet or cannot be read leaves the pad empty.
    if (const std::optional<NoteText> note = ReadNoteFile(FilePath())) {
        noteEdit->setText(note->text);
        m_encoding = note->encoding;
    }
    // Taken from the field and not from the file, so both sides of the later comparison come from
    // noteEdit.
    m_savedText = noteEdit->text();
}

bool NotesScreen::save()
{
    QString error;
    // WriteNoteFile may switch m_encoding to UTF-8; later saves then stay with UTF-8.
    if (!WriteNoteFile(FilePath(), noteEdit->text(), m_encoding, &error)) {
        context.platform.dialogs->ShowMessage(QStringLiteral("Fehler beim speicher! ") + error);
        return false;
    }
    m_savedText = noteEdit->text();
    return true;
}

QString NotesScreen::UnsavedInputQuestion() const
{
    return noteEdit->text() != m_savedText ? QStringLiteral("Die Notiz ist nicht gespeichert. Trotzdem verwerfen?")
                                           : QString();
}

void NotesScreen::saveAndClose()
{
    if (save())
        Close();
}
