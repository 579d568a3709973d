/*
 * Plays the voice part of ModemManager on a bus the caller names. Everything that touches the
 * exported objects is sent to one worker thread with blocking calls, so the constructor, AddCall
 * and the destructor return only when the bus work is done.
 */
#include "ModemManagerStandIn.h"

namespace
{

const QString ConnectionName = QStringLiteral("modemmanager-stand-in");
const QString ModemPath = QStringLiteral("/org/freedesktop/ModemManager1/Modem/0");

} // namespace

ModemManagerStandIn::ModemManagerStandIn(const QString& busAddress)
    : m_bus(QDBusConnection::connectToBus(busAddress, ConnectionName))
{
    // The signal relay finds the argument's type by its name.
    qRegisterMetaType<QDBusObjectPath>();
    // Must run before the first blocking call, which waits for this thread's event loop to answer.
    m_thread.start();
    m_voice = new StandInVoice;
    m_voice->moveToThread(&m_thread);
    // Objects are put on the bus from the thread they live in: QtDBus hangs its signal
    // relay on the object itself.
    QMetaObject::invokeMethod(
        m_voice,
        [this] {
            // The service name is claimed last, so a client that sees it finds the modem already
            // there.
            m_started = m_bus.isConnected()
                && m_bus.registerObject(ModemPath, m_voice, QDBusConnection::ExportAllSignals)
                && m_bus.registerService(QStringLiteral("org.freedesktop.ModemManager1"));
        },
        Qt::BlockingQueuedConnection);
}

ModemManagerStandIn::~ModemManagerStandIn()
{
    QMetaObject::invokeMethod(
        m_voice,
        [this] {
            m_bus.unregisterService(QStringLiteral("org.freedesktop.ModemManager1"));
            m_bus.unregisterObject(ModemPath);
            // Call paths are numbered from 1 without gaps, which lets m_calls alone name them all.
            for (int call = 1; call <= m_calls; ++call)
                m_bus.unregisterObject(QStringLiteral("/org/freedesktop/ModemManager1/Call/%1").arg(call));
            // Also deletes the StandInCall objects, its children.
            delete m_voice;
        },
        Qt::BlockingQueuedConnection);
    QDBusConnection::disconnectFromBus(ConnectionName);
    m_thread.quit();
    m_thread.wait();
}

void ModemManagerStandIn::AddCall(const QString& number, bool incoming)
{
    const QString path = QStringLiteral("/org/freedesktop/ModemManager1/Call/%1").arg(++m_calls);
    QMetaObject::invokeMethod(
        m_voice,
        [this, path, number, incoming] {
            auto* call = new StandInCall(number, incoming, m_voice);
            m_bus.registerObject(path, call, QDBusConnection::ExportAllProperties);
            // Announced only after registration, so a listener can read the call's properties
            // straight away.
            emit m_voice->CallAdded(QDBusObjectPath(path));
        },
        Qt::BlockingQueuedConnection);
}
