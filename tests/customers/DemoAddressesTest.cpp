#include "../exchange/ExchangeFixture.h"
#include "UrlOpener.h"

#include "customers/KundenlisteU.h"
#include "exchange/DatenUetraU.h"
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
    TTRAPPMain& main = f.app.Build();
    ASSERT_EQ(f.LoadOnTransferScreen(main), QString());

    auto* customers = qobject_cast<TKundenliste*>(main.OpenTileScreen(TileId::Kunden));
    ASSERT_NE(customers, nullptr);
    RegisteredReceiver registered;
    UrlReceiver& opener = registered.receiver;
    const QRegularExpression dialable(QStringLiteral("^\\+?[0-9]+$"));
    int numbers = 0;
    for (int id = 1; id <= 300; ++id) {
        customers->LoadAkunde(id);
        const CustomerCard& card = customers->card();
        const std::pair<const QString*, void (TKundenliste::*)()> buttons[] = {
            {&card.ntel, &TKundenliste::Button2Click},
            {&card.ntel2, &TKundenliste::Button11Click},
            {&card.nhandy, &TKundenliste::Button10Click},
            {&card.nhandy, &TKundenliste::Button3Click}};
        for (const auto& [value, click] : buttons) {
            if (value->trimmed().isEmpty())
                continue;
            opener.received.clear();
            (customers->*click)();
            ASSERT_EQ(opener.received.size(), 1) << value->toStdString();
            const QUrl& url = opener.received.first();
            EXPECT_TRUE(url.isValid()) << value->toStdString();
            EXPECT_TRUE(url.host().isEmpty()) << value->toStdString() << " -> " << url.toString().toStdString();
            EXPECT_TRUE(dialable.match(url.path()).hasMatch())
                << value->toStdString() << " -> " << url.toString().toStdString();
            ++numbers;
        }
        if (!card.email.isEmpty()) {
            opener.received.clear();
            customers->Button9Click();
            ASSERT_EQ(opener.received.size(), 1);
            EXPECT_TRUE(opener.received.first().isValid()) << card.email.toStdString();
            EXPECT_EQ(opener.received.first().path(), card.email);
        }
    }
    EXPECT_GT(numbers, 400);
}
