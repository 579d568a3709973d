#include "shell/IniFile.h"

#include "platform/SafeFile.h"

// Keys and values are UTF-8 throughout; no wide-character conversion is needed.
#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <string>
#include <vector>

namespace {

void Prepare(CSimpleIniA& ini)
{
    ini.SetUnicode(true);
    ini.SetMultiKey(false);
    ini.SetQuotes(true); // keeps blanks around a value as typed
}

// For reading: a missing or unreadable file reads as empty, so every reader gets its default.
// Read through QFile, not SimpleIni's own reader: that one takes a folder standing at the
// settings path for a file as large as the address space and asks for that much memory.
void LoadIni(CSimpleIniA& ini, const QString& path)
{
    Prepare(ini);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    if (file.error() == QFileDevice::NoError)
        ini.LoadData(bytes.constData(), size_t(bytes.size()));
}

// For writing: the file is read back whole before it is replaced, so a file that is
// there but cannot be read must stop the write, or every other key in it would be lost.
QString LoadIniForWriting(CSimpleIniA& ini, const QString& path)
{
    Prepare(ini);
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Datei %1 kann nicht gelesen werden: %2").arg(path, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("Datei %1 kann nicht gelesen werden: %2").arg(path, file.errorString());
    if (ini.LoadData(bytes.constData(), size_t(bytes.size())) < 0)
        return QStringLiteral("Datei %1 kann nicht gelesen werden").arg(path);
    return {};
}

// Reading strips one pair of double quotes around a value (the pair that keeps outer
// blanks), so a value that itself starts and ends with a quote would lose them: such
// values get a pair of their own before the file is written. Values with outer blanks
// are quoted by SimpleIni itself.
bool KeepQuotesAroundValues(CSimpleIniA& ini)
{
    struct Entry {
        std::string section, key, value;
    };
    std::vector<Entry> quoted;
    CSimpleIniA::TNamesDepend sections;
    ini.GetAllSections(sections);
    for (const auto& section : sections) {
        CSimpleIniA::TNamesDepend keys;
        ini.GetAllKeys(section.pItem, keys);
        for (const auto& key : keys) {
            const std::string value = ini.GetValue(section.pItem, key.pItem, "");
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                quoted.push_back({ section.pItem, key.pItem, '"' + value + '"' });
        }
    }
    for (const Entry& entry : quoted) {
        if (ini.SetValue(entry.section.c_str(), entry.key.c_str(), entry.value.c_str()) < 0)
            return false;
    }
    return true;
}

} // namespace

bool ParseWholeNumber(const QString& text, int& value)
{
    // Strict: an optional sign and digits only. Blanks or letters anywhere make the text
    // something else than a whole number.
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    if (!wholeNumber.match(text).hasMatch())
        return false;
    bool ok = false;
    value = text.toInt(&ok);
    return ok;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    CSimpleIniA ini;
    LoadIni(ini, m_path);
    const char* value = ini.GetValue(section.toUtf8().constData(), key.toUtf8().constData(), nullptr);
    return value ? QString::fromUtf8(value) : defaultValue;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    int value = 0;
    return ParseWholeNumber(ReadString(section, key, QString()), value) ? value : defaultValue;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    const auto fail = [this](const QString& reason) {
        m_lastError = reason;
        m_failedSinceUpdate = true;
        return false;
    };
    CSimpleIniA ini;
    if (const QString problem = LoadIniForWriting(ini, m_path); !problem.isEmpty())
        return fail(problem);
    if (ini.SetValue(section.toUtf8().constData(), key.toUtf8().constData(), value.toUtf8().constData()) < 0)
        return fail(QStringLiteral("Datei %1 kann nicht geschrieben werden: kein Speicher").arg(m_path));
    std::string text;
    if (!KeepQuotesAroundValues(ini) || ini.Save(text, false) < 0)
        return fail(QStringLiteral("Datei %1 kann nicht geschrieben werden: kein Speicher").arg(m_path));
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("Datei %1 kann nicht geschrieben werden: Ordner %2 kann nicht angelegt werden")
                        .arg(m_path, folder));
    QString error;
    if (!WriteFileAtomically(m_path, QByteArray::fromStdString(text), &error))
        return fail(error);
    return true;
}

bool IniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    return WriteString(section, key, QString::number(value));
}

bool IniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::UpdateFile()
{
    const bool ok = !m_failedSinceUpdate;
    m_failedSinceUpdate = false;
    return ok;
}
