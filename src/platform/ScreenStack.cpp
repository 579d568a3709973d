/*
 * Keeps the displayed screens as rows of a list model, the last row being the front. Showing goes
 * through Push and leaving through Remove, which pair each change of m_entries with the model's
 * begin and end calls and emit countChanged.
 */
#include "platform/ScreenStack.h"

#include "platform/Screen.h"

int ScreenStack::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant ScreenStack::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const Entry& entry = m_entries[index.row()];
    switch (role) {
    case ScreenRole:
        return QVariant::fromValue(entry.screen);
    case ViewUrlRole:
        return entry.screen->viewUrl();
    case ModalRole:
        return entry.modal;
    default:
        return {};
    }
}

QHash<int, QByteArray> ScreenStack::roleNames() const
{
    return {{ScreenRole, "screen"}, {ViewUrlRole, "viewUrl"}, {ModalRole, "modal"}};
}

void ScreenStack::Show(Screen* screen)
{
    Push(screen, false);
}

void ScreenStack::ShowModal(Screen* screen)
{
    Push(screen, true);
}

void ScreenStack::BringToFront(Screen* screen)
{
    // Read before Push, which removes the old entry and its modal flag with it.
    const bool wasModal = std::any_of(m_entries.begin(), m_entries.end(),
                                      [screen](const Entry& e) { return e.screen == screen && e.modal; });
    Push(screen, wasModal);
}

void ScreenStack::Close(Screen* screen)
{
    if (Remove(screen))
        screen->MarkShown(false);
}

void ScreenStack::Forget(Screen* screen)
{
    // No MarkShown here: the screen is already in its destructor.
    Remove(screen);
}

void ScreenStack::CloseTop()
{
    // Goes through the screen's own Close, so that mayClose can refuse.
    if (Screen* screen = top())
        screen->Close();
}

void ScreenStack::Push(Screen* screen, bool modal)
{
    if (!m_entries.isEmpty() && m_entries.last().screen == screen)
        return;
    // Keeps one entry per screen: with A, B, C on display, showing A gives B, C, A.
    Remove(screen);
    beginInsertRows({}, int(m_entries.size()), int(m_entries.size()));
    m_entries.append({screen, modal});
    endInsertRows();
    screen->MarkShown(true);
    emit countChanged();
    screen->MarkActivated();
}

bool ScreenStack::Remove(Screen* screen)
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].screen != screen)
            continue;
        const bool wasTop = i == m_entries.size() - 1;
        beginRemoveRows({}, i, i);
        m_entries.removeAt(i);
        endRemoveRows();
        emit countChanged();
        // Only an uncovered screen is activated: with A below B, closing B activates A, while
        // closing A leaves B undisturbed.
        if (wasTop && !m_entries.isEmpty())
            m_entries.last().screen->MarkActivated();
        return true;
    }
    return false;
}
