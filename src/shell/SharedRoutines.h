#pragma once

#include <QString>

class TTRAPPMain;

// Brings up the on-screen keyboard where the platform has one; never reports anything.
void ShowTouchKeyboard(TTRAPPMain& main);

// Hands a tel://, sms://, mailto: or web address to the platform, as it is.
void OpenExternalUrl(TTRAPPMain& main, const QString& address);

// "nachname vorname" of the customer with that number, on the second result set;
// " " when no row matches, "" when the query fails.
QString CustomerNameByNumber(TTRAPPMain& main, int kundennr);
