/*
 * Maps FTP servers to the SHA-256 of their certificates in a small text file. No entries stay in
 * memory: a lookup reads the file anew, and a change reads it, edits the list and writes the whole
 * list back. Hosts pass through Key first, so lookups and changes agree on the spelling.
 */
#include "platform/KnownServers.h"

#include "platform/SafeFile.h"

#include <QFile>
#include <QList>
#include <QPair>

namespace
{

using Entries = QList<QPair<QString, QByteArray>>;

Entries ReadEntries(const QString& path)
{
    Entries entries;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return entries;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        // A blank line yields one empty word and is skipped here.
        if (words.size() != 2)
            continue;
        const QByteArray fingerprint = QByteArray::fromHex(words[1]);
        // fromHex passes over characters that are not hex digits, so the length decides: 64 digits
        // give the 32 bytes.
        if (fingerprint.size() == 32)
            entries.append({ QString::fromUtf8(words[0]), fingerprint });
    }
    return entries;
}

bool WriteEntries(const QString& path, const Entries& entries, QString* problem)
{
    if (path.isEmpty()) {
        if (problem)
            *problem = QStringLiteral("kein Ordner für die Zertifikate");
        return false;
    }
    QByteArray bytes;
    for (const auto& [key, fingerprint] : entries)
        bytes += key.toUtf8() + ' ' + fingerprint.toHex() + '\n';
    return WriteFileAtomically(path, bytes, problem);
}

} // namespace

QString KnownServers::Key(const QString& host)
{
    // "FTP.Local" becomes "ftp.local:21", while "ftp.local:2121" stays as it is.
    QString key = host.trimmed().toLower();
    const int colon = int(key.lastIndexOf(QLatin1Char(':')));
    bool numeric = false;
    if (colon > 0)
        key.mid(colon + 1).toInt(&numeric);
    return numeric ? key : key + QStringLiteral(":21");
}

QByteArray KnownServers::Fingerprint(const QString& host) const
{
    const QString key = Key(host);
    for (const auto& [known, fingerprint] : ReadEntries(m_path)) {
        if (known == key)
            return fingerprint;
    }
    return {};
}

bool KnownServers::Remember(const QString& host, const QByteArray& fingerprint, QString* problem) const
{
    const QString key = Key(host);
    Entries entries = ReadEntries(m_path);
    // Fingerprint returns the first match, so an old entry left in front would hide the new one.
    entries.removeIf([&key](const auto& entry) { return entry.first == key; });
    entries.append({ key, fingerprint });
    return WriteEntries(m_path, entries, problem);
}

bool KnownServers::Forget(const QString& host, QString* problem) const
{
    const QString key = Key(host);
    Entries entries = ReadEntries(m_path);
    // Nothing to forget counts as success and leaves the file untouched.
    if (entries.removeIf([&key](const auto& entry) { return entry.first == key; }) == 0)
        return true;
    return WriteEntries(m_path, entries, problem);
}
