#pragma once

#include <QString>

// True when text is a whole number (optional sign, digits, nothing else).
bool ParseWholeNumber(const QString& text, int& value);

// The settings file: sections and keys matched without regard to case, Booleans
// written 1/0, any whole number other than 0 read as true. Every read looks at the
// file as it is now and every write reaches the file at once, so several objects on
// the same file always agree.
//
// A write replaces the whole file atomically (see AtomicFile): a failed write leaves
// the previous file as it was. Each write returns false when its value did not reach
// the disk, and LastError() says why in German; a file that exists but cannot be read
// is never overwritten, so the other settings in it are not lost.
class IniFile {
public:
    explicit IniFile(QString path) : m_path(std::move(path)) {}
    const QString& path() const { return m_path; }

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // A value that is not a whole number gives the default.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

    bool WriteString(const QString& section, const QString& key, const QString& value);
    bool WriteInteger(const QString& section, const QString& key, int value);
    bool WriteBool(const QString& section, const QString& key, bool value);
    // Writes are already on disk when they return; this tells whether every write
    // since the last UpdateFile (or since this object was made) got there, so a
    // screen that saves several keys checks once at the end. LastError() holds the
    // reason of the last failed write.
    bool UpdateFile();
    const QString& LastError() const { return m_lastError; }

private:
    QString m_path;
    QString m_lastError;
    bool m_failedSinceUpdate = false;
};
