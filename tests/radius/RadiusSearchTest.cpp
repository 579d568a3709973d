#include "RadiusData.h"

#include "radius/RadiusSearch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace radius;

namespace {

struct Search {
    Search(const QStringList& rows)
    {
        app.ExecSql(QStringList{CreateCustomers()} + rows);
        app.Build();
    }
    QStringList Within(double km) { return CustomersWithinRadius(app.context(), km, CentreLat, CentreLon); }
    // The key and id of each entry: "000000000|1".
    QStringList Keys(double km)
    {
        QStringList keys;
        for (const QString& entry : Within(km))
            keys.append(entry.section(QLatin1Char('|'), 0, 1));
        return keys;
    }
    TestApp app;
};

} // namespace

TEST(RadiusSearch, DistanceFollowsTheHaversineFormulaWithItsPi)
{
    EXPECT_EQ(DistanceKm(CentreLat, CentreLon, CentreLat, CentreLon), 0.0);
    // One degree of latitude: 6371 km x 3.14159 / 180, not the 111.19508 km of full pi.
    EXPECT_DOUBLE_EQ(DistanceKm(49, 8, 50, 8), 6371 * 3.14159 / 180);
    // Along a parallel the meridians draw together: 1 degree east at 60 north is half.
    EXPECT_NEAR(DistanceKm(60, 8, 60, 9), 6371 * 3.14159 / 180 / 2, 0.01);
    // No position (latitude 0) lies 999999 km away; a distance that cannot be computed
    // has no value, which the search turns into 9999 km.
    EXPECT_EQ(DistanceKm(CentreLat, CentreLon, 0, 8.2), NoPositionKm);
    EXPECT_TRUE(std::isnan(DistanceKm(CentreLat, CentreLon, std::numeric_limits<double>::quiet_NaN(), 8.2)));
    EXPECT_EQ(DistanceKey(0), "000000000");
    EXPECT_EQ(DistanceKey(12.34), "000001234");
    EXPECT_EQ(DistanceKey(0.125), "000000012"); // hundredths, halves to even
    EXPECT_EQ(DistanceKey(NoPositionKm), "099999900");
}

TEST(RadiusSearch, EntriesCarryKeyIdAddressAndNameNearestFirst)
{
    Search search({Customer("1", "Mustermann", GxNorth(0)), Customer("2", "Weit", GxNorth(12.5), Gy(), "Forst", "Am Rebhang 3"),
                   Customer("3", "Nah", GxNorth(4.2))});
    EXPECT_EQ(search.Within(100), QStringList({"000000000|1|Musterstadt, Hauptstraße 1 : \r\nMustermann Max",
                                               "000000420|3|Musterstadt, Hauptstraße 1 : \r\nNah Max",
                                               "000001250|2|Forst, Am Rebhang 3 : \r\nWeit Max"}));
    EXPECT_EQ(search.Keys(5), QStringList({"000000000|1", "000000420|3"}));
}

TEST(RadiusSearch, TheRadiusIncludesADistanceEqualToIt)
{
    Search search({Customer("1", "Eins", GxNorth(1.0))});
    const double exact = DistanceKm(CentreLat, CentreLon, GxNorth(1.0).toDouble() / 1000000, CentreLon);
    ASSERT_NEAR(exact, 1.0, 0.0002);
    EXPECT_EQ(search.Keys(exact), QStringList({"000000100|1"}));
    EXPECT_EQ(search.Keys(std::nextafter(exact, 0.0)), QStringList());
}

TEST(RadiusSearch, TiesAreOrderedByTheTextAfterTheKey)
{
    // The same spot: the ids compare as text, so 100 and 10 come before 9.
    Search search({Customer("9", "Neun", GxNorth(3)), Customer("10", "Zehn", GxNorth(3)),
                   Customer("100", "Hundert", GxNorth(3)), Customer("11", "Elf", GxNorth(2.99))});
    EXPECT_EQ(search.Keys(10), QStringList({"000000299|11", "000000300|100", "000000300|10", "000000300|9"}));
}

TEST(RadiusSearch, CustomersWithoutAPositionOrWithAnUnusableOneLieOutside)
{
    Search search({Customer("1", "Ohne", "0"), Customer("2", "Kaputt", "abc"), Customer("3", "Leer", ""),
                   Customer("4", "Unzahl", "nan"), Customer("5", "Komma", GxNorth(2).append(",0"))});
    // gx 0, or a gx that is no number, is no position: only a radius of 999999 km takes it.
    EXPECT_EQ(search.Keys(100), QStringList({"000000200|5"}));
    EXPECT_EQ(search.Keys(999998.99), QStringList({"000000200|5", "000999900|4"}));
    EXPECT_EQ(search.Keys(999999),
              QStringList({"000000200|5", "000999900|4", "099999900|1", "099999900|2", "099999900|3"}));
    // A distance that cannot be computed counts as 9999 km.
    EXPECT_EQ(search.Keys(9998).size(), 1);
    EXPECT_EQ(search.Keys(9999).size(), 2);
}

TEST(RadiusSearch, NoCustomerTableListsNobody)
{
    TestApp app;
    app.Build();
    EXPECT_EQ(CustomersWithinRadius(app.context(), 100, CentreLat, CentreLon), QStringList());
}

TEST(RadiusSearch, GridShowsWholeKilometresHalvesToEven)
{
    const QVector<QStringList> rows = RadiusGridRows(
        {"000001250|2|Forst, Am Rebhang 3 : \r\nWeit Max", "000001350|7|A, B : \r\nC D", "000000049|1|x|y",
         "000000051|3|x : \r\ny", "099999900|4|o : \r\np"});
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0], QStringList({"12", "2", "Forst, Am Rebhang 3 : \r\nWeit Max"}));
    EXPECT_EQ(rows[1][0], "14");
    EXPECT_EQ(rows[2], QStringList({"0", "1", "x"})); // a "|" in a value cuts the entry there
    EXPECT_EQ(rows[3][0], "1");
    EXPECT_EQ(rows[4][0], "999999");
}

TEST(RadiusSearch, RouteGoesFromTheCentreToTheCustomersAddress)
{
    const QString maps = QStringLiteral("https://maps.google.com/maps");
    EXPECT_EQ(RouteAddress(maps, "Musterstadt, Hauptstraße 1 : \r\nMustermann Max", "50,1", "8,2"),
              "https://maps.google.com/maps?daddr=Musterstadt,+Hauptstraße+1+&saddr=50.1,8.2");
    // "&", "#" and "+" would end or change the destination; without ":" there is none.
    EXPECT_EQ(RouteAddress(maps, "A&B #2+3 : \r\nX", "49,407500", "8,184400"),
              "https://maps.google.com/maps?daddr=A%26B+%232%2B3+&saddr=49.407500,8.184400");
    EXPECT_EQ(RouteAddress(maps, "kein Doppelpunkt", "1", "2"), "https://maps.google.com/maps?daddr=&saddr=1,2");
}
