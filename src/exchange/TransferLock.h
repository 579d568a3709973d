#pragma once

#include <QLockFile>
#include <QString>

// One transfer (load, return, sync pass) per shared folder at a time, across processes:
// the app and the command-line tool, or two of either, would otherwise write the same
// files and tables at once. A lock left by a process that died is taken over.
class TransferLock {
public:
    explicit TransferLock(const QString& sharedDir);
    bool Acquired() const { return m_acquired; }
    // The status line for a transfer that could not start.
    QString Problem() const;

    static constexpr const char* FileName = "traminor-transfer.lock";

private:
    QLockFile m_lock;
    bool m_acquired = false;
};
