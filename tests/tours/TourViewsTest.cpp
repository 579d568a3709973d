#include "GuiInput.h"
#include "TourData.h"
#include "ViewItems.h"

#include <QFile>
#include <QFont>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The tour screen at that size, with the tour T1 stored as the choice.
struct TourView : LoadedView {
    explicit TourView(const QStringList& data)
        : LoadedView(data, [](TestApp& app) { app.WriteSetting("Tour", "tour", "T1"); })
    {
        EXPECT_TRUE(loaded);
    }
    TourScreen* Open(int width, int height)
    {
        Resize(width, height);
        auto* screen = OpenTours(*main);
        host.Settle();
        return screen;
    }
};

QStringList Stops()
{
    return {CreateAlt(), Tour("T1"), Tour("T2"), CreateRechnungen(), CreateRechnungendet(),
            Invoice({{"Rechnungs_id", "57"}, {"Rechnungsnummer", "24001"}, {"datum", "14.03.2024"}, {"Ausl", "T1"},
                     {"TP", "1"}, {"nachname", "Becker"}, {"vorname", "Anna"}, {"ort", "Landau"},
                     {"straße", "Hauptstraße 1"}, {"betrag", "123,50"}, {"erledigt", "0"}, {"bezahlt", "0"},
                     {"tel", "06341 1"}, {"wegb", "Hinter der Kelter links"}}),
            Invoice({{"Rechnungs_id", "58"}, {"Ausl", "T1"}, {"TP", "2"}, {"nachname", "Klein"}, {"erledigt", "0"}}),
            Invoice({{"Rechnungs_id", "59"}, {"Ausl", "T2"}, {"TP", "1"}, {"nachname", "Weber"}, {"erledigt", "0"}}),
            Line("57,00", "6", "Riesling trocken")};
}

} // namespace

TEST(TourViews, EveryStateLoadsWithoutWarnings)
{
    for (const QStringList& data : {QStringList{}, Stops()}) {
        TourView v(data);
        for (const auto& [width, height] : {std::pair{400, 800}, std::pair{1280, 800}}) {
            TourScreen* screen = v.Open(width, height);
            ASSERT_NE(screen, nullptr);
            // The screen is kept: the second size shows the card the first one left.
            EXPECT_NE(v.Item(data.isEmpty() ? "noTours" : screen->cardId() > 0 ? "addressLabel" : "noDelivery"), nullptr);
            if (!data.isEmpty()) {
                screen->orderListItemClicked(1);
                EXPECT_NE(v.Item("addressLabel"), nullptr);
                screen->markDelivered();
                EXPECT_NE(v.Item("deliveredState"), nullptr);
            }
            v.app.screens->CloseTop();
            v.host.Settle(2);
        }
        // A full load frees the screen while its view is up.
        v.Open(400, 800);
        v.main->FreeCachedScreens();
        v.host.Settle();
        EXPECT_EQ(v.host.Warnings(), QStringList());
    }
}

TEST(TourViews, TheDriversRoundOnAPhone)
{
    TourView v(Stops());
    TourScreen* screen = v.Open(400, 800);
    // The list is out first; the next stop is marked.
    QQuickItem* first = v.Item("stop0");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(v.Item("nextStopMark"), nullptr);
    Click(v.host.Window(), first);
    v.host.Settle(4);
    EXPECT_FALSE(screen->sidePanel->opened());
    QQuickItem* address = v.Item("addressLabel");
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->property("text").toString(), "Landau\nHauptstraße 1");
    EXPECT_EQ(v.Item("invoiceLabel2")->property("text").toString(), "123,50 €");
    EXPECT_EQ(v.Item("directionsMemo")->property("text").toString(), "Hinter der Kelter links");

    // A note typed on the card and "erledigt": written, and the list is back with the
    // stop ticked off and the next one marked.
    QQuickItem* note = v.Item("noteMemo");
    ASSERT_NE(note, nullptr);
    note->forceActiveFocus();
    Type(v.host.Window(), "Hof");
    EXPECT_EQ(screen->noteMemo->text(), "Hof");
    Click(v.host.Window(), v.Item("deliveredButton"));
    v.host.Settle(4);
    const QList<QStringList> written{{"-1", "Hof", "-1"}};
    EXPECT_EQ(QueryRows(v.app, "select erledigt, BVart, App_Change from Rechnungen where APPID_Rechnungen=1"), written);
    EXPECT_TRUE(screen->sidePanel->opened());
    EXPECT_NE(v.Item("deliveredMark"), nullptr);
    EXPECT_EQ(screen->nextStop(), 2);

    // The header's save button says so.
    screen->orderListItemClicked(1);
    v.host.Settle(4);
    Click(v.host.Window(), v.Item("saveButton"));
    EXPECT_EQ(v.app.dialogs->text(), "gespeichert");
    EXPECT_EQ(v.host.Warnings(), QStringList());
}

