/*
 * Loads a demo export of 300 customers through the transfer screen, then presses the call, text
 * and mail buttons of each card that has a value for them. The real desktop shell hands each press
 * on as a URL, which the registered receiver collects for checking. The receiver must stay
 * registered while the buttons are pressed.
 */
#include "../exchange/ExchangeFixture.h"
#include "UrlOpener.h"

#include "customers/CustomerScreen.h"
#include "exchange/TransferScreen.h"
#include "platform/DesktopServices.h"

#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>

// Every call, text and mail button of every demo customer hands the operating system
// an address it can dial or write to: the card's buttons through the real shell.
TEST(DemoAddresses, EveryButtonOfEveryDemoCustomerReachesTheOpenerAsAWorkingAddress)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    ASSERT_EQ(f.PutDemoExport(300, 7), QString());
    f.app.platform.shell = std::make_unique<DesktopShell>();
    MainScreen& main = f.app.Build();
    ASSERT_EQ(f.LoadOnTransferScreen(main), QString());

    auto* customers = qobject_cast<CustomerScreen*>(main.OpenTileScreen(TileId::Kunden));
    ASSERT_NE(customers, nullptr);
    RegisteredReceiver registered;
    UrlReceiver& opener = registered.receiver;
    // One optional plus, then digits only: +49632669271 passes, 06326/69271 fails on the slash.
    const QRegularExpression dialable(QStringLiteral("^\\+?[0-9]+$"));
    int numbers = 0;
    for (int id = 1; id <= 300; ++id) {
        customers->LoadCustomer(id);
        const CustomerCard& card = customers->card();
        const std::pair<const QString*, void (CustomerScreen::*)()> buttons[] = {
            {&card.ntel, &CustomerScreen::dialPhone},
            {&card.ntel2, &CustomerScreen::dialPhone2},
            {&card.nhandy, &CustomerScreen::dialMobile},
            {&card.nhandy, &CustomerScreen::textMobile}};
        for (const auto& [value, click] : buttons) {
            if (value->trimmed().isEmpty())
                continue;
            // Emptied before the press, so a size of one proves that this press opened exactly one
            // address.
            opener.received.clear();
            (customers->*click)();
            ASSERT_EQ(opener.received.size(), 1) << value->toStdString();
            const QUrl& url = opener.received.first();
            EXPECT_TRUE(url.isValid()) << value->toStdString();
            // The number belongs in the path; written after two slashes it would be parsed as the
            // host.
            EXPECT_TRUE(url.host().isEmpty()) << value->toStdString() << " -> " << url.toString().toStdString();
            EXPECT_TRUE(dialable.match(url.path()).hasMatch())
                << value->toStdString() << " -> " << url.toString().toStdString();
            ++numbers;
        }
        if (!card.email.isEmpty()) {
            opener.received.clear();
            customers->sendMail();
            ASSERT_EQ(opener.received.size(), 1);
            EXPECT_TRUE(opener.received.first().isValid()) << card.email.toStdString();
            EXPECT_EQ(opener.received.first().path(), card.email);
        }
    }
    // Four presses on 300 cards allow at most 1200 checks; this floor stops skipped blank numbers
    // from emptying the test.
    EXPECT_GT(numbers, 400);
}
