/*
 * Reads every customer row once, on the first name asked for, into a hash keyed by the number's
 * text and answers later lookups from it.
 */
#include "calendar/CustomerNames.h"

#include "shell/AppContext.h"

#include <exception>

void CustomerNames::Read()
{
    // Set before the query, so a failed read is not tried again by later lookups on this object.
    m_read = true;
    SqlDataSet result(m_context.database);
    result.SetCommand(QStringLiteral("select * from kunden;"));
    try {
        result.Open();
        for (; !result.Eof(); result.Next()) {
            const QString number = result.AsString(QStringLiteral("kundennr"));
            if (!m_names.contains(number))
                m_names.insert(number, result.AsString(QStringLiteral("nachname")) + QLatin1Char(' ') +
                                           result.AsString(QStringLiteral("vorname")));
        }
    } catch (const std::exception&) {
        m_failed = true;
        m_names.clear();
    }
}

QString CustomerNames::ByNumber(int kundennr)
{
    if (!m_read)
        Read();
    if (m_failed)
        return {};
    return m_names.value(QString::number(kundennr), QStringLiteral(" "));
}