TEST(TourViews, TheTourChoiceListsAndIsStoredWhenLeft)
{
    TourView v(Stops());
    TourScreen* screen = v.Open(1280, 800);
    ASSERT_TRUE(screen->sidePanel->docked());
    QQuickItem* choice = v.Item("tour");
    ASSERT_NE(choice, nullptr);
    choice->forceActiveFocus();
    QTest::keyClick(v.host.Window(), Qt::Key_Down);
    v.host.Settle(2);
    EXPECT_EQ(screen->tour->text(), "T2");
    EXPECT_EQ(Shown(*screen), QStringList{"1 --> Weber |  |  | 3"});
    EXPECT_EQ(IniFile(v.app.context().SettingsPath()).ReadString("Tour", "tour", ""), "T1");
    Click(v.host.Window(), v.Item("search"));
    v.host.Settle(2);
    EXPECT_EQ(IniFile(v.app.context().SettingsPath()).ReadString("Tour", "tour", ""), "T2");
    EXPECT_EQ(v.host.Warnings(), QStringList());
}

// The header's save keeps the stop open; "erledigt" closes it. A driver tells them
// apart by their pictures alone.
TEST(TourViews, SaveAndErledigtShowDifferentPictures)
{
    TourView v(Stops());
    TourScreen* screen = v.Open(1280, 800);
    screen->orderListItemClicked(1);
    v.host.Settle(2);
    QQuickItem* save = v.Item("saveButton");
    QQuickItem* delivered = v.Item("deliveredButton");
    ASSERT_NE(save, nullptr);
    ASSERT_NE(delivered, nullptr);
    auto picture = [](QQuickItem* button) {
        QFile file(":/qt/qml/Traminor/src/app/icons/" + button->property("iconName").toString() + ".svg");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    EXPECT_FALSE(picture(save).isEmpty());
    EXPECT_FALSE(picture(delivered).isEmpty());
    EXPECT_NE(picture(save), picture(delivered));
}

// A long round on a phone: after "erledigt" the list is back with the next open stop
// in view, not at the top among the stops done long ago.
TEST(TourViews, AfterErledigtTheNextStopIsInView)
{
    QStringList data { CreateAlt(), Tour("T1"), CreateRechnungen(), CreateRechnungendet() };
    for (int stop = 1; stop <= 30; ++stop)
        data.append(Invoice({ { "Ausl", "T1" }, { "TP", QString::number(stop) },
            { "nachname", "Kunde" + QString::number(stop) }, { "erledigt", stop < 25 ? "-1" : "0" } }));
    TourView v(data);
    TourScreen* screen = v.Open(400, 800);
    screen->orderListItemClicked(25);
    v.host.Settle(4);
    Click(v.host.Window(), v.Item("deliveredButton"));
    v.host.Settle(4);
    ASSERT_TRUE(screen->sidePanel->opened());
    ASSERT_EQ(screen->nextStop(), 26);
    auto* list = qobject_cast<QQuickItem*>(v.Item("stopList"));
    ASSERT_NE(list, nullptr);
    const double top = list->property("contentY").toDouble();
    const double rowTop = 25 * screen->orderList->itemHeight();
    EXPECT_GE(rowTop, top);
    EXPECT_LE(rowTop + screen->orderList->itemHeight(), top + list->height());
    EXPECT_EQ(v.host.Warnings(), QStringList());
}

// The title grows with the font size of the settings, and the bar with it.
TEST(TourViews, TheHeaderFollowsTheFontSize)
{
    for (const auto& [sizeIndex, pixels] : { std::pair { 1, 20 }, std::pair { 7, 41 } }) {
        TourView v(Stops());
        v.app.WriteSetting("Font", "size", QString::number(sizeIndex));
        // The setting is read when the screen is made.
        TourScreen* screen = v.Open(1280, 800);
        screen->orderListItemClicked(1);
        v.host.Settle(2);
        QQuickItem* header = v.Item("header");
        ASSERT_NE(header, nullptr);
        ASSERT_FALSE(header->childItems().isEmpty());
        QQuickItem* title = header->childItems().first();
        EXPECT_EQ(title->property("text").toString(), "Becker Anna");
        EXPECT_EQ(title->property("font").value<QFont>().pixelSize(), pixels) << sizeIndex;
        // Title and subtitle stay inside the bar.
        QQuickItem* bar = header->parentItem()->parentItem();
        EXPECT_LE(header->mapToItem(bar, QPointF(0, header->height())).y(), bar->height()) << sizeIndex;
        EXPECT_EQ(v.host.Warnings(), QStringList());
    }
}
