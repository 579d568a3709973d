#include "calendar/AppointmentScreen.h"

#include "calendar/EntryTimes.h"
#include "exchange/ReturnFiles.h"
#include "platform/ReportSink.h"
#include "shell/ActivityLog.h"
#include "shell/AppContext.h"

#include <exception>
#include <stdexcept>

const QString AppointmentNotSentMessage = QStringLiteral(
    "Der Termin ist auf dem Gerät gespeichert, konnte aber nicht an TRAMINOR7 übertragen werden. Er geht mit der "
    "nächsten Übertragung an TRAMINOR7.");

QString InvalidDateTimeMessage(const QString& text)
{
    return QStringLiteral("'%1' ist kein gültiger Wert für Datum und Uhrzeit").arg(text);
}

AppointmentScreen::AppointmentScreen(
    AppContext& context, const QString& date, const QString& start, const QString& end, QObject* parent)
    : Screen(*context.platform.navigation, QStringLiteral("calendar/AppointmentView.qml"), parent)
    , context(context)
{
    setCaption(QStringLiteral("Termin"));
    titleLabel = new Label(QStringLiteral("Termin"), this);
    dateEdit = new Edit(Edit::Number, false, this);
    startEdit = new Edit(Edit::Number, false, this);
    endEdit = new Edit(Edit::Number, false, this);
    noteEdit = new Memo(this);
    returnLog = new Memo(this);
    okButton = new Label(QStringLiteral("ok"), this);
    cancelButton = new Label(QStringLiteral("abbrechen"), this);
    for (const char* caption : {"Datum", "Anfang", "Ende", "Notiz", "Memo"})
        m_captions.append(new Label(QString::fromUtf8(caption), this));
    connect(startEdit, &Label::textChanged, this, &AppointmentScreen::edanfChange);
    dateEdit->setText(date);
    startEdit->setText(start);
    endEdit->setText(end);
}

AppointmentScreen::~AppointmentScreen() = default;

// The end follows the start: setting the start resets the end, which is set after it.
void AppointmentScreen::edanfChange()
{
    endEdit->setText(startEdit->text());
}

bool AppointmentScreen::InsertAppointment()
{
    const QString beginText = dateEdit->text() + QLatin1Char(' ') + startEdit->text();
    const QString endText = dateEdit->text() + QLatin1Char(' ') + endEdit->text();
    // The date field holds the date and each time field a time: a date and time typed
    // into one field would leave the other empty and still read as a whole.
    const std::optional<QDate> date = ReadDateText(dateEdit->text());
    if (!date || !ReadTimeText(startEdit->text())) {
        context.platform.dialogs->ShowMessage(InvalidDateTimeMessage(beginText));
        return false;
    }
    if (!ReadTimeText(endEdit->text())) {
        context.platform.dialogs->ShowMessage(InvalidDateTimeMessage(endText));
        return false;
    }
    try {
        SqlQuery query(context.database);
        const int stored = query.ExecSQL(
            QStringLiteral("INSERT INTO termine (beginn, ende, betreff, yb, mb, db, ye, me, de, gemeldet, App_Change) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
            {beginText, endText, noteEdit->text(), date->year(), date->month(), date->day(), date->year(),
                date->month(), date->day(), 0, -1});
        if (stored != 1)
            throw std::runtime_error("Termin nicht gespeichert.");
    } catch (const std::exception& error) {
        context.platform.dialogs->ShowMessage(
            QStringLiteral("Fehler beim speicher! ") + QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}

void AppointmentScreen::save()
{
    // The return lets pending taps run: a second "ok" meanwhile, or one that arrives
    // after the save, stores nothing more.
    if (m_saved)
        return;
    auto work = context.BeginLongWork();
    if (!work)
        return;
    if (!InsertAppointment())
        return;
    m_saved = true;
    MemoReport progress(*returnLog, nullptr);
    bool sent = false;
    try {
        sent = ReturnTableChanges(context, QStringLiteral("termine"), context.ftp, progress);
    } catch (const std::exception& error) {
        const QString text = QStringLiteral("ERROR :") + QString::fromUtf8(error.what());
        returnLog->Append(text);
        WriteLog(context, text);
    }
    work.reset();
    emit Saved();
    // The appointment stays flagged and travels with the next return of termine; the
    // user must not take it for already in the office.
    if (!sent)
        context.platform.dialogs->ShowMessage(AppointmentNotSentMessage);
    Close();
}

void AppointmentScreen::cancel()
{
    Close();
}
