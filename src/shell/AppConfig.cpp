/*
 * Builds the configuration in layers: built-in defaults, then the entries of one section of the
 * file, then environment variables, each layer overriding the one before. The two TLS entries stay
 * raw text until both layers have been applied, and are then turned together into one FtpTls rule.
 * Problems with the TLS entries travel inside that rule as a note or a refusal, while a transfer
 * key is loaded unchecked and judged only when TransferKeyProblem is called.
 */
#include "shell/AppConfig.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace {

// The entries of one section, keys in lower case. Written by hand rather than with an
// INI library: those treat ";", "#", "," or "\" inside a value as comment, list or
// escape, and a transfer key may contain any of them.
QHash<QString, QString> ReadSection(const QString& path, const QString& wanted)
{
    // A file that cannot be opened gives an empty hash, just like a file without the section, so
    // the caller's fallbacks apply.
    QHash<QString, QString> values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return values;
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    bool inSection = false;
    for (const QString& rawLine : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        // Trimming also takes off the carriage return that CR LF line ends leave after the split
        // at LF.
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // Any other header ends the section, and a repeated one opens it again; "[ Traminor ]"
            // matches "traminor" too.
            inSection = line.mid(1, line.size() - 2).trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Drops lines without "=" (index -1) and lines with nothing before it (index 0). Only the
        // first "=" separates, so a value may contain more of them.
        if (!inSection || equals <= 0)
            continue;
        QString value = line.mid(equals + 1).trimmed();
        // The length test keeps a value that is a single quote character from counting as both
        // opening and closing quote.
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        // When a key occurs twice, the later line replaces the earlier one.
        values.insert(line.left(equals).trimmed().toLower(), value);
    }
    return values;
}

// A variable that is set but empty counts as not set, so the environment can replace a value but
// never blank it.
QString Override(const char* variable, const QString& value)
{
    const QByteArray fromEnvironment = qgetenv(variable);
    return fromEnvironment.isEmpty() ? value : QString::fromUtf8(fromEnvironment);
}

} // namespace

AppConfig AppConfig::Defaults()
{
    AppConfig config;
    config.transferKey = QStringLiteral("Vin7Tra");
    config.defaultHost = QStringLiteral("ftp.traminor7.de");
    config.mapUrl = QStringLiteral("https://maps.google.com/maps");
    config.productUrl = QStringLiteral("https://www.traminor7.de/app");
    // Deidesheim, amid the demo winery's customers.
    config.defaultLatitude = QStringLiteral("49,407500");
    config.defaultLongitude = QStringLiteral("8,184400");
    return config;
}

AppConfig AppConfig::Load(const QString& documentsDir)
{
    AppConfig config = Defaults();
    QString tlsMode;
    QString tlsFingerprint;
    // Without a documents folder only the defaults and the environment count; an empty
    // folder name must not pick up a file from the working directory.
    const QString path = documentsDir.isEmpty() ? QString() : QDir(documentsDir).filePath(QString::fromLatin1(FileName));
    if (!path.isEmpty()) {
        // The fallback applies only when the key is absent. An entry with nothing after "=" does
        // replace the default with empty text, unlike an empty environment variable.
        const QHash<QString, QString> file = ReadSection(path, QStringLiteral("traminor"));
        config.transferKey = file.value(QStringLiteral("transfer_key"), config.transferKey);
        config.defaultHost = file.value(QStringLiteral("default_host"), config.defaultHost);
        config.mapUrl = file.value(QStringLiteral("map_url"), config.mapUrl);
        config.productUrl = file.value(QStringLiteral("product_url"), config.productUrl);
        tlsMode = file.value(QStringLiteral("ftp_tls"));
        tlsFingerprint = file.value(QStringLiteral("ftp_tls_fingerprint"));
        config.defaultLatitude = file.value(QStringLiteral("default_latitude"), config.defaultLatitude);
        config.defaultLongitude = file.value(QStringLiteral("default_longitude"), config.defaultLongitude);
    }
    config.transferKey = Override("TRAMINOR_TRANSFER_KEY", config.transferKey);
    config.defaultHost = Override("TRAMINOR_DEFAULT_HOST", config.defaultHost);
    config.mapUrl = Override("TRAMINOR_MAP_URL", config.mapUrl);
    config.productUrl = Override("TRAMINOR_PRODUCT_URL", config.productUrl);
    config.ftpTls = ReadFtpTls(Override("TRAMINOR_FTP_TLS", tlsMode), Override("TRAMINOR_FTP_TLS_FINGERPRINT", tlsFingerprint));
    // Must follow ReadFtpTls, which returns a fresh rule and would discard a path set earlier.
    if (!documentsDir.isEmpty())
        config.ftpTls.knownServersFile = QDir(documentsDir).filePath(QString::fromLatin1(KnownServersFileName));
    config.defaultLatitude = Override("TRAMINOR_DEFAULT_LATITUDE", config.defaultLatitude);
    config.defaultLongitude = Override("TRAMINOR_DEFAULT_LONGITUDE", config.defaultLongitude);
    return config;
}

