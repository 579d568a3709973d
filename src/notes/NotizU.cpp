/*
 * Loads the notes file into a memo when the screen is built and writes it back on request. The
 * encoding found on reading is kept in m_encoding and used for each save.
 */
#include "notes/NotizU.h"

#include "shell/AppContext.h"

#include <QDir>

TNotiz::TNotiz(AppContext& context, QObject* parent)
    : Screen(*context.platform.navigation, QStringLiteral("notes/Notiz.qml"), parent), main(context)
{
    setCaption(QStringLiteral("Notiz"));
    Label2 = new Label(QStringLiteral("Notiz"), this);
    ebesonder = new Memo(this);
    FormCreate();
}

TNotiz::~TNotiz() = default;

QString TNotiz::FilePath() const
{
    return QDir(main.platform.folders->SharedDocuments()).filePath(QString::fromLatin1(FileName));
}

void TNotiz::FormCreate()
{
    // A file that does not exist yet or cannot be read leaves the pad empty.
    if (const std::optional<NoteText> note = ReadNoteFile(FilePath())) {
        ebesonder->setText(note->text);
        m_encoding = note->encoding;
    }
}

bool TNotiz::Button19Click()
{
    QString error;
    // m_encoding is passed by reference: text that does not fit Windows-1252 turns it to UTF-8,
    // and it stays so for later saves.
    if (!WriteNoteFile(FilePath(), ebesonder->text(), m_encoding, &error)) {
        main.platform.dialogs->ShowMessage(QStringLiteral("Fehler beim speicher! ") + error);
        return false;
    }
    return true;
}

void TNotiz::Button3Click()
{
    if (Button19Click())
        Close();
}
