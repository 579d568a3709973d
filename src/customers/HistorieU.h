#pragma once

#include "platform/Controls.h"
#include "platform/Screen.h"

class AppContext;

// The history entries the office program keeps for one customer, newest first, as one
// read-only scrolling text. Created fresh and shown modally for every opening.
class TKHistorie : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the customer screen")
    Q_PROPERTY(Label* Label9 MEMBER Label9 CONSTANT)
    Q_PROPERTY(Memo* mHist MEMBER mHist CONSTANT)
    Q_PROPERTY(int mHistHeight READ mHistHeight NOTIFY mHistHeightChanged)
public:
    // knr: the customer number (kundennr) whose history is shown.
    TKHistorie(AppContext& context, int knr, QObject* parent = nullptr);
    ~TKHistorie() override;

    Label* Label9;
    Memo* mHist;

    // Height of the text in logical pixels, 25 per line, so the whole history scrolls.
    int mHistHeight() const { return m_height; }
    static constexpr int LineHeight = 25;

    void ShowCustomerHistory(int knr);
    Q_INVOKABLE void Button1Click();

signals:
    void mHistHeightChanged();

private:
    AppContext& main;
    int m_height = 0;
};

// The lines of one history note: a double blank or a "|" starts a new line; an empty
// note gives none.
QStringList HistoryNoteLines(const QString& note);
