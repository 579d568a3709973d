#pragma once

#include <QString>

// True when text is a whole number (optional sign, digits, nothing else).
bool ParseWholeNumber(const QString& text, int& value);

// The settings file: sections and keys matched without regard to case, Booleans
// written 1/0, any whole number other than 0 read as true. Every read looks at the
// file as it is now and every write reaches the file at once, so several objects on
// the same file always agree.
class IniFile {
public:
    explicit IniFile(QString path) : m_path(std::move(path)) {}
    const QString& path() const { return m_path; }

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // A value that is not a whole number gives the default.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    // Writes are already on disk; kept for the callers that flush after saving.
    void UpdateFile() {}

private:
    QString m_path;
};
