#pragma once

#include "IniFile.h"

#include <QStringList>

class Folders;
class SecretStore;

inline constexpr const char* SettingsFileName = "TraminorAPP.ini";

QString SettingsFilePath(const Folders& folders);

// The entries of the font-size list; the stored `Font`/`size` is an index into it.
const QStringList& FontSizeItems();
// Point size for a stored `Font`/`size`: 1..7 by the table, anything else 12.
int FontPointsForSizeIndex(int sizeIndex);

struct ServerAndFontSettings {
    QString host;
    QString user;
    QString password;
    int points = 12;
};

// FTP access and list font size as the list screens and the return read them
// (host, user, password default to empty, size to 1).
ServerAndFontSettings ReadServerAndFontSettings(const Folders& folders, SecretStore& secrets);
