#include "../exchange/ExchangeFixture.h"
#include "GuiInput.h"

#include "app/WindowHost.h"
#include "calendar/CalendarScreen.h"
#include "catalogue/ArticleScreen.h"
#include "catalogue/BottleBookScreen.h"
#include "customers/IncomingCallScreen.h"
#include "customers/CustomerScreen.h"
#include "orders/OrderScreen.h"
#include "radius/RadiusScreen.h"
#include "tours/TourScreen.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <functional>
#include <gtest/gtest.h>

namespace
{

// What a user acts on: a screen reader announces these, and voice control and UI
// automation find them, by name.
bool Actionable(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::ListItem:
    case QAccessible::Cell:
    case QAccessible::MenuItem:
    case QAccessible::Link:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return true;
    default:
        return false;
    }
}

// The QML type and object names from the item up to the window, so a failure says
// which control of which view it is.
QString Describe(QQuickItem* item)
{
    QStringList path;
    for (QQuickItem* at = item; at && path.size() < 6; at = at->parentItem()) {
        const QString type
            = QString::fromLatin1(at->metaObject()->className()).section(QStringLiteral("_QMLTYPE_"), 0, 0);
        path.append(at->objectName().isEmpty() ? type : type + QLatin1Char('"') + at->objectName() + QLatin1Char('"'));
    }
    return path.join(QStringLiteral(" < "));
}

// Whether the view took the item out of the accessibility tree on purpose.
bool Ignored(QQuickItem* item)
{
    for (QObject* child : item->children()) {
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            return child->property("ignored").toBool();
    }
    return false;
}

bool TakesTaps(QQuickItem* item)
{
    if (item->inherits("QQuickMouseArea"))
        return true;
    for (QObject* child : item->children()) {
        if (child->inherits("QQuickTapHandler"))
            return true;
    }
    return false;
}

// What a screen reader calls the item when it exposes it as something to act on;
// empty when it does not or finds no name. With a bridge running, a button without a
// name of its own is named by its caption; offscreen no bridge runs, so that step is
// taken here.
QString ActionName(QQuickItem* item)
{
    QAccessibleInterface* accessible = item && !Ignored(item) ? QAccessible::queryAccessibleInterface(item) : nullptr;
    if (!accessible || !Actionable(accessible->role()))
        return {};
    const QString name = accessible->text(QAccessible::Name).trimmed();
    if (name.isEmpty() && item->inherits("QQuickAbstractButton"))
        return item->property("text").toString().trimmed();
    // Qt empties the name of every password field when accessibility turns on, so
    // that no masked text is ever read as a name; the placeholder becomes its
    // description and speaks for it.
    if (name.isEmpty() && accessible->state().passwordEdit)
        return accessible->text(QAccessible::Description).trimmed();
    return name;
}

bool Exposed(QQuickItem* item)
{
    QAccessibleInterface* accessible = Ignored(item) ? nullptr : QAccessible::queryAccessibleInterface(item);
    return accessible && Actionable(accessible->role()) && !accessible->state().invisible;
}

// Walks the items the window shows, as the accessibility bridge reads them: every
// control a finger can use must carry a name. A bare tap area (a list row, a header)
// reaches a screen reader only through a named item, itself or the one it covers,
// unless the view hid it on purpose because named items take its work.
void CollectNameless(QQuickItem* item, QStringList& nameless)
{
    if (!item->isVisible() || !item->isEnabled())
        return;
    if (Exposed(item) && ActionName(item).isEmpty())
        nameless.append(Describe(item));
    if (TakesTaps(item) && !Ignored(item) && ActionName(item).isEmpty() && ActionName(item->parentItem()).isEmpty())
        nameless.append(Describe(item) + QStringLiteral(" (tap area)"));
    // A choice box's text field is part of the box, which a screen reader announces
    // with its name.
    const QQuickItem* boxText
        = item->inherits("QQuickComboBox") ? item->property("contentItem").value<QQuickItem*>() : nullptr;
    for (QQuickItem* child : item->childItems()) {
        if (child != boxText)
            CollectNameless(child, nameless);
    }
}

// The controls on screen that a screen reader could only call "button" or "text".
// Offscreen no bridge turns accessibility on; telling the controls it is on, as the
// bridge does when a screen reader starts, lets each one take its role.
QStringList NamelessControls(QQuickWindow* window)
{
    QAccessible::setActive(true);
    QStringList nameless;
    CollectNameless(window->contentItem(), nameless);
    return nameless;
}

