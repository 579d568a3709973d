#include "platform/ModemManagerDialer.h"

#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace
{

const QString Service = QStringLiteral("org.freedesktop.ModemManager1");
const QString VoiceInterface = QStringLiteral("org.freedesktop.ModemManager1.Modem.Voice");
const QString CallInterface = QStringLiteral("org.freedesktop.ModemManager1.Call");
// MMCallDirection
constexpr int IncomingDirection = 1;

} // namespace

ModemManagerDialer::ModemManagerDialer(const QDBusConnection& bus, QObject* parent)
    : PhoneDialer(parent)
    , m_bus(bus)
{
    // Any modem's voice interface: the path names the modem, which may come and go.
    m_listening = m_bus.isConnected()
        && m_bus.connect(
            Service, QString(), VoiceInterface, QStringLiteral("CallAdded"), this, SLOT(CallAdded(QDBusMessage)));
}

void ModemManagerDialer::CallAdded(const QDBusMessage& signal)
{
    const QDBusObjectPath call = signal.arguments().value(0).value<QDBusObjectPath>();
    if (call.path().isEmpty())
        return;
    QDBusMessage properties = QDBusMessage::createMethodCall(
        Service, call.path(), QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
    properties << CallInterface;
    // Asked without waiting: the interface goes on while ModemManager answers.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(properties), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<QVariantMap> reply = *finished;
        // A call that ended before its properties could be read has nobody to announce.
        if (reply.isError())
            return;
        const QVariantMap values = reply.value();
        if (values.value(QStringLiteral("Direction")).toInt() != IncomingDirection)
            return;
        emit CallStateChanged(values.value(QStringLiteral("Number")).toString(), CallState::Incoming);
    });
}
