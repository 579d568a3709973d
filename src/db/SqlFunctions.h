#pragma once

#include <QString>
#include <QStringView>

struct sqlite3;

// Text rules the app's queries use, registered on every connection (Database::Connect):
//
//   phone_key(number)        PhoneNumberKey of a stored telephone number
//   ... COLLATE deutsch      German order of names (GermanCompare)
//
// Only queries use them; no table or index is declared with them, so the office
// stand-in, the command-line tools and the sqlite3 shell still read and write the file.

// A telephone number reduced to what identifies it, whatever blanks, slashes, dashes or
// brackets it was written with: "06326 69271", "06326/69271" and "+49 6326 69271" all
// give "0632669271". A German number (+49, 0049, or the national form with its leading
// 0) gives its national digits with one leading 0; a number with another country code
// gives "00", the country code and the rest, so it only equals a number with the same
// country code. "(0)" after the country code is dropped. No digits give an empty text.
QString PhoneNumberKey(const QString& number);

// Orders two names as a German reader expects: without regard to case, umlauts with
// their base letters (Ä with A, ß as ss), accents ignored; only names equal in that
// way are told apart by their umlauts, then by case. Negative, 0 or positive.
int GermanCompare(const QString& a, const QString& b);

// Registers phone_key and the collation deutsch on a connection.
void RegisterSqlFunctions(sqlite3* connection);
