#include "shell/IniFile.h"

// Keys and values are UTF-8 throughout; no wide-character conversion is needed.
#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

void LoadIni(CSimpleIniA& ini, const QString& path)
{
    ini.SetUnicode(true);
    ini.SetMultiKey(false);
    ini.SetQuotes(true); // keeps blanks around a value as typed
    ini.LoadFile(QFile::encodeName(path).constData()); // a missing file reads as empty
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

void IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    CSimpleIniA ini;
    LoadIni(ini, m_path);
    ini.SetValue(section.toUtf8().constData(), key.toUtf8().constData(), value.toUtf8().constData());
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    ini.SaveFile(QFile::encodeName(m_path).constData(), false);
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}
