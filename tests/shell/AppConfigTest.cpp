/*
 * Checks how traminor.conf and the environment become an AppConfig, and which transfer keys and
 * FTP TLS settings are accepted. Load gets a temporary folder with a hand-written file, so the
 * tests cover the raw text as a user would type it; environment variables win over the file and
 * are therefore cleared first. TransferKeyProblem and ReadFtpTls are called directly with tables
 * of input and answer bad input with German texts.
 */
#include "shell/AppConfig.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs with the environment overrides of the transfer key and the map address unset.
struct NoOverrides {
    NoOverrides()
    {
        for (const char* name : names) {
            // An unset variable is kept apart from one set to an empty text, so that the
            // destructor can put back either state.
            saved.append(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
            qunsetenv(name);
        }
    }
    ~NoOverrides()
    {
        // The list was filled in the order of names, so the same index belongs to the same
        // variable; those that were unset stay unset.
        for (qsizetype i = 0; i < saved.size(); ++i) {
            if (saved[i])
                qputenv(names[i], *saved[i]);
        }
    }
    static constexpr const char* names[] = {"TRAMINOR_TRANSFER_KEY", "TRAMINOR_MAP_URL"};
    QList<std::optional<QByteArray>> saved;
};

} // namespace

// A transfer key may hold any printable character; the file must hand it over as written.
TEST(AppConfig, ValuesAreTakenAsWrittenMarksIncluded)
{
    // Must exist before the first Load, or a key set in the caller's environment would hide the
    // one in the file.
    NoOverrides noOverrides;
    const struct {
        const char* name;
        QByteArray file;
        QString transferKey;
        // Rows without a fourth value expect the built-in map address.
        QString mapUrl = AppConfig::Defaults().mapUrl;
    } cases[] = {
        {"quoted with comment and list marks", "[traminor]\ntransfer_key=\"a;b#c,d\"\n", "a;b#c,d"},
        {"unquoted marks", "[traminor]\ntransfer_key=a;b#c,d\n", "a;b#c,d"},
        {"backslash is no escape", "[traminor]\ntransfer_key = \"x\\y\\\\z\" \n", "x\\y\\\\z"},
        {"blanks inside quotes stay", "[traminor]\r\ntransfer_key=\"  a b  \"\r\n", "  a b  "},
        {"blanks around a plain value go", "[traminor]\ntransfer_key =   Vin7Tra   \n", "Vin7Tra"},
        {"quote inside a value", "[traminor]\ntransfer_key=ab\"cd'e\n", "ab\"cd'e"},
        {"names without regard to case, comments, other sections",
         "\xEF\xBB\xBF; Schl\xC3\xBCssel des B\xC3\xBCros\n[andere]\ntransfer_key=falsch\n# Kommentar\n"
         "[TRAMINOR]\nTransfer_Key=Qw7!e9Z\nmap_url=https://karten.example/?a=1,2;b\n",
         "Qw7!e9Z", "https://karten.example/?a=1,2;b"},
        {"no such key", "[traminor]\ndefault_host=ftp.weingut.test\n", AppConfig::Defaults().transferKey},
    };
    for (const auto& c : cases) {
        QTemporaryDir documents;
        QFile file(documents.filePath("traminor.conf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.file);
        // Closing writes out the buffered text; Load opens the file on its own and could otherwise
        // find it empty.
        file.close();
        const AppConfig config = AppConfig::Load(documents.path());
        EXPECT_EQ(config.transferKey, c.transferKey) << c.name;
        EXPECT_EQ(config.mapUrl, c.mapUrl) << c.name;
    }
}

TEST(AppConfig, TransferKeyMustBeSevenPrintableAsciiCharacters)
{
    // The length counts characters, not UTF-8 bytes: Vin7Trä has seven characters but eight bytes,
    // and is turned down for the ä, not for its length. Blanks count as printable, so the key with
    // two blanks at each end and one in the middle is usable.
    const struct {
        QString key;
        QString problem; // empty: usable
    } cases[] = {
        {"Vin7Tra", ""},
        {"a;b#c,d", ""},
        {"  a b  ", ""},
        {"~!\"\\'`}", ""},
        {"", "Kein Übertragungsschlüssel eingestellt (transfer_key in traminor.conf)."},
        {"Vin7", "Der Übertragungsschlüssel muss genau 7 Zeichen lang sein, eingestellt sind 4."},
        {"Vin7Tra8", "Der Übertragungsschlüssel muss genau 7 Zeichen lang sein, eingestellt sind 8."},
        {"Vin7Trä", "Der Übertragungsschlüssel darf nur druckbare ASCII-Zeichen enthalten."},
        {"Vin7\tTr", "Der Übertragungsschlüssel darf nur druckbare ASCII-Zeichen enthalten."},
        {"Vin7Tr€", "Der Übertragungsschlüssel darf nur druckbare ASCII-Zeichen enthalten."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TransferKeyProblem(c.key), c.problem) << c.key.toStdString();
}

// An unknown or unusable TLS setting never lets the login go out in clear text by
// mistake, and always says why.
TEST(AppConfig, FtpTlsModeAndFingerprint)
{
    // 64 hex digits make the 32 bytes of a SHA-256 value.
    const QString hex = QStringLiteral("a1b2c3d4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8f90");
    const QByteArray pinned = QByteArray::fromHex(hex.toLatin1());
    // Has a prefix in the style of the openssl command's output, which ReadFtpTls must skip before
    // it reads the digits.
    const QString openssl = QStringLiteral("sha256 Fingerprint=") + FingerprintText(pinned);
    using Mode = FtpTls::Mode;
    // A note goes with a setting that can still be used, a refusal stops the transfer. The unknown
    // word ja falls to require, the strict side. Under require a damaged fingerprint is refused,
    // whether too short (62 digits are 31 bytes) or not hex (zz); under off, where none is used,
    // it is only noted.
    const struct {
        QString mode, fingerprint;
        Mode expected;
        QByteArray fingerprintTaken;
        QString note, refusal; // a part of each, empty: none
    } cases[] = {
        {"", "", Mode::Try, {}, "", ""},
        {" Try ", "", Mode::Try, {}, "", ""},
        {"REQUIRE", "", Mode::Require, {}, "", ""},
        {"off", "", Mode::Off, {}, "", ""},
        {"ja", "", Mode::Require, {}, "ftp_tls=ja in traminor.conf ist unbekannt", ""},
        {"require", openssl, Mode::Require, pinned, "", ""},
        {"require", hex.toUpper(), Mode::Require, pinned, "", ""},
        {"require", hex.left(62), Mode::Require, {}, "", "ftp_tls_fingerprint in traminor.conf ist kein"},
        {"require", hex.left(62) + "zz", Mode::Require, {}, "", "keine Übertragung"},
        {"try", hex, Mode::Try, {}, "gilt nur mit ftp_tls=require", ""},
        {"off", "12:34", Mode::Off, {}, "ist kein SHA-256-Fingerabdruck", ""},
    };
    for (const auto& c : cases) {
        const FtpTls tls = ReadFtpTls(c.mode, c.fingerprint);
        const std::string name = (c.mode + QStringLiteral(" / ") + c.fingerprint).toStdString();
        EXPECT_EQ(tls.mode, c.expected) << name;
        EXPECT_EQ(tls.fingerprint, c.fingerprintTaken) << name;
        // Every text contains the empty text, so contains alone would also pass with a note that
        // nobody expected; comparing the emptiness catches that.
        EXPECT_EQ(tls.note.isEmpty(), c.note.isEmpty()) << name << ": " << tls.note.toStdString();
        EXPECT_TRUE(tls.note.contains(c.note)) << name;
        EXPECT_EQ(tls.refusal.isEmpty(), c.refusal.isEmpty()) << name << ": " << tls.refusal.toStdString();
        EXPECT_TRUE(tls.refusal.contains(c.refusal)) << name;
    }
    EXPECT_EQ(DescribeFtpTls(ReadFtpTls("require", hex)),
              QStringLiteral("require (nur verschlüsselt; Zertifikat mit SHA-256 ") + FingerprintText(pinned) + ")");
}

TEST(AppConfig, FtpTlsComesFromTheFileAndTheEnvironmentWins)
{
    const QByteArray saved = qgetenv("TRAMINOR_FTP_TLS");
    QTemporaryDir documents;
    QFile file(documents.filePath("traminor.conf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_GT(file.write("[traminor]\nftp_tls=off\n"), 0);
    file.close();
    // Cleared so that the next two loads show the file's off, and try as the default when no
    // folder is given.
    qunsetenv("TRAMINOR_FTP_TLS");
    EXPECT_EQ(AppConfig::Load(documents.path()).ftpTls.mode, FtpTls::Mode::Off);
    EXPECT_EQ(AppConfig::Load(QString()).ftpTls.mode, FtpTls::Mode::Try);
    // The file still says off, so require can only come from the environment.
    qputenv("TRAMINOR_FTP_TLS", "require");
    EXPECT_EQ(AppConfig::Load(documents.path()).ftpTls.mode, FtpTls::Mode::Require);
    saved.isEmpty() ? qunsetenv("TRAMINOR_FTP_TLS") : qputenv("TRAMINOR_FTP_TLS", saved);
}
