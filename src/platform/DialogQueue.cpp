/*
 * Keeps dialogs in arrival order and signals after each change, so the head is always the entry on
 * show.
 */
#include "platform/DialogQueue.h"

void DialogQueue::ShowMessage(const QString& text)
{
    m_queue.enqueue({text, {}, ++m_lastSerial});
    emit currentChanged();
}

void DialogQueue::AskYesNo(const QString& text, std::function<void(bool)> answer)
{
    m_queue.enqueue({text, std::move(answer), ++m_lastSerial});
    emit currentChanged();
}

void DialogQueue::Answer(bool yes)
{
    if (m_queue.isEmpty())
        return;
    Entry entry = m_queue.dequeue();
    // The entry has left the queue before its callback runs, so a callback may raise further
    // dialogs.
    emit currentChanged();
    if (entry.answer)
        entry.answer(yes);
}

void DialogQueue::AnswerShown(int serial, bool yes)
{
    if (serial != this->serial())
        return;
    Answer(yes);
}
