#include "SharedRoutines.h"

#include "Traminor7AppMainU.h"

#include <exception>

void ShowTouchKeyboard(TTRAPPMain& main)
{
    main.platform.touchKeyboard->Show();
}

void OpenExternalUrl(TTRAPPMain& main, const QString& address)
{
    main.platform.shell->Open(address, Shell::ShowMode::Normal);
}

QString CustomerNameByNumber(TTRAPPMain& main, int kundennr)
{
    SqlDataSet& result = main.SQLDataSet2;
    result.SetCommand(QStringLiteral("select * from kunden where (kundennr=?);"), {QString::number(kundennr)});
    try {
        result.Open();
    } catch (const std::exception&) {
        result.Close();
        return {};
    }
    QString name;
    try {
        name = result.AsString(QStringLiteral("nachname")) + QLatin1Char(' ') + result.AsString(QStringLiteral("vorname"));
    } catch (const std::exception&) {
        name.clear();
    }
    result.Close();
    return name;
}
