#pragma once

#include <array>

// The tiles of the context screen in grid order. The context screen and its view both read
// this table; a screen behind a tile is registered by the app with a factory for its id.
enum class TileId { Kunden, Ausliefertour, Artikelstamm, Flaschenbuch, Kalender, Auftraege, Umkreissuche, Notizen, DatenUebertragen };

struct TileEntry {
    TileId id;
    const char* caption; // as the tile shows it (UTF-8)
    const char* icon;    // file name below app/icons, without ".svg"
};

inline constexpr std::array<TileEntry, 9> TileTable{{
    {TileId::Kunden, "Kunden", "kunden"},
    {TileId::Ausliefertour, "Ausliefertour", "tour"},
    {TileId::Artikelstamm, "Artikelstamm", "artikelstamm"},
    {TileId::Flaschenbuch, "Flaschenbuch", "flaschenbuch"},
    {TileId::Kalender, "Kalender", "kalender"},
    {TileId::Auftraege, "Aufträge", "auftraege"},
    {TileId::Umkreissuche, "Umkreissuche", "umkreissuche"},
    {TileId::Notizen, "Notizen", "notizen"},
    {TileId::DatenUebertragen, "Daten übertragen", "uebertragen"},
}};

inline constexpr int TileIndex(TileId id)
{
    return int(id);
}
