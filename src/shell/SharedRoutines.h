#pragma once

#include <QString>

class AppContext;

// Brings up the on-screen keyboard where the platform has one; never reports anything.
void ShowTouchKeyboard(AppContext& context);

// Hands a tel://, sms://, mailto: or web address to the platform, as it is.
void OpenExternalUrl(AppContext& context, const QString& address);

// A route's destination as the value of the map service's query key daddr: blanks
// become "+", and "%", "&", "#" and "+" are escaped, so an address such as
// "Kirchgasse 1 & 3" reaches the service whole instead of ending the value. The
// customer card, the tour card and the radius search all build their routes with it.
QString RouteDestinationValue(const QString& destination);

// "nachname vorname" of the customer with that number; " " when no row matches, ""
// when the query fails.
QString CustomerNameByNumber(AppContext& context, int kundennr);
