#pragma once

#include "platform/Controls.h"

#include <QTimer>

// A timer on the interface thread. `Fire()` runs a tick at once, so a test can step
// through timed behaviour without waiting.
class Timer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a screen")
    Q_PROPERTY(int interval READ interval NOTIFY changed)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
public:
    explicit Timer(int intervalMs, bool enabled, QObject* parent = nullptr);
    int interval() const { return m_interval; }
    void setInterval(int intervalMs);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    void Fire() { emit tick(); }
signals:
    void tick();
    void changed();

private:
    void Rearm();

    QTimer m_timer;
    int m_interval;
    bool m_enabled;
};
