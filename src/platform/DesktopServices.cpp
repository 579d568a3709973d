#include "platform/DesktopServices.h"

#include "platform/DialogQueue.h"
#include "platform/PositionSensor.h"
#include "platform/SafeFile.h"
#include "platform/ScreenStack.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <sodium.h>

#include <stdexcept>

namespace {

QString FromEnvironmentOr(const QString& given, const char* variable, QStandardPaths::StandardLocation location,
                          const QString& subfolder = {})
{
    QString folder = given;
    if (folder.isEmpty())
        folder = QString::fromLocal8Bit(qgetenv(variable));
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(location);
        if (!subfolder.isEmpty())
            folder = QDir(folder).filePath(subfolder);
    }
    QDir().mkpath(folder);
    return QDir(folder).absolutePath();
}

const QString ProtectedPrefix = QStringLiteral("sb1:");

} // namespace

StandardFolders::StandardFolders(const QString& documents, const QString& shared)
{
    m_documents = FromEnvironmentOr(documents, "TRAMINOR_DOCUMENTS_DIR", QStandardPaths::DocumentsLocation);
    // Desktops have no all-users documents folder that every user may write; the shared
    // data live in the app's data folder there.
    m_shared = FromEnvironmentOr(shared, "TRAMINOR_SHARED_DIR", QStandardPaths::GenericDataLocation,
                                 QStringLiteral("TRAMINOR7"));
    m_config = FromEnvironmentOr({}, "TRAMINOR_CONFIG_DIR", QStandardPaths::GenericConfigLocation,
                                 QStringLiteral("traminor-app"));
}

namespace {

// The app writes calls and texts as "tel://" or "sms://" and the number as stored.
// Read as a URL, that number would be a host: digits 0-7 make an IPv4 address of it
// (06214250660 becomes 50.49.81.176) and a blank makes it invalid. The dialer gets
// the number as the path of "tel:" instead, without the blanks, slashes and other
// separators people write into numbers, and with a leading + kept.
QUrl PhoneUrl(const QString& scheme, QString number)
{
    // "+49 (0)621 …": the trunk zero in brackets is not dialled from abroad.
    if (number.startsWith(QLatin1Char('+')))
        number.remove(QStringLiteral("(0)"));
    static const QString separators = QStringLiteral(" /-.()\t");
    QString dialled;
    for (const QChar ch : number) {
        if (!separators.contains(ch))
            dialled.append(ch);
    }
    QUrl url;
    url.setScheme(scheme);
    url.setPath(dialled);
    return url;
}

QUrl AddressUrl(const QString& address)
{
    for (const QString& scheme : {QStringLiteral("tel"), QStringLiteral("sms")}) {
        for (const QString& prefix : {scheme + QStringLiteral("://"), scheme + QLatin1Char(':')}) {
            if (address.startsWith(prefix, Qt::CaseInsensitive))
                return PhoneUrl(scheme, address.mid(prefix.size()));
        }
    }
    // Mail and web addresses are passed unescaped, e.g. a route with blanks in the
    // destination; the tolerant parse encodes them.
    return QUrl(address, QUrl::TolerantMode);
}

} // namespace

void DesktopShell::Open(const QString& addressOrProgram, ShowMode mode)
{
    if (mode == ShowMode::NoActivate) {
        QProcess::startDetached(addressOrProgram, {});
        return;
    }
    QDesktopServices::openUrl(AddressUrl(addressOrProgram));
}

void QtEventPump::ProcessMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool DBusNotifications::Supported() const
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface()
        && bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.Notifications"));
}

void DBusNotifications::Schedule(const QString& name, const QString& alertText, const QDateTime& fireDate)
{
    const qint64 delay = std::max<qint64>(0, QDateTime::currentDateTime().msecsTo(fireDate));
    QTimer::singleShot(delay, [name, alertText] {
        QDBusInterface notify(QStringLiteral("org.freedesktop.Notifications"),
                              QStringLiteral("/org/freedesktop/Notifications"),
                              QStringLiteral("org.freedesktop.Notifications"), QDBusConnection::sessionBus());
        notify.call(QStringLiteral("Notify"), QStringLiteral("TRAMINOR7 APP"), 0u, QString(), name, alertText,
                    QStringList(), QVariantMap(), -1);
    });
}

const QString SodiumSecretStore::UnreadablePassword =
    QStringLiteral("Das gespeicherte FTP-Passwort kann nicht gelesen werden. Bitte neu eingeben.");

SodiumSecretStore::SodiumSecretStore(const QString& configDir)
    : m_keyFile(QDir(configDir).filePath(QStringLiteral("secret.key")))
{
    if (sodium_init() < 0)
        qFatal("libsodium could not be initialised");
}

