#include "UrlOpener.h"

#include "platform/DesktopServices.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

TEST(DesktopShell, AddressesReachTheUrlOpenerAsTheAppBuiltThem)
{
    struct Case {
        QString address;  // as OpenExternalUrl receives it
        QString expected; // the URL the operating system's opener gets
    };
    const Case cases[] = {
        // Digits 0-7 only: once read as an IPv4 host, tel://50.49.81.176.
        {"tel://06214250660", "tel:06214250660"},
        {"tel://0621 4250660", "tel:06214250660"},
        {"tel://06321/99094-12", "tel:063219909412"},
        {"tel://+49 621 4250660", "tel:+496214250660"},
        {"tel://+49 (0)621 / 425 06 60", "tel:+496214250660"},
        {"sms://0176/7772303", "sms:01767772303"},
        {"tel://", "tel:"},
        {"mailto:hans@mueller.de", "mailto:hans@mueller.de"},
        {"https://maps.google.com/maps?daddr=67435 Neustadt, Weinstraße 5",
         "https://maps.google.com/maps?daddr=67435%20Neustadt,%20Weinstra%C3%9Fe%205"},
        // The radius search's route: blanks already "+", start after "&saddr".
        {"https://maps.google.com/maps?daddr=Musterstadt,+Hauptstraße+1+&saddr=50.1,8.2",
         "https://maps.google.com/maps?daddr=Musterstadt,+Hauptstra%C3%9Fe+1+&saddr=50.1,8.2"},
    };
    RegisteredReceiver opener;
    DesktopShell shell;
    for (const Case& c : cases) {
        opener.receiver.received.clear();
        shell.Open(c.address, Shell::ShowMode::Normal);
        ASSERT_EQ(opener.receiver.received.size(), 1) << c.address.toStdString();
        const QUrl& url = opener.receiver.received.first();
        EXPECT_TRUE(url.isValid()) << c.address.toStdString() << ": " << url.errorString().toStdString();
        // What xdg-open or the phone's dialer is handed.
        EXPECT_EQ(url.toEncoded().toStdString(), c.expected.toStdString()) << c.address.toStdString();
    }
    // The number comes back whole, and the route's destination as the card showed it.
    shell.Open("tel://06214250660", Shell::ShowMode::Normal);
    EXPECT_EQ(opener.receiver.received.last().path().toStdString(), "06214250660");
    EXPECT_TRUE(opener.receiver.received.last().host().isEmpty());
    shell.Open("https://maps.google.com/maps?daddr=67435 Neustadt, Weinstraße 5", Shell::ShowMode::Normal);
    EXPECT_EQ(QUrlQuery(opener.receiver.received.last()).queryItemValue("daddr", QUrl::FullyDecoded).toStdString(),
              "67435 Neustadt, Weinstraße 5");
}
