#pragma once

#include <QString>

// Configuration values that the settings file does not hold. They are read from
// `traminor.conf` beside the settings file (documents folder); every value can be
// overridden by an environment variable, which tests and the demo use.
//
//   [traminor]
//   transfer_key=...   TRAMINOR_TRANSFER_KEY   7 printable characters, the office program's key
//   default_host=...   TRAMINOR_DEFAULT_HOST   FTP host shown when the settings file has none
//   map_url=...        TRAMINOR_MAP_URL        route planner; "?daddr=..." is appended
//   product_url=...    TRAMINOR_PRODUCT_URL    product web page ("Nach Updates suchen")
struct AppConfig {
    QString transferKey;
    QString defaultHost;
    QString mapUrl;
    QString productUrl;

    static constexpr const char* FileName = "traminor.conf";

    // Reads `traminor.conf` in documentsDir (a missing file gives the defaults) and
    // applies the environment overrides.
    static AppConfig Load(const QString& documentsDir);
    static AppConfig Defaults();
};
