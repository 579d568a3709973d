#include "UrlOpener.h"

#include "platform/DesktopServices.h"
#include "shell/SharedRoutines.h"

#include <gtest/gtest.h>

// The card, the tour card and the radius search hand a route to the desktop's opener;
// the map service must read back the whole address, whatever characters it holds.
TEST(RouteDestination, TheMapServiceReadsTheWholeAddress)
{
    const QString destinations[] = {
        "67435 Neustadt, Weinstraße 5",
        "Bad Dürkheim, Kirchgasse 1 & 3", // "&" would start the next query key
        "Landau, Ring 4 #2", // "#" would end the address
        "Speyer, Am Anger 2+4", // "+" would read as a blank
        "Worms, 100% Bio-Weg 1", // "%" would start an escape
        "Forst, Am Rebhang 3 : ",
        "",
    };
    RegisteredReceiver opener;
    DesktopShell shell;
    for (const QString& destination : destinations) {
        SCOPED_TRACE(destination.toStdString());
        opener.receiver.received.clear();
        shell.Open("https://maps.example.test/maps?daddr=" + RouteDestinationValue(destination) + "&saddr=50.1,8.2",
            Shell::ShowMode::Normal);
        ASSERT_EQ(opener.receiver.received.size(), 1);
        const QUrl& url = opener.receiver.received.first();
        EXPECT_TRUE(url.isValid());
        EXPECT_EQ(FormValue(url, "daddr"), destination);
        EXPECT_EQ(FormValue(url, "saddr"), "50.1,8.2");
    }
}
