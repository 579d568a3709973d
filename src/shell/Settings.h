#pragma once

#include "shell/IniFile.h"

#include <QStringList>

class Folders;
class SecretStore;

inline constexpr const char* SettingsFileName = "TraminorAPP.ini";

QString SettingsFilePath(const Folders& folders);

// The entries of the font-size list; the stored `Font`/`size` is an index into it.
const QStringList& FontSizeItems();
// Point size for a stored `Font`/`size`: 1..7 by the table, anything else 12.
int FontPointsForSizeIndex(int sizeIndex);

// The office program's FTP account. host is "host" or "host:port"; "-" means none.
struct FtpAccount {
    QString host;
    QString user;
    QString password;
    bool deleteAfterLoad = false;
};

// The account as the settings file holds it; each reader passes its own defaults for
// the host and the delete switch, as the readers always differed there.
FtpAccount ReadFtpAccount(const IniFile& ini, SecretStore& secrets, const QString& defaultHost, bool defaultDelete);

struct ServerAndFontSettings {
    QString host;
    QString user;
    QString password;
    int points = 12;
};

// FTP access and list font size as the list screens and the return read them
// (host, user, password default to empty, size to 1).
ServerAndFontSettings ReadServerAndFontSettings(const Folders& folders, SecretStore& secrets);
