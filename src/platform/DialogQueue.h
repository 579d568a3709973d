#pragma once

#include "platform/Platform.h"

#include <QQueue>

// Messages and yes/no questions waiting for the user, shown one at a time by the
// context window.
class DialogQueue : public QObject, public Dialogs {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the app")
    Q_PROPERTY(bool pending READ pending NOTIFY currentChanged)
    Q_PROPERTY(QString text READ text NOTIFY currentChanged)
    Q_PROPERTY(bool question READ question NOTIFY currentChanged)
    Q_PROPERTY(int serial READ serial NOTIFY currentChanged)
public:
    using QObject::QObject;
    void ShowMessage(const QString& text) override;
    void AskYesNo(const QString& text, std::function<void(bool)> answer) override;

    bool pending() const { return !m_queue.isEmpty(); }
    QString text() const { return pending() ? m_queue.head().text : QString(); }
    bool question() const { return pending() && bool(m_queue.head().answer); }
    // Numbers every message and question as it is raised; 0 when none waits.
    int serial() const { return pending() ? m_queue.head().serial : 0; }
    // The user dismissed the current message or answered the current question.
    Q_INVOKABLE void Answer(bool yes);
    // The same for the entry the window shows, by its serial: when that entry is gone
    // already, nothing happens, so one tap never dismisses a message raised by the
    // answer it gave.
    Q_INVOKABLE void AnswerShown(int serial, bool yes);
signals:
    void currentChanged();

private:
    struct Entry {
        QString text;
        std::function<void(bool)> answer;
        int serial = 0;
    };
    QQueue<Entry> m_queue;
    int m_lastSerial = 0;
};
