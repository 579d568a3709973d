#pragma once

#include "platform/Controls.h"
#include "platform/Screen.h"

class AppContext;

// Adds one appointment to termine for the day chosen in the calendar and sends the
// device's changed appointments to the office program at once. Created fresh for every
// new appointment; closes itself after saving or on "abbrechen".
class TKalEdit : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the calendar")
    Q_PROPERTY(Label* Label6 MEMBER Label6 CONSTANT)
    Q_PROPERTY(Edit* eddatum MEMBER eddatum CONSTANT)
    Q_PROPERTY(Edit* edanf MEMBER edanf CONSTANT)
    Q_PROPERTY(Edit* edende MEMBER edende CONSTANT)
    Q_PROPERTY(Memo* ednotiz MEMBER ednotiz CONSTANT)
    Q_PROPERTY(Memo* Memo1 MEMBER Memo1 CONSTANT)
    Q_PROPERTY(Label* Button1 MEMBER Button1 CONSTANT)
    Q_PROPERTY(Label* Button2 MEMBER Button2 CONSTANT)
    Q_PROPERTY(QList<Label*> captions READ captions CONSTANT)
public:
    // date: the day in the German form ("15.03.2024"); start, end: "08:00".
    TKalEdit(AppContext& context, const QString& date, const QString& start, const QString& end,
             QObject* parent = nullptr);
    ~TKalEdit() override;

    Label* Label6;
    Edit* eddatum;
    Edit* edanf;
    Edit* edende;
    Memo* ednotiz;
    Memo* Memo1;
    Label* Button1; // "ok"
    Label* Button2; // "abbrechen"

    // "Datum", "Anfang", "Ende", "Notiz", "Memo".
    QList<Label*> captions() const { return m_captions; }

    void edanfChange();
    Q_INVOKABLE void Button1Click();
    Q_INVOKABLE void Button2Click();

signals:
    // The appointment is in termine; its return to the office program has been tried.
    void Saved();

private:
    // Inserts the row; false (after the message) when nothing was stored.
    bool InsertAppointment();

    AppContext& main;
    QList<Label*> m_captions;
    bool m_saved = false;
};

// Shown when the new appointment is stored but its return to the office failed.
extern const QString AppointmentNotSentMessage;

// What the toolkit's own date-time conversion reports for a text it cannot read.
QString InvalidDateTimeMessage(const QString& text);
