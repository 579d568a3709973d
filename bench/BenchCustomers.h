/*
 * Builds the table Kunden in a database the caller has opened and fills it with invented German
 * customers. One generator with a fixed seed drives every choice, so the same count gives the same
 * rows on each run and timings can be compared. The name and address arrays are the raw material,
 * Pick draws one entry from them, and CreateCustomers puts the draws together into rows. The order
 * of the draws matters: adding one, or changing the length of an array, changes the customers
 * generated after it.
 */
#pragma once

// A field rep's customer table as a full load leaves it, generated the same way for
// every benchmark that needs one.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace bench {

// Entries are read back with QString::fromUtf8, so the literals must reach the program as UTF-8 or
// the umlauts are spoiled.
inline const char* const Surnames[] = {"Müller", "Schmidt", "Schneider", "Fischer", "Weber", "Meyer", "Wagner", "Becker",
                                "Schulz", "Hoffmann", "Schäfer", "Koch", "Bauer", "Richter", "Klein", "Wolf",
                                "Schröder", "Neumann", "Schwarz", "Zimmermann", "Braun", "Krüger", "Hofmann",
                                "Hartmann", "Lange", "Schmitt", "Werner", "Schmitz", "Krause", "Meier", "Lehmann",
                                "Schmid", "Schulze", "Maier", "Köhler", "Herrmann", "König", "Walter", "Mayer",
                                "Huber", "Kaiser", "Fuchs", "Peters", "Lang", "Scholz", "Möller", "Weiß", "Jung",
                                "Hahn", "Schubert", "Vogel", "Friedrich", "Keller", "Günther", "Frank", "Berger",
                                "Winkler", "Roth", "Beck", "Lorenz", "Baumann", "Franke", "Albrecht", "Schuster"};
inline const char* const FirstNames[] = {"Hans", "Anna", "Peter", "Ursula", "Klaus", "Monika", "Jürgen", "Petra", "Wolfgang",
                                  "Sabine", "Michael", "Renate", "Thomas", "Karin", "Andreas", "Gisela", "Stefan",
                                  "Brigitte", "Frank", "Helga", "Uwe", "Susanne", "Bernd", "Andrea", "Jörg", "Birgit"};
// The postcode comes first, followed by a single space. The order benchmark relies on this when it
// cuts at the first space to get the bare place name, "67346 Speyer" giving "Speyer".
inline const char* const Towns[] = {"67435 Neustadt an der Weinstraße", "76829 Landau in der Pfalz", "67098 Bad Dürkheim",
                             "67346 Speyer", "55116 Mainz", "67547 Worms", "76887 Bad Bergzabern", "67480 Edenkoben",
                             "67146 Deidesheim", "67142 Forst", "55543 Bad Kreuznach", "65375 Oestrich-Winkel",
                             "80331 München", "10115 Berlin", "50667 Köln", "70173 Stuttgart"};
inline const char* const Streets[] = {"Weinstraße", "Hauptstraße", "Bahnhofstraße", "Kirchgasse", "Am Rebhang", "Schulstraße",
                               "Gartenstraße", "Lindenweg", "Mühlgasse", "Winzerweg", "Marktplatz", "Burgstraße"};

// N is deduced from the array itself, so a plain pointer does not compile. bounded(N) excludes N,
// which keeps the index between 0 and N - 1.
template <typename T, size_t N>
inline const char* Pick(T (&items)[N], QRandomGenerator& random)
{
    return items[random.bounded(int(N))];
}

// Creates Kunden in `db` with `count` customers (APPID_Kunden 1 to count).
inline void CreateCustomers(SQLite::Database& db, int count)
{
    // The order here is the order of the parameters, so the values built for each row below must
    // follow it one for one.
    const QStringList columns{"kundennr", "anrede", "vorname", "nachname", "straße", "ort", "ntel", "ntel2",
                              "nhandy", "email", "besonderh", "wegbeschr", "preisliste", "nettozahler",
                              "selektion", "kundenstatus", "UmsatzAktJ", "UmsatzJV", "Umsatz2JV", "UmsatzKasse",
                              "Rabatt", "Tourenkürzel", "gx", "gy"};
    QString create = "CREATE TABLE Kunden (APPID_Kunden INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE";
    QString insert = "INSERT INTO Kunden (";
    QString places;
    for (const QString& column : columns) {
        create += QStringLiteral(", \"%1\" VARCHAR(255)").arg(column);
        insert += QStringLiteral("\"%1\", ").arg(column);
        // Each placeholder leaves a trailing comma, which the fixed '0' for App_Change then
        // follows: two columns would give "?, ?, '0'".
        places += "?, ";
    }
    db.exec((create + ", App_Change VARCHAR(5));").toStdString());
    // Prepared only after the table exists, since SQLite looks up table and columns while
    // preparing.
    SQLite::Statement statement(db, (insert + "App_Change) VALUES (" + places + "'0');").toStdString());
    QRandomGenerator random(4711);
    // One transaction around all the rows spares a commit per insert. If an insert throws, the
    // destructor rolls the rows back, but the table stays.
    SQLite::Transaction transaction(db);
    for (int i = 0; i < count; ++i) {
        const QString surname = QString::fromUtf8(Pick(Surnames, random));
        const QString first = QString::fromUtf8(Pick(FirstNames, random));
        // Draws 0 to 7 out of 0 to 9 count, so about eight in ten customers get a phone number;
        // the others get an empty string, not NULL.
        const bool hasPhone = random.bounded(10) < 8;
        const bool hasMobile = random.bounded(10) < 5;
        const QStringList values{
            QString::number(10000 + i),
            random.bounded(2) ? "Herr" : "Frau",
            first,
            surname,
            QStringLiteral("%1 %2").arg(QString::fromUtf8(Pick(Streets, random))).arg(random.bounded(1, 120)),
            QString::fromUtf8(Pick(Towns, random)),
            hasPhone ? QStringLiteral("06%1 %2").arg(random.bounded(100, 999)).arg(random.bounded(10000, 999999)) : "",
            "",
            hasMobile ? QStringLiteral("01%1 %2").arg(random.bounded(51, 79)).arg(random.bounded(1000000, 9999999)) : "",
            QStringLiteral("%1.%2@example.de").arg(first.toLower(), surname.toLower()),
            random.bounded(10) == 0 ? "Lieferung nur vormittags" : "",
            "",
            QString::number(random.bounded(1, 5)),
            "0",
            "A",
            "aktiv",
            QStringLiteral("%1,%2").arg(random.bounded(5000)).arg(random.bounded(10, 99)),
            "0,00", "0,00", "0,00", "0", "T1", "", ""};
        // SQLite numbers parameters from 1, the list from 0.
        for (int v = 0; v < values.size(); ++v)
            statement.bind(v + 1, values[v].toStdString());
        statement.exec();
        // A statement that has run must be reset before it can be bound again for the next
        // customer.
        statement.reset();
    }
    transaction.commit();
}

} // namespace bench
