#pragma once

#include <QHash>
#include <QString>

class AppContext;

// The customers' names for many entries at once, read in one walk over the customers.
// A month of a rep with 20 000 customers holds thousands of entries, and one lookup
// query per entry (the customers have no index on their number) took seconds.
class CustomerNames {
public:
    explicit CustomerNames(AppContext& context) : m_context(context) {}
    // As CustomerNameByNumber: "nachname vorname" of the first customer with that
    // number, " " when none has it, "" when the customers cannot be read.
    QString ByNumber(int kundennr);

private:
    void Read();
    AppContext& m_context;
    bool m_read = false;
    bool m_failed = false;
    QHash<QString, QString> m_names;
};
