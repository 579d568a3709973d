#pragma once

#include <QString>

#include <optional>

// What the quantity and price fields of the order screen accept, from the keypad key by
// key and from a hardware keyboard as a whole. A quantity has at most six digits before
// the decimal comma and three after it; a price stays below one million with at most two
// decimals, optionally followed by the " €" the app shows after a picked article. Signs,
// exponents and points are no part of either: what the office program gets is what the
// rep saw.
enum class EntryKind { Quantity, Price };

// Empty when `text` is a complete entry of that kind, else the message that says why not.
QString EntryProblem(EntryKind kind, const QString& text);

// Empty when `text` may still become an entry as more keys follow ("", "1,"), else the
// message; the keypad refuses a key that would leave such a text in the field.
QString TypingProblem(EntryKind kind, const QString& text);

// The value of a complete entry (",5" is a half); nothing when EntryProblem objects.
std::optional<double> EntryValue(EntryKind kind, const QString& text);

// The message for a text that is no number at all.
QString InvalidNumberMessage();
