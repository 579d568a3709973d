#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <QSaveFile>
#else
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

#ifndef Q_OS_WIN
QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Makes the rename itself survive a power cut. Not every file system can sync a
// folder; the file's own bytes are already on disk then, so this is not an error.
void SyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
#endif

} // namespace

AtomicFile::AtomicFile(QString path, Durability durability) : m_path(std::move(path)), m_durability(durability) {}

AtomicFile::~AtomicFile()
{
    Discard();
}

// After a failure the first reason stays; later calls only say no.
bool AtomicFile::NotOpen()
{
    return m_error.isEmpty() ? Fail(QStringLiteral("nicht geöffnet")) : false;
}

bool AtomicFile::Fail(const QString& reason)
{
    m_error = QStringLiteral("Datei %1 kann nicht geschrieben werden: %2").arg(m_path, reason);
    Discard();
    return false;
}

#ifdef Q_OS_WIN

bool AtomicFile::Open()
{
    Discard();
    m_error.clear();
    auto* file = new QSaveFile(m_path);
    m_saveFile = file;
    if (!file->open(QIODevice::WriteOnly))
        return Fail(file->errorString());
    return true;
}

bool AtomicFile::Write(const char* data, qint64 size)
{
    auto* file = static_cast<QSaveFile*>(m_saveFile);
    if (!file)
        return NotOpen();
    if (file->write(data, size) != size)
        return Fail(file->errorString());
    return true;
}

bool AtomicFile::Commit()
{
    auto* file = static_cast<QSaveFile*>(m_saveFile);
    if (!file)
        return NotOpen();
    if (!file->commit())
        return Fail(file->errorString());
    delete file;
    m_saveFile = nullptr;
    return true;
}

void AtomicFile::Discard()
{
    if (auto* file = static_cast<QSaveFile*>(m_saveFile)) {
        file->cancelWriting();
        delete file; // an uncommitted QSaveFile removes its temporary file
        m_saveFile = nullptr;
    }
}

#else

bool AtomicFile::Open()
{
    Discard();
    m_error.clear();
    const QFileInfo target(m_path);
    // Hidden, and in the target's own folder: a rename across file systems would be a copy.
    QByteArray pattern =
        QFile::encodeName(QDir(target.absolutePath()).filePath(QLatin1Char('.') + target.fileName() + QStringLiteral(".XXXXXX")));
    // mkstemp creates the file with mode 0600 and O_EXCL, so no other user can open it
    // between its creation and the first byte, and nothing planted under the name is used.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return Fail(SystemReason(errno));
    m_fd = fd;
    m_unsynced = 0;
    m_tempPath = QFile::decodeName(pattern);
    return true;
}

bool AtomicFile::Write(const char* data, qint64 size)
{
    if (m_fd < 0)
        return NotOpen();
    while (size > 0) {
        const ssize_t written = ::write(m_fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return Fail(SystemReason(errno));
        }
        data += written;
        size -= written;
        m_unsynced += written;
    }
    // A large file is put on the disk a piece at a time as it is written: the final
    // flush then waits for the last piece only, not for all of it at once, which would
    // hold the screen for as long as the disk needs for the whole file.
    if (m_durability == Durability::Disk && m_unsynced >= SyncEveryBytes) {
        m_unsynced = 0;
        if (::fdatasync(m_fd) != 0)
            return Fail(SystemReason(errno));
    }
    return true;
}

bool AtomicFile::Commit()
{
    if (m_fd < 0)
        return NotOpen();
    // fsync reports write errors that the kernel only met while flushing (full disk
    // on a network or delayed-allocation file system); close can report them too.
    if (m_durability == Durability::Disk && ::fsync(m_fd) != 0)
        return Fail(SystemReason(errno));
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        return Fail(SystemReason(errno));
    if (::rename(QFile::encodeName(m_tempPath).constData(), QFile::encodeName(m_path).constData()) != 0)
        return Fail(SystemReason(errno));
    m_tempPath.clear();
    if (m_durability == Durability::Disk)
        SyncFolder(QFileInfo(m_path).absolutePath());
    return true;
}

void AtomicFile::Discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.isEmpty()) {
        ::unlink(QFile::encodeName(m_tempPath).constData());
        m_tempPath.clear();
    }
}

#endif

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    AtomicFile file(path);
    const bool ok = file.Open() && file.Write(bytes) && file.Commit();
    if (!ok && error)
        *error = file.Error();
    return ok;
}

bool CreateEmptyPrivateFile(const QString& path, QString* error)
{
    return WriteFileAtomically(path, QByteArray(), error);
}
