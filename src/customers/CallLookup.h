#pragma once

#include <QString>

class AppContext;

// The customer an incoming call comes from.
struct CallerMatch {
    bool found = false;
    QString name; // "nachname vorname", or what names a customer without a name
    int customerId = 0;
    bool rowUnreadable = false; // a row matched but its name or id could not be read
    QString error;              // the engine's message when the lookup failed
};

// Looks callId up among the customers' ntel, ntel2 and nhandy by their digits
// (PhoneNumberKey): blanks and slashes do not count, +49 and 0049 stand for the leading
// 0, and a caller from another country matches only a number stored with that country
// code. An empty or digitless call id matches nobody. Uses its own statement, so it can
// run while another screen's read is under way.
CallerMatch LookupCaller(AppContext& context, const QString& callId);
