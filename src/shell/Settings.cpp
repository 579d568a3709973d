/*
 * Turns the settings file into values the screens can use: its path, the FTP account and the list
 * font size. ReadServerAndFontSettings() builds on ReadFtpAccount(), which reads through an
 * IniFile and has the SecretStore reveal the password.
 */
#include "shell/Settings.h"

#include "platform/Platform.h"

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
    // The table starts at index 1, so index 4 reads points[3] and gives 18. Index 0 and a negative
    // or too large index give 12.
    return sizeIndex >= 1 && sizeIndex <= 7 ? points[sizeIndex - 1] : 12;
}

FtpAccount ReadFtpAccount(const IniFile& ini, SecretStore& secrets, const QString& defaultHost, bool defaultDelete)
{
    FtpAccount account;
    account.host = ini.ReadString("FTP", "host", defaultHost);
    account.user = ini.ReadString("FTP", "user", QString());
    account.password = secrets.Reveal(ini.ReadString("FTP", "pass", QString()));
    account.deleteAfterLoad = ini.ReadBool("FTP", "del", defaultDelete);
    return account;
}

ServerAndFontSettings ReadServerAndFontSettings(const Folders& folders, SecretStore& secrets)
{
    const IniFile ini(SettingsFilePath(folders));
    ServerAndFontSettings settings;
    // The delete switch is not part of the result, so the default passed for it has no effect
    // here.
    const FtpAccount account = ReadFtpAccount(ini, secrets, QString(), false);
    settings.host = account.host;
    settings.user = account.user;
    settings.password = account.password;
    settings.points = FontPointsForSizeIndex(ini.ReadInteger("Font", "size", 1));
    return settings;
}
