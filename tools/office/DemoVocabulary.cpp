/*
 * Holds the fixed word lists and small records from which the demo data is drawn, and hands them
 * out as read-only spans. Pick maps a random number onto the length of a list, so order and length
 * shape the result: adding, removing or moving an entry changes the data made from the same seed.
 * Some lists repeat an entry to make it more likely. Towns point to tours by position, so those
 * two tables must be changed together. The arrays are static, so the spans stay valid for the
 * whole run.
 */
#include "office/DemoVocabulary.h"

namespace {

// The position is the tour's identity: the last field of a town is an index into this table.
// Inserting a tour in the middle would move towns to the wrong tour, so new ones belong at the
// end. A driver or a weekday may occur more than once, so neither identifies a tour.
constexpr DemoTour Tours[] = {
    {"MIT", "Mittelhaardt", "Jürgen Bauer", "Montag"},
    {"DÜW", "Bad Dürkheim und Unterhaardt", "Sven Weiß", "Dienstag"},
    {"NW", "Neustadt und Haßloch", "Käthe Schäfer", "Mittwoch"},
    {"SÜW", "Südliche Weinstraße", "Jürgen Bauer", "Donnerstag"},
    {"VOR", "Vorderpfalz und Rhein", "Sven Weiß", "Freitag"},
    {"MA", "Mannheim und Bergstraße", "Käthe Schäfer", "Freitag"},
};

// The last field is the zero-based tour, from 0 for MIT to 5 for MA, and has to stay below the
// number of tours, because the invoice code uses it unchecked as an index. Customers keep the
// position of their town, so the order matters here too. Postal codes are not unique: 67487
// belongs to both Maikammer and St. Martin. Postal and area codes are text, which keeps the
// leading zero, and an area code has at most five characters, the length NewPhone keeps.
constexpr DemoTown Towns[] = {
    {"Deidesheim", "67146", "06326", 49.4075, 8.1844, 0},
    {"Forst an der Weinstraße", "67147", "06326", 49.4236, 8.1939, 0},
    {"Ruppertsberg", "67152", "06326", 49.3995, 8.1962, 0},
    {"Wachenheim an der Weinstraße", "67157", "06322", 49.4420, 8.1790, 0},
    {"Meckenheim", "67149", "06326", 49.4046, 8.2386, 0},
    {"Niederkirchen bei Deidesheim", "67150", "06326", 49.4170, 8.2070, 0},
    {"Bad Dürkheim", "67098", "06322", 49.4594, 8.1683, 1},
    {"Kallstadt", "67169", "06322", 49.4917, 8.1742, 1},
    {"Freinsheim", "67251", "06353", 49.5066, 8.2117, 1},
    {"Herxheim am Berg", "67273", "06353", 49.5072, 8.1784, 1},
    {"Grünstadt", "67269", "06359", 49.5630, 8.1680, 1},
    {"Erpolzheim", "67167", "06353", 49.4890, 8.2220, 1},
    {"Neustadt an der Weinstraße", "67433", "06321", 49.3539, 8.1389, 2},
    {"Neustadt-Gimmeldingen", "67435", "06321", 49.3765, 8.1556, 2},
    {"Neustadt-Hambach", "67434", "06321", 49.3280, 8.1330, 2},
    {"Maikammer", "67487", "06321", 49.3053, 8.1317, 2},
    {"Lambrecht (Pfalz)", "67466", "06325", 49.3707, 8.0726, 2},
    {"Haßloch", "67454", "06324", 49.3628, 8.2585, 2},
    {"Landau in der Pfalz", "76829", "06341", 49.1987, 8.1180, 3},
    {"Edenkoben", "67480", "06323", 49.2838, 8.1270, 3},
    {"St. Martin", "67487", "06323", 49.3000, 8.1050, 3},
    {"Rhodt unter Rietburg", "76835", "06323", 49.2700, 8.1070, 3},
    {"Bad Bergzabern", "76887", "06343", 49.1030, 7.9990, 3},
    {"Edesheim", "67483", "06323", 49.2630, 8.1350, 3},
    {"Speyer", "67346", "06232", 49.3173, 8.4312, 4},
    {"Ludwigshafen am Rhein", "67059", "0621", 49.4774, 8.4452, 4},
    {"Schifferstadt", "67105", "06235", 49.3843, 8.3769, 4},
    {"Limburgerhof", "67117", "06236", 49.4215, 8.3920, 4},
    {"Frankenthal (Pfalz)", "67227", "06233", 49.5341, 8.3531, 4},
    {"Böhl-Iggelheim", "67459", "06324", 49.3750, 8.3030, 4},
    {"Mannheim", "68159", "0621", 49.4875, 8.4660, 5},
    {"Heidelberg", "69117", "06221", 49.3988, 8.6724, 5},
    {"Schwetzingen", "68723", "06202", 49.3833, 8.5700, 5},
    {"Weinheim", "69469", "06201", 49.5450, 8.6690, 5},
    {"Viernheim", "68519", "06204", 49.5380, 8.5780, 5},
    {"Hockenheim", "68766", "06205", 49.3220, 8.5470, 5},
};

// Double names such as "Hans-Jürgen" are one entry and must not be split at the hyphen. Non-ASCII
// letters take several bytes, so the strings have to pass through Utf8 before characters are
// counted or cut.
constexpr const char* MaleFirstNames[] = {
    "Peter", "Michael", "Thomas", "Andreas", "Wolfgang", "Klaus", "Jürgen", "Günter", "Stefan",
    "Christian", "Uwe", "Werner", "Horst", "Frank", "Dieter", "Bernd", "Jörg", "Ralf", "Helmut",
    "Manfred", "Björn", "Matthias", "Markus", "Tobias", "Lukas", "Jan", "Jens", "Sören",
    "Hans-Jürgen", "Karl-Heinz", "Rüdiger", "Götz", "Heinz", "Fritz", "Maximilian", "Florian",
};

// Kept apart from the male names, so that a first name can be matched to a salutation. Nothing
// ties the two lists together by position, and they may differ in length.
constexpr const char* FemaleFirstNames[] = {
    "Sabine", "Petra", "Monika", "Andrea", "Gabriele", "Birgit", "Ursula", "Karin", "Renate",
    "Susanne", "Claudia", "Stefanie", "Julia", "Anna", "Käthe", "Jutta", "Brigitte", "Heike",
    "Martina", "Elke", "Bärbel", "Doris", "Ingrid", "Hannelore", "Christa", "Gisela", "Lena",
    "Marie", "Sophie", "Lea", "Annegret", "Rosemarie", "Dörte", "Margit", "Anneliese", "Helga",
};

// A few names with an apostrophe: the app strips it on loading, as the office
// program's own exports would make it.
constexpr const char* Surnames[] = {
    "Müller", "Schmidt", "Schneider", "Fischer", "Weber", "Meyer", "Wagner", "Becker", "Schulz",
    "Hoffmann", "Schäfer", "Koch", "Bauer", "Richter", "Klein", "Wolf", "Schröder", "Neumann",
    "Schwarz", "Zimmermann", "Braun", "Krüger", "Hofmann", "Hartmann", "Lange", "Schmitt", "Werner",
    "Schmitz", "Krause", "Meier", "Lehmann", "Schmid", "Schulze", "Maier", "Köhler", "Herrmann",
    "König", "Walter", "Mayer", "Huber", "Kaiser", "Fuchs", "Peters", "Lang", "Scholz", "Möller",
    "Weiß", "Jung", "Hahn", "Schubert", "Vogel", "Friedrich", "Keller", "Günther", "Frank", "Berger",
    "Winkler", "Roth", "Beck", "Lorenz", "Baumann", "Franke", "Albrecht", "Schuster", "Simon",
    "Ludwig", "Böhm", "Winter", "Kraus", "Martin", "Schumacher", "Krämer", "Vogt", "Stein", "Jäger",
    "Otto", "Sommer", "Groß", "Seidel", "Heinrich", "Brandt", "Haas", "Schreiber", "Graf", "Schulte",
    "Dietrich", "Ziegler", "Kuhn", "Kühn", "Pohl", "Engel", "Horn", "Busch", "Bergmann", "Voigt",
    "Sauer", "Arnold", "Wolff", "Pfeiffer", "Strauß", "Preuß", "Götz", "Bürklin", "Dörr", "Löffler",
    "Spieß", "Kößler", "Hüther", "Jöst", "Haßler", "Nußbaum", "O'Neil", "D'Angelo",
};

// Names carry no house number. Callers add a blank and a number, so "Mühlweg" and 12 become
// "Mühlweg 12". Changed customers and separate delivery addresses both draw from this list.
constexpr const char* Streets[] = {
    "Weinstraße", "Hauptstraße", "Bahnhofstraße", "Kirchgasse", "Schloßstraße", "Am Rebenhang",
    "Lindenstraße", "Mühlweg", "Gartenstraße", "Winzergasse", "Kelterstraße", "Im Gäßchen",
    "Marktplatz", "Rosengasse", "Römerstraße", "Pfarrgasse", "Waldstraße", "Schulstraße",
    "Ringstraße", "Am Sonnenberg", "Bergstraße", "Talstraße", "Obergasse", "Untergasse",
    "Friedhofstraße", "Neugasse", "Kurgartenstraße", "Weinbergstraße", "Gerberstraße", "Hintergasse",
    "Königsbacher Straße", "Maxstraße", "Goethestraße", "Schillerstraße", "Am Mühlbach", "Rebenweg",
};

// Each entry is a complete name, including a legal form where there is one, so nothing needs to be
// added to it.
constexpr const char* BusinessNames[] = {
    "Gasthaus Zur Traube", "Gasthaus Zum Lamm", "Gasthaus Zur Krone", "Gasthaus Zum Ochsen",
    "Weinstube Zum Engel", "Weinstube Alte Kelter", "Weinstube Am Brunnen", "Restaurant Schwarzer Hahn",
    "Hotel Zur Post", "Hotel Am Kurpark", "Vinothek am Markt", "Landgasthof Sonnenhof",
    "Getränke Hörner GmbH", "Feinkost Bürkle", "Weinhandel Strauß KG", "Pfälzer Stubb",
    "Straußwirtschaft Im Höfchen", "Café Rebstock", "Bistro Weinlaube", "Weinkontor Kößler",
};

// Complete names again. A number such as 1889 is part of the name and not a value to be read.
constexpr const char* ClubNames[] = {
    "Gesangverein Liederkranz", "Turnverein 1889", "Karnevalverein Grün-Weiß", "Heimatverein",
    "Musikverein Harmonie", "Förderverein Weinfest",
};

// Domains stand without the "@", which the code that builds an address has to supply.
constexpr const char* MailDomains[] = {
    "t-online.de", "web.de", "gmx.de", "gmx.net", "freenet.de", "outlook.de", "gmail.com", "posteo.de", "online.de",
};

// Prefixes include the leading zero but no trailing blank. ChangeCustomer adds the blank and seven
// digits: "0170" and 1234567 give "0170 1234567".
constexpr const char* MobilePrefixes[] = {
    "0151", "0152", "0157", "0159", "0160", "0162", "0170", "0171", "0172", "0173", "0174", "0175", "0176", "0177", "0178", "0179",
};

// Finished texts without placeholders. They contain commas, so they cannot be joined with commas
// and split again.
constexpr const char* Remarks[] = {
    "Hund im Hof, bitte klingeln und warten",
    "Nur vormittags liefern",
    "Zahlt immer bar bei Lieferung",
    "Lastschriftmandat liegt vor",
    "Verträgt keinen Schwefel, nur ungeschwefelte Weine anbieten",
    "Kunde seit der Weinprobe 1998, sehr treu",
    "Lieferung bei Abwesenheit an Nachbarn Nr. 12",
    "Bestellt jedes Jahr zu Weihnachten drei Kisten Riesling",
    "Rechnung bitte an die Firmenadresse",
    "Kein Werbematerial zuschicken",
    "Schwerhörig, am Telefon laut sprechen",
    "Mag trockene Rotweine, Dornfelder eher nicht",
};

// The texts mention places such as the Marktplatz or the Gartenstraße but have no link to a town
// or street, so a description may not fit the address beside it.
constexpr const char* RouteDescriptions[] = {
    "Einfahrt hinter der Kirche, zweites Hoftor links",
    "Zufahrt über den Wirtschaftsweg, Tor mit Weinranken",
    "Hintereingang über die Gartenstraße benutzen",
    "Im Hof rechts, Kellertür",
    "Parken am Marktplatz, 50 m Fußweg",
    "Klingel bei Wohnung 3, 2. OG, kein Aufzug",
    "Lieferanteneingang an der Rückseite, Rampe",
    "Navi führt falsch, Einfahrt ist 100 m nach der Tankstelle",
};

// Bare codes without a separator; a field that holds several has to supply one.
constexpr const char* SelectionCodes[] = {"WP", "NL", "WF", "WH", "VIP", "SK", "PR"};

// Riesling fills three of the thirteen places, so an even pick returns it in about 23 percent of
// cases. Removing the repeats as duplicates would change the mix.
constexpr const char* WhiteGrapes[] = {
    "Riesling", "Riesling", "Riesling", "Grauburgunder", "Weißburgunder", "Chardonnay", "Silvaner",
    "Müller-Thurgau", "Gewürztraminer", "Scheurebe", "Sauvignon Blanc", "Muskateller", "Rieslaner",
};

// Spätburgunder stands twice among nine entries and is drawn twice as often as any other red
// grape.
constexpr const char* RedGrapes[] = {
    "Spätburgunder", "Spätburgunder", "Dornfelder", "Portugieser", "St. Laurent", "Cabernet Dorsa", "Merlot", "Regent", "Lemberger",
};

// Village and site form one string, so a vineyard cannot be combined with the wrong village.
constexpr const char* Vineyards[] = {
    "Deidesheimer Paradiesgarten", "Deidesheimer Kieselberg", "Deidesheimer Langenmorgen", "Deidesheimer Herrgottsacker",
    "Forster Pechstein", "Forster Jesuitengarten", "Forster Ungeheuer", "Ruppertsberger Reiterpfad",
    "Wachenheimer Gerümpel", "Dürkheimer Michelsberg", "Kallstadter Saumagen", "Ungsteiner Herrenberg",
    "Gimmeldinger Mandelgarten", "Haardter Herzog", "Ruppertsberger Nußbien",
};

// No entry is repeated, so an even pick gives each quality the same chance of one in seven.
constexpr const char* Qualities[] = {"Gutswein", "Ortswein", "Qualitätswein", "Kabinett", "Spätlese", "Auslese", "Lagenwein"};

// Three of the six places are "trocken", so half of all even picks are dry.
constexpr const char* Tastes[] = {"trocken", "trocken", "trocken", "halbtrocken", "feinherb", "lieblich"};

// Prices are whole cents, so 250 is 2,50, followed by the tax rate in percent. The last number
// matches a position in MainCategories counted from 1: 6 is "Saft und Feinkost", 7 "Brände und
// Liköre" and 8 "Zubehör und Gutscheine". The second text is the volume in litres with a decimal
// comma and stays empty for articles without one.
constexpr DemoPlainArticle PlainArticles[] = {
    {"Geschenkkarton für 3 Flaschen", "", 250, 19, 8},
    {"Geschenkkarton für 6 Flaschen", "", 350, 19, 8},
    {"Holzkiste 6er mit Brandzeichen", "", 850, 19, 8},
    {"Traubensaft weiß 1,0 l", "1,00", 390, 19, 6},
    {"Traubensaft rot 1,0 l", "1,00", 390, 19, 6},
    {"Traubenkernöl 0,25 l", "0,25", 990, 7, 6},
    {"Weingelee Riesling 200 g", "", 450, 7, 6},
    {"Tresterbrand 0,5 l", "0,50", 1950, 19, 7},
    {"Weinbergpfirsichlikör 0,5 l", "0,50", 1490, 19, 7},
    {"Weinglas Riesling, 6 Stück", "", 4140, 19, 8},
    {"Kellnermesser mit Weingut-Logo", "", 1290, 19, 8},
    {"Weinprobe pro Person", "", 1500, 19, 8},
    {"Buch: Die Pfalz und ihre Weine", "", 2490, 7, 8},
    {"Gutschein 25 €", "", 2500, 0, 8},
    {"Versandkosten pauschal", "", 690, 19, 8},
    {"Leergut-Pfand pro Flasche", "", 15, 19, 8},
};

// The order is tied to the last number of the plain articles. A category inserted before the sixth
// would shift juices, spirits and accessories into the wrong group.
constexpr const char* MainCategories[] = {
    "Weißwein", "Rotwein", "Roséwein", "Sekt und Secco", "Edelsüße Weine", "Saft und Feinkost", "Brände und Liköre", "Zubehör und Gutscheine",
};

// Plain labels, unlike the categories above: no other table here refers to them by position.
constexpr const char* Cellars[] = {
    "Hauptkeller", "Gewölbekeller 1", "Gewölbekeller 2", "Flaschenlager Halle A", "Flaschenlager Halle B", "Verkaufsraum", "Außenlager Kallstadt",
};

// The order is not that of DemoCustomerKind: resellers come second here, while Retailer is third
// there. The enum value therefore cannot serve as an index into this list. Customers hold a price
// list number that counts from 1.
constexpr const char* PriceListNames[] = {
    "Endverbraucher", "Wiederverkäufer", "Gastronomie", "Vereine und Feste", "Mitarbeiter",
};

// "Telefonat" and "Bestellung" stand twice among ten entries, so each makes up a fifth of the past
// contacts. "Wiedervorlage" and "Rückruf" are absent because the code that creates open entries
// sets them itself.
constexpr const char* HistoryKinds[] = {
    "Besuch", "Telefonat", "Telefonat", "Weinprobe", "Bestellung", "Bestellung", "Reklamation", "Angebot", "Brief", "E-Mail",
};

// MakeCustomerHistory joins up to three different sentences into one note, so at least three
// distinct entries must remain. An entry must not contain "|" or a double blank, since both would
// break the line in the middle of a sentence.
constexpr const char* HistorySentences[] = {
    "Weinprobe mit acht Weinen vor Ort.",
    "Kunde sehr zufrieden mit dem Kallstadter Saumagen.",
    "Hat zwei Kisten Riesling trocken bestellt.",
    "Rückfrage zur letzten Rechnung, Betrag war korrekt.",
    "Möchte die neue Preisliste per Post.",
    "Korken beim Spätburgunder bemängelt, Ersatzflasche mitgegeben.",
    "Lieferung unvollständig, ein Karton fehlte, wird nachgeliefert.",
    "Angebot für Hochzeitsfeier über 120 Flaschen Sekt erstellt.",
    "Fragt nach edelsüßen Weinen für Geburtstag.",
    "Teilnahme an der Frühjahrsweinprobe mit vier Personen.",
    "Neue Telefonnummer notiert.",
    "Will im Herbst zur Lese vorbeikommen.",
    "Gastronomie möchte Schoppenwein im 1-Liter-Gebinde.",
    "Kunde zieht um, neue Adresse folgt.",
    "Sehr freundliches Gespräch, kauft gern Grauburgunder.",
    "Zahlung per Überweisung angekündigt.",
};

// These open the note of a follow-up, and further text may be appended after a separator, so each
// entry has to be a full sentence with its closing mark.
constexpr const char* FollowUpSentences[] = {
    "Bitte zurückrufen wegen Weihnachtsbestellung.",
    "Nachfragen, ob das Angebot angenommen wird.",
    "Termin für die Weinprobe vereinbaren.",
    "Neue Preisliste vorbeibringen.",
    "Erinnern: offene Rechnung noch nicht bezahlt.",
    "Fragen, ob die Ersatzlieferung angekommen ist.",
    "Einladung zum Hoffest persönlich überbringen.",
    "Sektbestellung für Vereinsjubiläum bestätigen.",
};

// The first five entries take a name at "%1", the others have no placeholder. Calling QString::arg
// on those makes Qt print a warning and return the text unchanged, so the placeholder should be
// checked for first.
constexpr const char* AppointmentSubjects[] = {
    "Weinprobe bei %1",
    "Lieferung an %1",
    "Besuch bei %1",
    "Rückruf %1",
    "Abholung Leergut bei %1",
    "Kellerführung mit Gruppe",
    "Messestand ProWein vorbereiten",
    "Weinfest: Stand aufbauen",
    "Etikettenfreigabe Druckerei",
    "Steuerberater Jahresabschluss",
    "Weinbergsbegehung mit dem Kellermeister",
    "Fotograf für die neue Preisliste",
};

// Drawn for about 15 percent of the delivered invoices and written to their BVart column; the
// others leave it empty.
constexpr const char* DeliveryNotes[] = {
    "Kiste vor die Garage stellen",
    "Bitte vorher anrufen",
    "Nachbarin nimmt an",
    "Leergut mitnehmen",
    "Lieferung ab 14 Uhr",
};

} // namespace

