#pragma once

#include "platform/Controls.h"
#include "platform/Screen.h"

class AppContext;

// The history entries the office program keeps for one customer, newest first, as one
// read-only scrolling text. Created fresh and shown modally for every opening.
class HistoryScreen : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the customer screen")
    Q_PROPERTY(Label* titleLabel MEMBER titleLabel CONSTANT)
    Q_PROPERTY(Memo* historyMemo MEMBER historyMemo CONSTANT)
    Q_PROPERTY(int historyHeight READ historyHeight NOTIFY historyHeightChanged)
public:
    // knr: the customer number (kundennr) whose history is shown.
    HistoryScreen(AppContext& context, int knr, QObject* parent = nullptr);
    ~HistoryScreen() override;

    Label* titleLabel;
    Memo* historyMemo;

    // Height of the text in logical pixels, 25 per line, so the whole history scrolls.
    int historyHeight() const { return m_height; }
    static constexpr int LineHeight = 25;

    void ShowCustomerHistory(int knr);
    Q_INVOKABLE void closeScreen();

signals:
    void historyHeightChanged();

private:
    AppContext& context;
    int m_height = 0;
};

// The lines of one history note: a double blank or a "|" starts a new line; an empty
// note gives none.
QStringList HistoryNoteLines(const QString& note);