// True when the key file holds a usable key. A missing, unreadable or wrong-sized file
// leaves no key; it is replaced only when a new password needs protecting.
bool SodiumSecretStore::LoadKey()
{
    if (!m_key.isEmpty())
        return true;
    QFile file(m_keyFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray key = file.read(crypto_secretbox_KEYBYTES + 1);
    if (key.size() != crypto_secretbox_KEYBYTES)
        return false;
    m_key = key;
    return true;
}

void SodiumSecretStore::NoteUnreadable()
{
    if (!m_told)
        m_problem = UnreadablePassword;
}

QString SodiumSecretStore::TakeProblem()
{
    const QString problem = m_problem;
    if (!problem.isEmpty())
        m_told = true;
    m_problem.clear();
    return problem;
}

QString SodiumSecretStore::Protect(const QString& password)
{
    if (password.isEmpty())
        return {};
    if (!LoadKey()) {
        QByteArray key(crypto_secretbox_KEYBYTES, '\0');
        crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(key.data()));
        QString error;
        const QString folder = QFileInfo(m_keyFile).absolutePath();
        if (!QDir().mkpath(folder))
            error = QStringLiteral("Ordner %1 kann nicht angelegt werden").arg(folder);
        // A password protected with a key that did not reach the disk could never be
        // revealed again, so a key that cannot be saved is an error, not a fallback.
        if (!error.isEmpty() || !WriteFileAtomically(m_keyFile, key, &error))
            throw std::runtime_error(
                (QStringLiteral("Schlüssel für das FTP-Passwort nicht gespeichert: ") + error).toStdString());
        m_key = key;
        // A new key makes earlier protected values unreadable for good; the password
        // now typed replaces them, and a later failure is news again.
        m_told = false;
        m_problem.clear();
    }
    const QByteArray plain = password.toUtf8();
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.data()),
                          plain.size(), nonce, reinterpret_cast<const unsigned char*>(m_key.constData()));
    return ProtectedPrefix + QString::fromLatin1(box.toBase64());
}

QString SodiumSecretStore::Reveal(const QString& stored)
{
    // Anything that is not our protected form was written by an older installation
    // that kept the password as plain text.
    if (!stored.startsWith(ProtectedPrefix))
        return stored;
    const QByteArray box = QByteArray::fromBase64(stored.mid(ProtectedPrefix.size()).toLatin1());
    const int overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (box.size() < overhead || !LoadKey()) {
        NoteUnreadable();
        return {};
    }
    QByteArray plain(box.size() - overhead, '\0');
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   box.size() - crypto_secretbox_NONCEBYTES, nonce,
                                   reinterpret_cast<const unsigned char*>(m_key.constData()))
        != 0) {
        NoteUnreadable(); // protected for another user or with a key since replaced
        return {};
    }
    return QString::fromUtf8(plain);
}

QString SodiumSecretStore::ProtectChanged(const QString& stored, const QString& password)
{
    // An unchanged password keeps its protected value; an unreadable one is kept while
    // the field shows nothing new. A plain value of an older file gets protected.
    if (stored.startsWith(ProtectedPrefix) && password == Reveal(stored))
        return stored;
    return Protect(password);
}

void ConnectLifecycleEvents(AppEvents& events)
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    QObject::connect(app, &QGuiApplication::applicationStateChanged, &events, [&events](Qt::ApplicationState state) {
        switch (state) {
        case Qt::ApplicationActive:
            events.Raise(ApplicationEvent::BecameActive);
            break;
        case Qt::ApplicationInactive:
            events.Raise(ApplicationEvent::WillBecomeInactive);
            break;
        case Qt::ApplicationHidden:
        case Qt::ApplicationSuspended:
            events.Raise(ApplicationEvent::EnteredBackground);
            break;
        }
    });
    QObject::connect(app, &QCoreApplication::aboutToQuit, &events,
                     [&events] { events.Raise(ApplicationEvent::WillTerminate); });
}

Platform CreateDesktopPlatform(const QString& documents, const QString& shared)
{
    Platform platform;
    platform.dialogs = std::make_unique<DialogQueue>();
    platform.navigation = std::make_unique<ScreenStack>();
    auto folders = std::make_unique<StandardFolders>(documents, shared);
    platform.secrets = std::make_unique<SodiumSecretStore>(folders->UserConfig());
    platform.folders = std::move(folders);
    platform.shell = std::make_unique<DesktopShell>();
    platform.touchKeyboard = CreateTouchKeyboard(*platform.shell);
    platform.notifications = std::make_unique<DBusNotifications>();
    platform.phoneDialer = CreatePhoneDialer();
    platform.appEvents = std::make_unique<AppEvents>();
    ConnectLifecycleEvents(*platform.appEvents);
    platform.locationSensor = std::make_unique<QtLocationSensor>();
    platform.clock = std::make_unique<SystemClock>();
    platform.eventPump = std::make_unique<QtEventPump>();
    platform.terminate = [] { QCoreApplication::quit(); };
    return platform;
}
