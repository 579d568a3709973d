#include "Settings.h"

#include "Platform.h"

#include <QDir>

QString SettingsFilePath(const Folders& folders)
{
    return QDir(folders.Documents()).filePath(QString::fromLatin1(SettingsFileName));
}

const QStringList& FontSizeItems()
{
    static const QStringList items{"11", "12", "14", "16", "18", "20", "24", "28"};
    return items;
}

int FontPointsForSizeIndex(int sizeIndex)
{
    static const int points[] = {12, 14, 16, 18, 20, 24, 28};
    return sizeIndex >= 1 && sizeIndex <= 7 ? points[sizeIndex - 1] : 12;
}

ServerAndFontSettings ReadServerAndFontSettings(const Folders& folders, SecretStore& secrets)
{
    const IniFile ini(SettingsFilePath(folders));
    ServerAndFontSettings settings;
    settings.host = ini.ReadString("FTP", "host", QString());
    settings.user = ini.ReadString("FTP", "user", QString());
    settings.password = secrets.Reveal(ini.ReadString("FTP", "pass", QString()));
    settings.points = FontPointsForSizeIndex(ini.ReadInteger("Font", "size", 1));
    return settings;
}
