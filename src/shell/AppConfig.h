#pragma once

#include "platform/FtpClient.h"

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
//   ftp_tls=...        TRAMINOR_FTP_TLS        try (default), require or off
//   ftp_tls_fingerprint=...  TRAMINOR_FTP_TLS_FINGERPRINT  SHA-256 of the office server's
//                      certificate, accepted under require instead of the system's store
//   default_latitude=...   TRAMINOR_DEFAULT_LATITUDE    centre of the radius search, degrees
//   default_longitude=...  TRAMINOR_DEFAULT_LONGITUDE   (decimal comma or point)
//
// The file is UTF-8. Section and key names match without regard to case; lines that
// begin with ";" or "#" are comments. A value is the text after "=" without the blanks
// around it, taken as it is: ";", "#", "," and "\" are part of it, nothing is an
// escape. A value in double quotes is the text between them, blanks included, so
// transfer_key="a;b#c,d" gives a;b#c,d.
struct AppConfig {
    QString transferKey;
    QString defaultHost;
    QString mapUrl;
    QString productUrl;
    // The rule every FTP client of the app follows.
    FtpTls ftpTls;
    // As written; the radius search reads them as numbers and falls back to its own
    // default centre when they are none.
    QString defaultLatitude;
    QString defaultLongitude;

    static constexpr const char* FileName = "traminor.conf";

    // Reads `traminor.conf` in documentsDir (a missing file gives the defaults) and
    // applies the environment overrides.
    static AppConfig Load(const QString& documentsDir);
    static AppConfig Defaults();
};

// ftp_tls and ftp_tls_fingerprint as written. An unknown mode means require (nothing
// leaves unencrypted by a typing error); a fingerprint that is not 64 hex digits stops
// every transfer under require. Either way the note or refusal says why, in German.
FtpTls ReadFtpTls(const QString& mode, const QString& fingerprint);

// Beside the settings: the certificates of the FTP servers met under ftp_tls=try.
inline constexpr const char* KnownServersFileName = "TraminorAPPZertifikate.txt";
// The configured rule in one German line, e.g. for traminor-cli status.
QString DescribeFtpTls(const FtpTls& tls);

// Why a transfer key cannot unscramble the office program's files (empty when it can):
// it must be exactly 7 printable ASCII characters. A German sentence for the status
// list, so a full load can refuse to start with a wrong key instead of loading junk.
QString TransferKeyProblem(const QString& key);
