#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

struct sqlite3;

// Text rules the app's queries use, registered on every connection (Database::Connect):
//
//   phone_key(number)   PhoneNumberKey of a stored telephone number
//   german_key(name)    GermanSortKey of a name, for ORDER BY
//
// Only queries use them; no table or index is declared with them, so the office
// stand-in, the command-line tools and the sqlite3 shell still read and write the file.
// A list sorted by german_key is sorted by the engine on plain bytes, with the key made
// once per row: 50 000 customers cost little more than a sort by code points.

// A telephone number reduced to what identifies it, whatever blanks, slashes, dashes or
// brackets it was written with: "06326 69271", "06326/69271" and "+49 6326 69271" all
// give "0632669271". A German number (+49, 0049, or the national form with its leading
// 0) gives its national digits with one leading 0; a number with another country code
// gives "00", the country code and the rest, so it only equals a number with the same
// country code. "(0)" after the country code is dropped. No digits give an empty text.
QString PhoneNumberKey(const QString& number);

// A key whose byte order is the order a German reader expects of names: without regard
// to case, umlauts with their base letters (Ä with A, ß as ss), accents ignored; only
// names equal in that way are told apart by their umlauts, then by case, then by their
// bytes, so two different names never have the same key.
QByteArray GermanSortKey(const QString& text);

// Registers phone_key and german_key on a connection.
void RegisterSqlFunctions(sqlite3* connection);