// The first row of a side list; 0 when it is empty, which shows nothing.
int FirstTag(const ListView& list)
{
    return list.items()->visibleCount() > 0 ? list.items()->visibleItem(0).tag : 0;
}

// The demo winery loaded over FTP, so every list and card has rows, and the app
// window on it with the accessibility bridge active, as a screen reader has it.
struct DemoWindow {
    ExchangeFixture exchange;
    TestApp& app = exchange.app;
    MainScreen* main = nullptr;
    WindowHost host;
    QString failure;

    DemoWindow()
    {
        if (!exchange.started) {
            failure = QStringLiteral("no FTP server");
            return;
        }
        failure = exchange.PutDemoExport(40, 7);
        if (!failure.isEmpty())
            return;
        app.WriteSetting("Tour", "tour", "MIT");
        main = &app.Build();
        failure = exchange.LoadOnTransferScreen(*main);
        if (failure.isEmpty() && !host.Load(*main))
            failure = QStringLiteral("the window did not load");
    }
    template <typename ScreenType> ScreenType* Open(TileId tile)
    {
        return qobject_cast<ScreenType*>(main->OpenTileScreen(tile));
    }
    // Back to the bare context screen: messages answered, every screen closed.
    void CloseAll()
    {
        for (int round = 0; round < 20 && (app.dialogs->pending() || app.screens->count() > 0); ++round) {
            while (app.dialogs->pending())
                app.dialogs->Answer(false);
            if (app.screens->count() > 0)
                app.screens->CloseTop();
        }
        main->reminderCallout->setVisible(false);
        host.Settle(2);
    }
};

struct ScreenCase {
    const char* name;
    std::function<void(DemoWindow&)> open;
    // An item that shows only once the screen is up with its rows, so the walk
    // cannot pass on an empty window.
    QString shows;
};

} // namespace

TEST(AccessibleNamesGui, EveryControlOfEveryScreenHasAName)
{
    DemoWindow w;
    ASSERT_TRUE(w.failure.isEmpty()) << w.failure.toStdString();

    const QList<ScreenCase> screens = {
        { "Hauptschirm", [](DemoWindow&) {}, "tile8" },
        { "Erinnerung",
            [](DemoWindow& w) {
                w.main->reminderCustomer->setText(QStringLiteral("Besuch Weingut Kern"));
                w.main->reminderCallout->setVisible(true);
            },
            "postponeChoice" },
        { "Meldung", [](DemoWindow& w) { w.app.dialogs->ShowMessage(QStringLiteral("Daten geladen.")); }, "dialogYes" },
        { "Frage", [](DemoWindow& w) { w.app.dialogs->AskYesNo(QStringLiteral("Auftrag speichern?"), [](bool) {}); },
            "dialogNo" },
        { "Einstellungen", [](DemoWindow& w) { w.main->openSettings(); }, "host" },
        { "Daten übertragen", [](DemoWindow& w) { w.main->openTransfer(); }, "loadButton" },
        { "Kunden", [](DemoWindow& w) { w.Open<CustomerScreen>(TileId::Kunden)->sidePanel->ShowMaster(); },
            "customer0" },
        { "Kunde bearbeiten", [](DemoWindow& w) { w.Open<CustomerScreen>(TileId::Kunden)->editCustomer(); }, "field0" },
        { "Historie", [](DemoWindow& w) { w.Open<CustomerScreen>(TileId::Kunden)->showHistory(); }, "historyMemo" },
        { "ankommender Anruf",
            [](DemoWindow& w) {
                w.main->incomingCallScreen->callerLabel->setText(QStringLiteral("Müller Hans"));
                w.main->incomingCallScreen->Show();
            },
            "goToCustomer" },
        { "Aufträge",
            [](DemoWindow& w) {
                auto* orders = qobject_cast<OrderScreen*>(w.main->OpenFreshTileScreen(TileId::Auftraege));
                orders->ShowCustomerList();
                orders->sideListItemClicked(FirstTag(*orders->sideList));
                orders->keypadKeyPressed(QStringLiteral("2"));
                orders->keypadKeyPressed(QStringLiteral("Enter"));
                orders->keypadKeyPressed(QStringLiteral("Enter")); // no code: the article list
                orders->sideListItemClicked(FirstTag(*orders->sideList));
                orders->keypadKeyPressed(QStringLiteral("Enter"));
                orders->sidePanel->ShowMaster();
            },
            "line0" },
        { "Ausliefertour",
            [](DemoWindow& w) {
                auto* tours = w.Open<TourScreen>(TileId::Ausliefertour);
                tours->orderListItemClicked(FirstTag(*tours->orderList));
                tours->sidePanel->ShowMaster();
            },
            "stop0" },
        { "Artikelstamm",
            [](DemoWindow& w) {
                auto* articles = w.Open<ArticleScreen>(TileId::Artikelstamm);
                articles->articleListItemClicked(FirstTag(*articles->articleList));
                articles->sidePanel->ShowMaster();
            },
            "item0" },
        { "Flaschenbuch",
            [](DemoWindow& w) {
                auto* wines = w.Open<BottleBookScreen>(TileId::Flaschenbuch);
                wines->wineListItemClicked(FirstTag(*wines->wineList));
                wines->sidePanel->ShowMaster();
            },
            "item0" },
        { "Kalender", [](DemoWindow& w) { w.Open<CalendarScreen>(TileId::Kalender)->backToMonth(); }, "cell0" },
        { "Kalender, ein Tag", [](DemoWindow& w) { w.Open<CalendarScreen>(TileId::Kalender)->cellSelected(3, 2); },
            "tabCaption" },
        { "Neuer Termin", [](DemoWindow& w) { w.Open<CalendarScreen>(TileId::Kalender)->newAppointment(); },
            "noteEdit" },
        { "Umkreissuche", [](DemoWindow& w) { w.Open<RadiusScreen>(TileId::Umkreissuche); }, "gpsSwitch" },
        { "Umkreissuche, Treffer",
            [](DemoWindow& w) {
                auto* search = w.Open<RadiusScreen>(TileId::Umkreissuche);
                search->radiusEdit->setText(QStringLiteral("50"));
                search->search();
            },
            "row0" },
        { "Notizen", [](DemoWindow& w) { w.main->OpenTileScreen(TileId::Notizen); }, "noteEdit" },
    };

    // Docked side lists first, then the portrait layout with its drawers and list buttons.
    for (const auto& [width, height] : { std::pair { 1024, 600 }, std::pair { 400, 800 } }) {
        w.host.Window()->resize(width, height);
        w.host.Settle(2);
        for (const ScreenCase& screen : screens) {
            SCOPED_TRACE(std::string(screen.name) + " " + std::to_string(width) + "x" + std::to_string(height));
            screen.open(w);
            w.host.Settle();
            ASSERT_NE(WaitForItem(w.host, screen.shows), nullptr) << screen.shows.toStdString();
            const QStringList nameless = NamelessControls(w.host.Window());
            EXPECT_TRUE(nameless.isEmpty()) << nameless.join(QLatin1Char('\n')).toStdString();
            w.CloseAll();
        }
    }
    EXPECT_EQ(w.host.Warnings(), QStringList());
}

