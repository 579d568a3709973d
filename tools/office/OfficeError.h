#pragma once

#include <QString>

#include <stdexcept>

// Everything the office stand-in can fail on (unwritable folder, malformed return
// file, unusable transfer key) ends up as one of these; the command prints its text.
class OfficeError : public std::runtime_error {
public:
    explicit OfficeError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }

    QString Message() const { return QString::fromStdString(what()); }
};