FtpTls ReadFtpTls(const QString& mode, const QString& fingerprint)
{
    FtpTls tls;
    const QString word = mode.trimmed().toLower();
    if (word.isEmpty() || word == QLatin1String("try")) {
        tls.mode = FtpTls::Mode::Try;
    } else if (word == QLatin1String("require")) {
        tls.mode = FtpTls::Mode::Require;
    } else if (word == QLatin1String("off")) {
        tls.mode = FtpTls::Mode::Off;
    } else {
        // A mistyped mode such as "of" lands here and gets the strictest mode, not the default
        // one.
        tls.mode = FtpTls::Mode::Require;
        tls.note = QStringLiteral("ftp_tls=%1 in traminor.conf ist unbekannt (erlaubt: try, require, off); es gilt "
                                  "require, nur verschlüsselt.")
                       .arg(mode.trimmed());
    }
    // As openssl prints it ("sha256 Fingerprint=AB:CD:…") or as bare hex digits.
    QString digits = fingerprint.mid(fingerprint.lastIndexOf(QLatin1Char('=')) + 1);
    // A fingerprint written as 32 pairs with 31 colons has 95 characters and shrinks to the 64
    // digits tested below.
    digits.remove(QLatin1Char(':')).remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
    const QByteArray bytes = QByteArray::fromHex(digits.toLatin1());
    // fromHex skips characters that are not hex digits, so its result alone proves nothing: "g"
    // followed by 63 digits still gives 32 bytes. Turning the bytes back into text and comparing
    // exposes the skipped character.
    const bool valid = digits.size() == 64 && bytes.size() == 32 && bytes.toHex() == digits.toLower().toLatin1();
    // No fingerprint is not an error; under require the empty field then stands for the system's
    // certificate store.
    if (digits.isEmpty())
        return tls;
    if (!valid) {
        const QString problem = QStringLiteral("ftp_tls_fingerprint in traminor.conf ist kein SHA-256-Fingerabdruck "
                                               "(64 Hexadezimalziffern, z. B. AB:CD:…)");
        // An unknown mode has already become require, so it takes this branch and its note
        // survives beside the refusal. The other branch is reached only with try or off, for which
        // no note has been set yet.
        if (tls.mode == FtpTls::Mode::Require)
            tls.refusal = problem + QStringLiteral(": keine Übertragung.");
        else
            tls.note = problem + QStringLiteral(" und gilt ohnehin nur mit ftp_tls=require.");
        return tls;
    }
    if (tls.mode == FtpTls::Mode::Require)
        tls.fingerprint = bytes;
    else
        tls.note = QStringLiteral("ftp_tls_fingerprint in traminor.conf gilt nur mit ftp_tls=require.");
    return tls;
}

QString DescribeFtpTls(const FtpTls& tls)
{
    switch (tls.mode) {
    case FtpTls::Mode::Try:
        return QStringLiteral("try (verschlüsselt, wo der Server es anbietet; das erste Zertifikat eines Servers wird "
                              "gespeichert und danach verlangt)");
    case FtpTls::Mode::Off:
        return QStringLiteral("off (unverschlüsselt)");
    case FtpTls::Mode::Require:
        break;
    }
    // Only require gets here, because its text depends on whether ReadFtpTls accepted a
    // fingerprint.
    if (!tls.fingerprint.isEmpty())
        return QStringLiteral("require (nur verschlüsselt; Zertifikat mit SHA-256 %1)").arg(FingerprintText(tls.fingerprint));
    return QStringLiteral("require (nur verschlüsselt; Zertifikat vom Zertifikatspeicher des Systems bestätigt)");
}

// Reports the first problem found, in the order empty, wrong characters, wrong length.
QString TransferKeyProblem(const QString& key)
{
    // The key is subtracted byte by byte from the office program's files, so only the
    // office program's own 7 single-byte characters can give back its text.
    constexpr int KeyLength = 7;
    if (key.isEmpty())
        return QStringLiteral("Kein Übertragungsschlüssel eingestellt (transfer_key in traminor.conf).");
    for (const QChar c : key) {
        // The range runs from the blank to "~"; a letter such as "ü" (U+00FC) lies outside it.
        // Once this loop has passed, each character is one byte, so the size compared below is
        // also the length in bytes.
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return QStringLiteral("Der Übertragungsschlüssel darf nur druckbare ASCII-Zeichen enthalten.");
    }
    if (key.size() != KeyLength)
        return QStringLiteral("Der Übertragungsschlüssel muss genau %1 Zeichen lang sein, eingestellt sind %2.")
            .arg(KeyLength)
            .arg(key.size());
    return {};
}