// The array converts to a span that carries its own length, so an added entry reaches all callers
// without a count to update, and nothing is copied.
std::span<const DemoTown> DemoTowns() { return Towns; }
// The tour table is written in this order, and the size of the span sets the number of stop
// counters in the invoice code.
std::span<const DemoTour> DemoTours() { return Tours; }
// A list drawn from with Pick must not be empty: Between(0, -1) would compute a range of 0 and
// divide by it.
std::span<const char* const> DemoMaleFirstNames() { return MaleFirstNames; }
std::span<const char* const> DemoFemaleFirstNames() { return FemaleFirstNames; }
std::span<const char* const> DemoSurnames() { return Surnames; }
std::span<const char* const> DemoStreets() { return Streets; }
std::span<const char* const> DemoBusinessNames() { return BusinessNames; }
std::span<const char* const> DemoClubNames() { return ClubNames; }
std::span<const char* const> DemoMailDomains() { return MailDomains; }
std::span<const char* const> DemoMobilePrefixes() { return MobilePrefixes; }
std::span<const char* const> DemoRemarks() { return Remarks; }
std::span<const char* const> DemoRouteDescriptions() { return RouteDescriptions; }
std::span<const char* const> DemoSelectionCodes() { return SelectionCodes; }
std::span<const char* const> DemoWhiteGrapes() { return WhiteGrapes; }
std::span<const char* const> DemoRedGrapes() { return RedGrapes; }
std::span<const char* const> DemoVineyards() { return Vineyards; }
std::span<const char* const> DemoQualities() { return Qualities; }
std::span<const char* const> DemoTastes() { return Tastes; }
// Returns whole records, so name, price, tax rate and category of an article stay together.
std::span<const DemoPlainArticle> DemoPlainArticles() { return PlainArticles; }
std::span<const char* const> DemoMainCategories() { return MainCategories; }
std::span<const char* const> DemoCellars() { return Cellars; }
std::span<const char* const> DemoPriceListNames() { return PriceListNames; }
std::span<const char* const> DemoHistoryKinds() { return HistoryKinds; }
std::span<const char* const> DemoHistorySentences() { return HistorySentences; }
std::span<const char* const> DemoFollowUpSentences() { return FollowUpSentences; }
std::span<const char* const> DemoAppointmentSubjects() { return AppointmentSubjects; }
// Like the other text lists, this yields raw UTF-8 pointers, which callers convert with Utf8 when
// they build a row.
std::span<const char* const> DemoDeliveryNotes() { return DeliveryNotes; }
