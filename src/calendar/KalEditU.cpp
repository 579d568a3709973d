#include "calendar/KalEditU.h"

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

TKalEdit::TKalEdit(AppContext& context, const QString& date, const QString& start, const QString& end, QObject* parent)
    : Screen(*context.platform.navigation, QStringLiteral("calendar/KalEdit.qml"), parent), main(context)
{
    setCaption(QStringLiteral("Termin"));
    Label6 = new Label(QStringLiteral("Termin"), this);
    eddatum = new Edit(Edit::Number, false, this);
    edanf = new Edit(Edit::Number, false, this);
    edende = new Edit(Edit::Number, false, this);
    ednotiz = new Memo(this);
    Memo1 = new Memo(this);
    Button1 = new Label(QStringLiteral("ok"), this);
    Button2 = new Label(QStringLiteral("abbrechen"), this);
    for (const char* caption : {"Datum", "Anfang", "Ende", "Notiz", "Memo"})
        m_captions.append(new Label(QString::fromUtf8(caption), this));
    connect(edanf, &Label::textChanged, this, &TKalEdit::edanfChange);
    eddatum->setText(date);
    edanf->setText(start);
    edende->setText(end);
}

TKalEdit::~TKalEdit() = default;

// The end follows the start: setting the start resets the end, which is set after it.
void TKalEdit::edanfChange()
{
    edende->setText(edanf->text());
}

bool TKalEdit::InsertAppointment()
{
    const QString beginText = eddatum->text() + QLatin1Char(' ') + edanf->text();
    const QString endText = eddatum->text() + QLatin1Char(' ') + edende->text();
    // The date field holds the date and each time field a time: a date and time typed
    // into one field would leave the other empty and still read as a whole.
    const std::optional<QDate> date = ReadDateText(eddatum->text());
    if (!date || !ReadTimeText(edanf->text())) {
        main.platform.dialogs->ShowMessage(InvalidDateTimeMessage(beginText));
        return false;
    }
    if (!ReadTimeText(edende->text())) {
        main.platform.dialogs->ShowMessage(InvalidDateTimeMessage(endText));
        return false;
    }
    try {
        SqlQuery query(main.SQLConnection1);
        const int stored = query.ExecSQL(
            QStringLiteral("INSERT INTO termine (beginn, ende, betreff, yb, mb, db, ye, me, de, gemeldet, App_Change) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
            {beginText, endText, ednotiz->text(), date->year(), date->month(), date->day(), date->year(),
                date->month(), date->day(), 0, -1});
        if (stored != 1)
            throw std::runtime_error("Termin nicht gespeichert.");
    } catch (const std::exception& error) {
        main.platform.dialogs->ShowMessage(QStringLiteral("Fehler beim speicher! ") + QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}

void TKalEdit::Button1Click()
{
    // The return lets pending taps run: a second "ok" meanwhile, or one that arrives
    // after the save, stores nothing more.
    if (m_saved)
        return;
    auto work = main.BeginLongWork();
    if (!work)
        return;
    if (!InsertAppointment())
        return;
    m_saved = true;
    MemoReport progress(*Memo1, nullptr);
    bool sent = false;
    try {
        sent = ReturnTableChanges(main, QStringLiteral("termine"), main.IdFTP1, progress);
    } catch (const std::exception& error) {
        const QString text = QStringLiteral("ERROR :") + QString::fromUtf8(error.what());
        Memo1->Append(text);
        WriteLog(main, text);
    }
    work.reset();
    emit Saved();
    // The appointment stays flagged and travels with the next return of termine; the
    // user must not take it for already in the office.
    if (!sent)
        main.platform.dialogs->ShowMessage(AppointmentNotSentMessage);
    Close();
}

void TKalEdit::Button2Click()
{
    Close();
}
