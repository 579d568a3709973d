#pragma once

#include <QString>

#include <optional>

// The encodings notiz.txt is read and written in. A byte-order mark names UTF-8 or
// UTF-16; a file without one is Windows-1252, the single-byte code page of the
// office program's Windows machines.
enum class NoteEncoding { Windows1252, Utf8, Utf16LE, Utf16BE };

struct NoteText {
    QString text;                                    // lines joined by "\n"
    NoteEncoding encoding = NoteEncoding::Windows1252;
};

// The file's text, its lines joined by "\n" (CR LF, lone CR and lone LF end a line; the
// break after the last line is no line of its own), with the encoding it was read in.
// Nothing when it cannot be read (it does not exist yet, for one).
std::optional<NoteText> ReadNoteFile(const QString& path);

// Replaces the file with the text, each line followed by CR LF, in `encoding` with its
// byte-order mark (Windows-1252 has none). A text that Windows-1252 cannot hold (emoji,
// Polish letters) is written as UTF-8 with a mark instead, and `encoding` says so
// afterwards, so no character turns into "?". The file is written whole to a temporary
// name and renamed over the old one: when anything fails, the old notes stay as they
// were and `error` says why (German).
bool WriteNoteFile(const QString& path, const QString& text, NoteEncoding& encoding, QString* error);
