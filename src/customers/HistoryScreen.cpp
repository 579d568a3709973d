#include "customers/HistoryScreen.h"

#include "shell/AppContext.h"

#include <exception>

QStringList HistoryNoteLines(const QString& note)
{
    if (note.isEmpty())
        return {};
    QString marked = note;
    // Left to right without overlap: three blanks become "|" and one blank.
    marked.replace(QStringLiteral("  "), QStringLiteral("|"));
    return marked.split(QLatin1Char('|'));
}

HistoryScreen::HistoryScreen(AppContext& context, int knr, QObject* parent)
    : Screen(*context.platform.navigation, QStringLiteral("customers/HistoryView.qml"), parent), context(context)
{
    setCaption(QStringLiteral("Historie"));
    titleLabel = new Label(QStringLiteral("Historie"), this);
    historyMemo = new Memo(this);
    ShowCustomerHistory(knr);
}

HistoryScreen::~HistoryScreen() = default;

void HistoryScreen::ShowCustomerHistory(int knr)
{
    // Its own result: events run between rows (a call may come in and look a caller up).
    // While it is open no sync pass or reminder check starts (AppContext::CanSync), so
    // nothing closes the database under it.
    SqlDataSet result(context.database);
    // yb, mb and db are text columns, written with or without a leading zero: they sort
    // as numbers, or "9" would come before "10".
    result.SetCommand(QStringLiteral("select * from KHist where knr=? order by cast(yb as integer) desc, "
                                     "cast(mb as integer) desc, cast(db as integer) desc;"),
                      {QString::number(knr)});
    try {
        result.Open();
    } catch (const std::exception&) {
        return;
    }
    QStringList lines;
    for (; !result.Eof(); result.Next()) {
        try {
            lines.append(result.AsString(QStringLiteral("Datum")) + QLatin1Char(' ') +
                         result.AsString(QStringLiteral("IArt")));
            lines.append(HistoryNoteLines(result.AsString(QStringLiteral("noti"))));
            lines.append(QStringLiteral("______________________"));
            lines.append(QString());
        } catch (const std::exception& error) {
            lines.append(QStringLiteral("ERROR :") + QString::fromUtf8(error.what()));
        }
        context.platform.eventPump->ProcessMessages();
    }
    historyMemo->setText(lines.join(QLatin1Char('\n')));
    m_height = LineHeight * int(lines.size());
    emit historyHeightChanged();
}

void HistoryScreen::closeScreen()
{
    Close();
}
