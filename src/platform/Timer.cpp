/*
 * Drives a QTimer from two settings, interval and enabled; changing either restarts or stops the
 * countdown, while setting an equal value leaves it running.
 */
#include "platform/Timer.h"

Timer::Timer(int intervalMs, bool enabled, QObject* parent) : QObject(parent), m_interval(intervalMs), m_enabled(enabled)
{
    connect(&m_timer, &QTimer::timeout, this, &Timer::tick);
    Rearm();
}

void Timer::setInterval(int intervalMs)
{
    if (m_interval == intervalMs)
        return;
    m_interval = intervalMs;
    Rearm();
    emit changed();
}

void Timer::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    Rearm();
    emit changed();
}

// Like the toolkit's timers, an interval of 0 never ticks.
void Timer::Rearm()
{
    // At 0 a QTimer would fire on every event loop pass.
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}