// The badge on the transfer tile is a number in a circle; a screen reader says it in
// words after the tile's caption.
TEST(AccessibleNamesGui, TheTransferTileSaysHowManyChangesWait)
{
    TestApp app;
    app.ExecSql({ "CREATE TABLE Kunden (APPID_Kunden INTEGER PRIMARY KEY AUTOINCREMENT, App_Change VARCHAR(5))",
        "INSERT INTO Kunden (App_Change) VALUES ('-1')", "INSERT INTO Kunden (App_Change) VALUES ('-1')" });
    MainScreen& main = app.Build();
    WindowHost host;
    ASSERT_TRUE(host.Load(main));
    host.Window()->resize(400, 800);
    host.Settle();
    QAccessible::setActive(true);
    QAccessibleInterface* tile = QAccessible::queryAccessibleInterface(host.FindItem("tile8"));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->role(), QAccessible::PushButton);
    EXPECT_EQ(tile->text(QAccessible::Name), "Daten übertragen");
    EXPECT_EQ(tile->text(QAccessible::Description), "2 Änderungen nicht übertragen");

    SqlQuery(main.context.database).ExecSQL("UPDATE Kunden SET App_Change='0' WHERE APPID_Kunden=1");
    main.context.AnnounceDeviceChanges();
    host.Settle();
    EXPECT_EQ(tile->text(QAccessible::Description), "1 Änderung nicht übertragen");

    SqlQuery(main.context.database).ExecSQL("UPDATE Kunden SET App_Change='0'");
    main.context.AnnounceDeviceChanges();
    host.Settle();
    EXPECT_EQ(tile->text(QAccessible::Description), "");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(host.FindItem("tile0"))->text(QAccessible::Name), "Kunden");
    EXPECT_TRUE(host.Warnings().isEmpty()) << host.Warnings().join('\n').toStdString();
}
