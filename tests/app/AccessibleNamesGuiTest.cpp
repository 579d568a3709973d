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
    // A popup's item stands in the window's overlay; the popup itself says which it is.
    if (item->inherits("QQuickPopupItem") && item->parent()) {
        const QObject* popup = item->parent();
        path.append(QString::fromLatin1(popup->metaObject()->className()).section(QStringLiteral("_QMLTYPE_"), 0, 0)
            + QLatin1Char('"') + popup->objectName() + QLatin1Char('"'));
    }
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

// What a screen reader announces and must be able to name besides the controls: a
// progress bar, and a side list's drawer, which it enters as a pane of its own.
bool Announced(QQuickItem* item, QAccessible::Role role)
{
    return Actionable(role) || role == QAccessible::ProgressBar || item->inherits("QQuickPopupItem");
}

// What a screen reader calls the item when it exposes it as something to act on;
// empty when it does not or finds no name. With a bridge running, a button without a
// name of its own is named by its caption; offscreen no bridge runs, so that step is
// taken here.
QString ActionName(QQuickItem* item)
{
    QAccessibleInterface* accessible = item && !Ignored(item) ? QAccessible::queryAccessibleInterface(item) : nullptr;
    if (!accessible || !Announced(item, accessible->role()))
        return {};
    const QString name = accessible->text(QAccessible::Name).trimmed();
    if (name.isEmpty() && item->inherits("QQuickAbstractButton"))
        return item->property("text").toString().trimmed();
    // Qt's own interface of a password field empties its name once accessibility is on;
    // the placeholder, its description, then speaks for it.
    if (name.isEmpty() && accessible->state().passwordEdit)
        return accessible->text(QAccessible::Description).trimmed();
    return name;
}

bool Exposed(QQuickItem* item)
{
    QAccessibleInterface* accessible = Ignored(item) ? nullptr : QAccessible::queryAccessibleInterface(item);
    return accessible && Announced(item, accessible->role()) && !accessible->state().invisible;
}

// Walks the items the window shows, as the accessibility bridge reads them: every
// control, enabled or greyed out (a screen reader announces both), must carry a name,
// down to the text part of a choice box. A bare tap area (a list row, a header) reaches
// a screen reader only through a named item, itself or the one it covers, unless the
// view hid it on purpose because named items take its work.
void CollectNameless(QQuickItem* item, QStringList& nameless)
{
    if (!item->isVisible())
        return;
    if (Exposed(item) && ActionName(item).isEmpty())
        nameless.append(Describe(item));
    if (item->isEnabled() && TakesTaps(item) && !Ignored(item) && ActionName(item).isEmpty()
        && ActionName(item->parentItem()).isEmpty())
        nameless.append(Describe(item) + QStringLiteral(" (tap area)"));
    for (QQuickItem* child : item->childItems())
        CollectNameless(child, nameless);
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
    EXPECT_TRUE(w.host.Warnings().isEmpty()) << w.host.Warnings().join('\n').toStdString();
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

namespace
{

// Every text the accessibility tree offers about an item and all below it: what a
// screen reader, a braille display or any other assistive program can read out.
void CollectAccessibleTexts(QAccessibleInterface* accessible, QStringList& texts, int depth = 0)
{
    if (!accessible || depth > 60)
        return;
    // Each text tagged with where it came from, for the failure message.
    const QString where = QString::number(int(accessible->role()), 16) + QLatin1Char(' ');
    const std::pair<QAccessible::Text, const char*> kinds[] = { { QAccessible::Name, "name" },
        { QAccessible::Description, "description" }, { QAccessible::Value, "value" }, { QAccessible::Help, "help" } };
    for (const auto& [kind, label] : kinds)
        texts.append(where + QLatin1String(label) + QStringLiteral(": ") + accessible->text(kind));
    if (QAccessibleTextInterface* text = accessible->textInterface()) {
        texts.append(where + QStringLiteral("text: ") + text->text(0, text->characterCount()));
        int start = 0;
        int end = 0;
        texts.append(where + QStringLiteral("line: ") + text->textAtOffset(0, QAccessible::LineBoundary, &start, &end));
    }
    if (QAccessibleValueInterface* value = accessible->valueInterface())
        texts.append(where + QStringLiteral("current value: ") + value->currentValue().toString());
    for (int i = 0; i < accessible->childCount(); ++i)
        CollectAccessibleTexts(accessible->child(i), texts, depth + 1);
}

} // namespace

// The settings' password field shows dots; nothing outside the field may get the
// password through the accessibility interface either.
TEST(AccessibleNamesGui, ThePasswordIsNeverReadOut)
{
    TestApp app;
    const QString password = QStringLiteral("Geheim#2024");
    app.WriteSetting("FTP", "pass", password); // an older installation's plain value
    MainScreen& main = app.Build();
    WindowHost host;
    ASSERT_TRUE(host.Load(main));
    host.Window()->resize(400, 800);
    main.openSettings();
    host.Settle();
    QAccessible::setActive(true);
    QQuickItem* field = WaitForItem(host, "password");
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->property("text").toString(), password); // the field itself holds it
    field->forceActiveFocus();
    host.Settle();

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(accessible, nullptr);
    EXPECT_TRUE(accessible->state().passwordEdit);
    QStringList texts;
    CollectAccessibleTexts(QAccessible::queryAccessibleInterface(host.Window()), texts);
    ASSERT_FALSE(texts.filter("FTP-Host").isEmpty()); // the walk reached the settings
    EXPECT_TRUE(texts.filter(password).isEmpty()) << texts.filter(password).join(" | ").toStdString();
    EXPECT_TRUE(texts.filter("Geheim").isEmpty());
    EXPECT_TRUE(host.Warnings().isEmpty()) << host.Warnings().join('\n').toStdString();
}
