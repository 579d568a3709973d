#pragma once

#include <QString>

#include <array>

// Names of the files exchanged with the office program. Customers travel under the
// office program's own name for them; every other table under its table name.

// Transfer file of the full load for a table: DeziziVID.txt for Kunden, else
// <table>APP.txt.
inline QString TransferFileName(const QString& table)
{
    if (table.compare(QLatin1String("Kunden"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("DeziziVID.txt");
    return table + QStringLiteral("APP.txt");
}

// Return file for a table: DeziziVIDFROM.txt / <table>APPFROM.txt, with "ANKASSE"
// before ".txt" when the return comes from the till.
inline QString ReturnFileName(const QString& table, bool cashRegisterAid)
{
    const QString ending = cashRegisterAid ? QStringLiteral("ANKASSE.txt") : QStringLiteral(".txt");
    if (table.compare(QLatin1String("Kunden"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("DeziziVIDFROM") + ending;
    return table + QStringLiteral("APPFROM") + ending;
}

// The twelve tables of the full load in load order, with the progress value after each.
struct FullLoadStep {
    const char* table;
    int progressAfter;
};

inline constexpr std::array<FullLoadStep, 12> FullLoadSteps{{
    {"Kunden", 20},
    {"FlLager", 30},
    {"HauptKats", 40},
    {"KHist", 50},
    {"Flaschenweinkonto", 65},
    {"preise", 70},
    {"preislisten", 80},
    {"Rechnungen", 85},
    {"Rechnungendet", 90},
    {"ALT", 95},
    {"ArtikelAuswahl", 100},
    {"termine", 100},
}};

// Tables whose device changes the manual return carries back, and a full load would
// discard. Appointments go back at once where the network allows, else with the next
// return or sync pass; history entries never go back (a full load keeps their done
// marks), so they do not count.
inline constexpr std::array<const char*, 4> ChangeTrackedTables { { "Kunden", "Rechnungen", "Rechnungendet",
    "termine" } };
