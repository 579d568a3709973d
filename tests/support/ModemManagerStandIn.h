#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QThread>

// One voice call of the stand-in: what ModemManager's call object tells about it.
class StandInCall : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ModemManager1.Call")
    Q_PROPERTY(QString Number READ Number)
    Q_PROPERTY(int Direction READ Direction)
    Q_PROPERTY(int State READ State)
public:
    StandInCall(QString number, bool incoming, QObject* parent)
        : QObject(parent)
        , m_number(std::move(number))
        , m_incoming(incoming)
    {
    }
    QString Number() const { return m_number; }
    int Direction() const { return m_incoming ? 1 : 2; } // MM_CALL_DIRECTION_INCOMING, _OUTGOING
    int State() const { return m_incoming ? 3 : 1; } // MM_CALL_STATE_RINGING_IN, _DIALING

private:
    QString m_number;
    bool m_incoming;
};

// The voice interface of the stand-in's one modem.
class StandInVoice : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ModemManager1.Modem.Voice")
public:
    using QObject::QObject;
signals:
    void CallAdded(const QDBusObjectPath& path);
};

// ModemManager as a Linux phone runs it, as far as voice calls go: one modem whose
// voice interface announces each call it adds, each call an object with its number,
// direction and state. It answers from a thread of its own over its own connection to
// the given bus, as ModemManager answers from its own process.
class ModemManagerStandIn
{
public:
    explicit ModemManagerStandIn(const QString& busAddress);
    ~ModemManagerStandIn();
    ModemManagerStandIn(const ModemManagerStandIn&) = delete;
    ModemManagerStandIn& operator=(const ModemManagerStandIn&) = delete;

    // The service name is taken and the modem is on the bus.
    bool Started() const { return m_started; }
    // Adds a call and announces it with CallAdded.
    void AddCall(const QString& number, bool incoming);

private:
    QThread m_thread;
    QDBusConnection m_bus;
    StandInVoice* m_voice = nullptr;
    int m_calls = 0;
    bool m_started = false;
};
