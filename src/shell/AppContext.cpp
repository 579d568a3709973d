/*
 * Holds the shared state of the app and keeps count of nested long work. Each BusyScope raises the
 * depth when built and lowers it when destroyed; the first one in switches syncAllowed off, and
 * the last one out restores it and schedules the deferred work. The database gets its path through
 * a hook set in the constructor.
 */
#include "shell/AppContext.h"

#include "db/LocalDatabase.h"

#include <QDir>
#include <QTimer>

BusyScope::BusyScope(AppContext& context) : m_context(&context)
{
    m_context->EnterBusy();
}

BusyScope::BusyScope(BusyScope&& other) noexcept : m_context(other.m_context)
{
    // The emptied source skips LeaveBusy in its destructor, so a scope handed out by BeginLongWork
    // lowers the depth once, not twice.
    other.m_context = nullptr;
}

BusyScope::~BusyScope()
{
    if (m_context)
        m_context->LeaveBusy();
}

// The client takes its TLS rule from config, so config must stay declared before ftp in the class.
AppContext::AppContext(Platform& platform, QObject* parent)
    : QObject(parent), platform(platform), config(AppConfig::Load(platform.folders->Documents())),
      ftp(platform.eventPump.get(), config.ftpTls)
{
    // The designed-in default; every connect replaces it with the shared folder's file.
    database.DatabasePath = QStringLiteral("C:\\Users\\Public\\Documents\\DeziziVID.db");
    database.BeforeConnect = [this] { BeforeConnect(); };
}

AppContext::~AppContext() = default;

void AppContext::ReadLogSetting()
{
    writeLog = Settings().ReadBool("FTP", "log", false);
}

void AppContext::BeforeConnect()
{
    // The shared folder may have been set after start; the path is applied anew.
    database.DatabasePath =
        QDir(platform.folders->SharedDocuments()).filePath(QString::fromLatin1(DatabaseFileName));
    database.LockingMode = QStringLiteral("Normal");
}

FtpAccount AppContext::SavedFtpAccount(const QString& defaultHost, bool defaultDelete) const
{
    return ReadFtpAccount(Settings(), *platform.secrets, defaultHost, defaultDelete);
}

void AppContext::ReportSecretProblem()
{
    const QString problem = platform.secrets->TakeProblem();
    if (!problem.isEmpty())
        platform.dialogs->ShowMessage(problem);
}

void AppContext::SetLandscape(bool landscape)
{
    if (m_landscape == landscape)
        return;
    m_landscape = landscape;
    emit landscapeChanged();
}

void AppContext::SetCashRegisterAid(bool on)
{
    cashRegisterAid = on;
    emit cashRegisterAidChanged();
}

std::optional<BusyScope> AppContext::BeginLongWork()
{
    if (busy())
        return std::nullopt;
    return BusyScope(*this);
}

void AppContext::WhenIdle(std::function<void()> work)
{
    if (!busy()) {
        work();
        return;
    }
    m_deferred.append(std::move(work));
}

void AppContext::EnterBusy()
{
    // Only the outermost entry saves syncAllowed; a nested one would save the false set here and
    // leave sync off for good.
    if (m_busyDepth++ == 0) {
        m_savedSyncAllowed = syncAllowed;
        syncAllowed = false;
        emit busyChanged();
    }
}

void AppContext::LeaveBusy()
{
    if (--m_busyDepth > 0)
        return;
    syncAllowed = m_savedSyncAllowed;
    emit busyChanged();
    if (m_deferred.isEmpty())
        return;
    // Deferred events run from the event loop, not from inside the ending work's
    // unwinding, and in the order they arrived.
    QTimer::singleShot(0, this, [this] {
        // The list is emptied before it is walked, because WhenIdle may append to it again: if
        // long work has started meanwhile, the remaining entries are deferred once more, still in
        // order.
        const QList<std::function<void()>> work = std::exchange(m_deferred, {});
        for (const auto& run : work)
            WhenIdle(run);
    });
}
