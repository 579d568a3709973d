// The main screen's handler of the phone dialer: looks an incoming caller up among the
// customers' numbers and announces a match.

#include "AnkommenderRufU.h"
#include "ActivityLog.h"
#include "Traminor7AppMainU.h"

#include <exception>

QString NationalCallerNumber(const QString& callId)
{
    // The customers' numbers are stored in national form with their leading zero.
    if (callId.startsWith(QLatin1String("+49")))
        return QLatin1Char('0') + callId.mid(3);
    if (callId.startsWith(QLatin1String("0049")))
        return QLatin1Char('0') + callId.mid(4);
    if (callId.startsWith(QLatin1Char('0')) && !callId.startsWith(QLatin1String("00")))
        return callId;
    // Any other form is taken to start with a three-character international prefix.
    return QLatin1Char('0') + callId.mid(3);
}

void TTRAPPMain::CallStateChanged(const QString& callId, CallState state)
{
    if (state != CallState::Incoming)
        return;
    Label1->setText(QStringLiteral("Incoming call ") + callId);
    WriteLog(*this, QStringLiteral("Ankommender Anruf ") + callId);
    const QString number = NationalCallerNumber(callId);

    SqlDataSet& result = SQLDataSet1;
    // No wildcards are added: a stored number matches only character for character.
    result.SetCommand(QStringLiteral("select * from kunden where (ntel like ?) or (ntel2 like ?) or (nhandy like ?);"),
                      {number, number, number});
    try {
        result.Open();
    } catch (const std::exception& error) {
        const QString message = QString::fromUtf8(error.what());
        Label1->setText(QStringLiteral("2 ") + message);
        WriteLog(*this, QStringLiteral("Ankommender Anruf ERROR 2:") + message);
        result.Close();
        return;
    }
    if (result.Eof()) {
        result.Close();
        return;
    }
    try {
        QString name;
        qint64 id = 0;
        try {
            name = result.AsString(QStringLiteral("nachname")) + QLatin1Char(' ') + result.AsString(QStringLiteral("vorname"));
            id = result.AsInteger(QStringLiteral("APPID_Kunden"));
        } catch (...) {
            result.Close();
            throw;
        }
        result.Close();
        Label1->setText(name);
        WriteLog(*this, QStringLiteral("Ankommender Anruf ----:") + name);
        if (AnkommenderRuf) {
            AnkommenderRuf->lName->setText(name);
            AnkommenderRuf->lKNR->setText(QString::number(id));
            AnkommenderRuf->Show();
        }
        if (platform.notifications && platform.notifications->Supported()) {
            setCaption(QStringLiteral("Anruf von ") + name);
            const QString text = QStringLiteral("TRAPP Anruf von ") + name;
            platform.notifications->Schedule(text, text, platform.clock->Now());
        }
    } catch (const std::exception&) {
        Label1->setText(QStringLiteral(":o("));
    }
}
