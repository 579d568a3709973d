#pragma once

#include <QString>

class AppContext;

// Brings up the on-screen keyboard where the platform has one; never reports anything.
void ShowTouchKeyboard(AppContext& context);

// Hands a tel://, sms://, mailto: or web address to the platform, as it is.
void OpenExternalUrl(AppContext& context, const QString& address);

// "nachname vorname" of the customer with that number; " " when no row matches, ""
// when the query fails.
QString CustomerNameByNumber(AppContext& context, int kundennr);
