#pragma once

#include <QByteArray>
#include <QString>

// A file the app writes whole (settings, key file, a downloaded transfer file) either
// appears complete under its name or not at all. The bytes go to a temporary file in
// the target's own folder, created readable and writable by its owner only (POSIX;
// Windows keeps the folder's default), every write and the final flush to disk are
// checked, and only then is the temporary file renamed over the target. The rename
// replaces whatever entry has the target's name: a symbolic link planted there is
// replaced, never followed, and a reader never sees half a file.
//
// Errors are texts for the user (German, with the system's reason), so a caller can
// show "Fehler beim speicher! " + Error().
class AtomicFile {
public:
    enum class Durability {
        // Flushed to the disk before it takes its name: it survives a power cut.
        Disk,
        // Handed to the system only: for a copy whose original is kept elsewhere until
        // this one has been used, such as a download whose server copy is deleted only
        // once it is loaded. Every write and the close are still checked; after a power
        // cut the file may be short, and is fetched again. Forcing tens of megabytes to
        // the disk would hold the screen for nothing. (Windows flushes either way.)
        Cache,
    };
    explicit AtomicFile(QString path, Durability durability = Durability::Disk);
    // An uncommitted temporary file is removed; the target stays as it was.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file. The target's folder must exist.
    bool Open();
    bool Write(const char* data, qint64 size);
    bool Write(const QByteArray& bytes) { return Write(bytes.constData(), bytes.size()); }
    // Flushes the bytes to disk and renames the temporary file over the target.
    bool Commit();
    // Gives up: removes the temporary file, leaves the target alone.
    void Discard();

    const QString& Path() const { return m_path; }
    const QString& Error() const { return m_error; }

private:
    bool Fail(const QString& reason);
    bool NotOpen();

    QString m_path;
    [[maybe_unused]] Durability m_durability;
    QString m_error;
    // POSIX: the temporary file; Windows: a QSaveFile, which does the same job there.
    [[maybe_unused]] QString m_tempPath;
    [[maybe_unused]] int m_fd = -1;
    static constexpr qint64 SyncEveryBytes = 4 << 20;
    [[maybe_unused]] qint64 m_unsynced = 0;
    [[maybe_unused]] void* m_saveFile = nullptr;
};

// Writes bytes as the whole new content of path (see AtomicFile). On failure the old
// file is left untouched, and error (when given) says why.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Puts an empty file readable only by its owner at path, replacing whatever is there
// (a symbolic link included), for files that are filled by appending later.
bool CreateEmptyPrivateFile(const QString& path, QString* error = nullptr);
