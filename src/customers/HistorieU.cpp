/*
 * Reads a customer's history entries and joins them into one text for a memo, with a height
 * computed from the number of lines. The constructor does the whole read, so the text is complete
 * before the screen is shown.
 */
#include "HistorieU.h"

#include "Traminor7AppMainU.h"

#include <exception>

QStringList HistoryNoteLines(const QString& note)
{
    // Splitting an empty string would give one empty line instead of none.
    if (note.isEmpty())
        return {};
    QString marked = note;
    // Left to right without overlap: three blanks become "|" and one blank.
    marked.replace(QStringLiteral("  "), QStringLiteral("|"));
    // Four blanks become "||", so "a    b" gives "a", an empty line and "b".
    return marked.split(QLatin1Char('|'));
}

TKHistorie::TKHistorie(TTRAPPMain& main, int knr, QObject* parent)
    : Screen(*main.platform.navigation, QStringLiteral("customers/Historie.qml"), parent), main(main)
{
    setCaption(QStringLiteral("Historie"));
    Label9 = new Label(QStringLiteral("Historie"), this);
    mHist = new Memo(this);
    ShowCustomerHistory(knr);
}

TKHistorie::~TKHistorie() = default;

void TKHistorie::ShowCustomerHistory(int knr)
{
    // This data set belongs to main and is not local, so it is closed on both ways out.
    SqlDataSet& result = main.SQLDataSet1;
    // yb, mb and db are text columns: they sort as the text the office program wrote.
    result.SetCommand(QStringLiteral("select * from KHist where knr=? order by yb desc, mb desc, db desc;"),
                      {QString::number(knr)});
    try {
        result.Open();
    } catch (const std::exception&) {
        result.Close();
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
            // A failing entry keeps the lines it had already added, and the loop goes on with the
            // next row.
            lines.append(QStringLiteral("ERROR :") + QString::fromUtf8(error.what()));
        }
        main.platform.eventPump->ProcessMessages();
    }
    result.Close();
    mHist->setText(lines.join(QLatin1Char('\n')));
    // An entry with a two-line note takes five lines, with its heading, rule and blank line, which
    // makes 125 pixels.
    m_height = LineHeight * int(lines.size());
    emit mHistHeightChanged();
}

void TKHistorie::Button1Click()
{
    Close();
}
