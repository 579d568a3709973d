#pragma once

#include <QString>

class AppContext;

// The caller's number in the national form the customers' numbers are stored in.
QString NationalCallerNumber(const QString& callId);

// The customer an incoming call comes from.
struct CallerMatch {
    bool found = false;
    QString name; // "nachname vorname"
    int customerId = 0;
    bool rowUnreadable = false; // a row matched but its name or id could not be read
    QString error;              // the engine's message when the lookup failed
};

// Looks the national form of callId up among the customers' ntel, ntel2 and nhandy,
// character for character. Uses its own statement, so it can run while another
// screen's read is under way.
CallerMatch LookupCaller(AppContext& context, const QString& callId);
