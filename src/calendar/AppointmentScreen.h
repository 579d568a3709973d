#pragma once

#include "platform/Controls.h"
#include "platform/Screen.h"

class AppContext;

// Adds one appointment to termine for the day chosen in the calendar and sends the
// device's changed appointments to the office program at once. Created fresh for every
// new appointment; closes itself after saving or on "abbrechen".
class AppointmentScreen : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the calendar")
    Q_PROPERTY(Label* titleLabel MEMBER titleLabel CONSTANT)
    Q_PROPERTY(Edit* dateEdit MEMBER dateEdit CONSTANT)
    Q_PROPERTY(Edit* startEdit MEMBER startEdit CONSTANT)
    Q_PROPERTY(Edit* endEdit MEMBER endEdit CONSTANT)
    Q_PROPERTY(Memo* noteEdit MEMBER noteEdit CONSTANT)
    Q_PROPERTY(Memo* returnLog MEMBER returnLog CONSTANT)
    Q_PROPERTY(Label* okButton MEMBER okButton CONSTANT)
    Q_PROPERTY(Label* cancelButton MEMBER cancelButton CONSTANT)
    Q_PROPERTY(QList<Label*> captions READ captions CONSTANT)
public:
    // date: the day in the German form ("15.03.2024"); start, end: "08:00".
    AppointmentScreen(AppContext& context, const QString& date, const QString& start, const QString& end,
                      QObject* parent = nullptr);
    ~AppointmentScreen() override;

    Label* titleLabel;
    Edit* dateEdit;
    Edit* startEdit;
    Edit* endEdit;
    Memo* noteEdit;
    Memo* returnLog;
    Label* okButton; // "ok"
    Label* cancelButton; // "abbrechen"

    // "Datum", "Anfang", "Ende", "Notiz", "Memo".
    QList<Label*> captions() const { return m_captions; }

    void edanfChange();
    Q_INVOKABLE void save();
    Q_INVOKABLE void cancel();

signals:
    // The appointment is in termine; its return to the office program has been tried.
    void Saved();

private:
    // Inserts the row; false (after the message) when nothing was stored.
    bool InsertAppointment();

    AppContext& context;
    QList<Label*> m_captions;
    bool m_saved = false;
};

// Shown when the new appointment is stored but its return to the office failed.
extern const QString AppointmentNotSentMessage;

// What the toolkit's own date-time conversion reports for a text it cannot read.
QString InvalidDateTimeMessage(const QString& text);
