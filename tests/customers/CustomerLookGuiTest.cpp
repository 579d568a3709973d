/*
 * Runs the customer screens in a real Qt Quick window and checks what is drawn: texts, colours,
 * positions and enabled states, at a width of 400, 1280 or both. LookFixture fills a test
 * database, builds the app and loads its main screen into a WindowHost; Open then sizes the
 * window, opens the customer screen and fires the list timer. Tests act through clicks and keys on
 * items found by object name, or call the screen objects directly, and let the host settle before
 * they look, since layout goes on while events are processed. Each test also demands that the host
 * gathered no warnings.
 */
#include "CustomerData.h"
#include "GuiInput.h"

#include "customers/IncomingCallScreen.h"
#include "exchange/TransferScreen.h"
#include "platform/DesktopServices.h"
#include "customers/CustomerEditScreen.h"
#include "customers/HistoryScreen.h"
#include "customers/CustomerScreen.h"
#include "app/WindowHost.h"

#include <QDesktopServices>
#include <QImage>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QQuickWindow>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QThread>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Depth-first search that gives the first match in child order. A hidden item ends the search of
// its whole branch, so null means "not shown" as well as "not there".
QQuickItem* FindShown(QQuickItem* root, const QString& name)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = FindShown(child, name))
            return found;
    }
    return nullptr;
}

// Appends the item before its children and skips hidden branches, so the list holds what is
// visible below and including the given item. The item must not be null.
void CollectShown(QQuickItem* item, QList<QQuickItem*>& items)
{
    if (!item->isVisible())
        return;
    items.append(item);
    for (QQuickItem* child : item->childItems())
        CollectShown(child, items);
}

// Scene coordinates make items with different parents comparable; x and y alone are relative to
// the parent.
QRectF SceneRect(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Gives a std::string because gtest prints that readably in a failure. An item without a text
// property yields an empty string, not an error.
std::string Text(const QQuickItem* item)
{
    return item->property("text").toString().toStdString();
}

// Enough customers to fill more than a screen of the list, so that filtering removes
// rows the view has drawn.
QStringList ManyCustomers()
{
    QStringList sql{CreateKunden()};
    const char* const surnames[] = {"Albrecht", "Arnold", "Bauer", "Beck", "Becker", "Braun", "Fischer", "Hoffmann",
                                    "Huber", "Keller", "Klein", "Koch", "Lang", "Meier", "Müller", "Neumann",
                                    "Peters", "Richter", "Schmitt", "Schneider", "Schulz", "Wagner", "Weber", "Zeller"};
    int number = 1001;
    // The names are in alphabetical order, so a row's place is the same by name and by insertion.
    // The braces are evaluated left to right, so the number is already raised when the telephone
    // is built: Albrecht gets kundennr 1001 and telephone "06321 1002".
    for (const char* surname : surnames) {
        sql.append(InsertKunde({{"kundennr", QString::number(number++)},
                                {"nachname", QString::fromUtf8(surname)},
                                {"vorname", "Eva"},
                                {"ort", "67435 Neustadt"},
                                {"ntel", "06321 " + QString::number(number)}}));
    }
    return sql;
}

// Members are destroyed in reverse order, so the host and its window go before the app whose main
// screen they show. Keep host declared after app.
struct LookFixture {
    TestApp app;
    MainScreen* main = nullptr;
    WindowHost host;
    CustomerScreen* customers = nullptr;

    explicit LookFixture(const QStringList& sql = ManyCustomers(), bool realShell = false)
    {
        // With realShell the platform gets a DesktopShell, which the Dialer below can listen to.
        // The assignment destroys the shell held before, so app.shell is cleared too, and all this
        // happens before Build.
        if (realShell) {
            app.platform.shell = std::make_unique<DesktopShell>();
            app.shell = nullptr;
        }
        // The tables must be there before Build, so that the app starts on the filled database.
        app.ExecSql(sql);
        main = &app.Build();
        // An EXPECT, because gtest's ASSERT macros return from the function and so do not compile
        // in a constructor.
        EXPECT_TRUE(host.Load(*main));
    }
    // Has to run before a test uses customers, which is null until then. The size is set and
    // settled first, so the screen opens in the layout of that width; firing the timer by hand
    // saves waiting for the list to load.
    void Open(int width, int height)
    {
        host.Window()->resize(width, height);
        host.Settle(2);
        customers = qobject_cast<CustomerScreen*>(main->OpenTileScreen(TileId::Kunden));
        customers->listTimer->Fire();
        host.Settle();
    }
    // The shown item of that name; a missing one fails the test and stands in as an
    // empty item, so the test goes on to tell what else is wrong.
    QQuickItem* Item(const QString& name)
    {
        // Looks up to 40 times and lets the host settle after each miss, so an item that appears
        // late is still found.
        for (int round = 0; round < 40; ++round) {
            if (QQuickItem* item = FindShown(host.Window()->contentItem(), name))
                return item;
            host.Settle(1);
        }
        ADD_FAILURE() << "not on screen: " << name.toStdString();
        missing.setObjectName("<missing " + name + ">");
        return &missing;
    }
    QQuickItem missing;
    // A single look without waiting, for checks that something is absent; Item would wait and then
    // fail the test. Settle the host first, or an item about to vanish still counts as shown.
    QQuickItem* Shown(const QString& name) { return FindShown(host.Window()->contentItem(), name); }
    QStringList Warnings() { return host.Warnings(); }
};

// Receives the telephone addresses Qt's URL opener would hand to the desktop, for as
// long as it lives.
class Dialer : public QObject {
    Q_OBJECT
public:
    // Qt calls the slot by its name, so Open must stay a slot of a Q_OBJECT class and keep this
    // spelling.
    Dialer() { QDesktopServices::setUrlHandler("tel", this, "Open"); }
    // The handler holds for the whole process, so it is taken back to keep later tests from
    // inheriting it.
    ~Dialer() override { QDesktopServices::unsetUrlHandler("tel"); }
    QList<QUrl> received;
public slots:
    void Open(const QUrl& url) { received.append(url); }
};

// Relative luminance as WCAG defines it: each channel is made linear, then weighted by how bright
// the eye sees it. The weights add up to 1, so black gives 0 and white 1. Transparency is ignored.
double Luminance(const QColor& colour)
{
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// 1.05 is white's luminance of 1 plus the same 0.05 added below. Black reaches 1.05 / 0.05 = 21,
// white itself 1. The real background is not looked at, so this suits text on white.
double ContrastOnWhite(const QColor& colour)
{
    return 1.05 / (Luminance(colour) + 0.05);
}

// A font set in points reports a pixel size of -1, so its points are converted at 96 dots per
// inch: 12 points become 16 pixels.
double PixelSize(const QFont& font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
}

} // namespace

// Types real keys while the list is still building rows, then goes from one hit to none and back
// to the full list, in a narrow and a wide window.
TEST(CustomerLookGui, TypingIntoTheSearchBoxFiltersShowsNoHitsAndClearsWithoutWarnings)
{
    for (const auto& [width, height] : {std::pair{400, 800}, std::pair{1280, 800}}) {
        LookFixture f;
        f.Open(width, height);
        QQuickItem* search = f.Item("search");
        EXPECT_EQ(search->property("placeholderText").toString(), "Suchen …");
        EXPECT_EQ(f.Shown("clearSearch"), nullptr);
        Click(f.host.Window(), search);
        // Rows beyond the visible ones are built in the background; a keystroke that
        // lands meanwhile must not leave the view asking for a row that is gone.
        QQmlIncubationController* incubation = qmlEngine(f.host.Window())->incubationController();
        ASSERT_NE(incubation, nullptr);
        QQuickItem* list = f.Item("customerList");
        // Scrolling makes the view ask for further rows, which starts the background building the
        // next loop waits for.
        list->setProperty("contentY", 300);
        // Stops as soon as a row is under construction, so that the typing falls into that moment.
        // After 1000 rounds of half a millisecond's sleep it goes on without failing.
        for (int round = 0; round < 1000 && incubation->incubatingObjectCount() == 0; ++round) {
            QCoreApplication::processEvents();
            QThread::usleep(500);
        }
        // "sche" stands inside Fischer and in none of the other surnames, so the search has to
        // match in the middle of a word and regardless of position.
        Type(f.host.Window(), "sche");
        f.host.Settle(2);
        EXPECT_EQ(f.customers->customerList->searchBox()->text(), "sche");
        EXPECT_EQ(f.customers->customerList->items()->visibleCount(), 1); // Fischer
        EXPECT_EQ(f.Shown("noHits"), nullptr);

        // Adds to the text already typed, making "schex", which no customer contains.
        Type(f.host.Window(), "x");
        f.host.Settle(2);
        EXPECT_EQ(f.customers->customerList->items()->visibleCount(), 0);
        EXPECT_EQ(Text(f.Item("noHits")), "Keine Treffer");

        Click(f.host.Window(), f.Item("clearSearch"));
        f.host.Settle(2);
        EXPECT_EQ(f.customers->customerList->searchBox()->text(), "");
        // All 24 customers of ManyCustomers are back.
        EXPECT_EQ(f.customers->customerList->items()->visibleCount(), 24);
        EXPECT_EQ(f.Shown("noHits"), nullptr);
        EXPECT_EQ(f.Shown("clearSearch"), nullptr);
        EXPECT_EQ(f.Warnings(), QStringList()) << width;
    }
}

TEST(CustomerLookGui, TheWholeHeaderBarClearsTheSearchButNotItsButtons)
{
    LookFixture f;
    f.Open(1280, 800);
    QQuickItem* title = f.Item("header");
    QQuickItem* edit = f.Item("editButton");
    f.customers->customerList->searchBox()->setText("Be");
    f.host.Settle(2);

    // Above the title's line: bar, not title.
    const QPoint blank(int(SceneRect(title).center().x()), 4);
    // Clicks a bare window position, because the Click helper aims at an item and the blank part
    // of the bar is what is tested here.
    QTest::mouseClick(f.host.Window(), Qt::LeftButton, {}, blank);
    f.host.Settle(2);
    EXPECT_EQ(f.customers->customerList->searchBox()->text(), "");

    f.customers->customerList->searchBox()->setText("Be");
    Click(f.host.Window(), edit);
    f.host.Settle(2);
    EXPECT_NE(qobject_cast<CustomerEditScreen*>(f.app.screens->top()), nullptr);
    // The button lies in the bar too; had its click also reached the bar, the search text would be
    // gone.
    EXPECT_EQ(f.customers->customerList->searchBox()->text(), "Be");
    EXPECT_EQ(f.Warnings(), QStringList());
}

TEST(CustomerLookGui, TheCardsCustomerIsMarkedInTheListWhichKeepsItsPlace)
{
    for (const auto& [width, height] : {std::pair{1280, 800}, std::pair{400, 800}}) {
        LookFixture f;
        f.Open(width, height);
        QQuickItem* list = f.Item("customerList");
        list->setProperty("contentY", 300);
        f.host.Settle(2);
        // Row names count from 0, so customer8 is the ninth surname, Huber.
        QQuickItem* row = f.Item("customer8");
        // Read before the click, as the unmarked colour that both later comparisons rest on.
        const QColor plain = row->property("color").value<QColor>();
        Click(f.host.Window(), row);
        f.host.Settle(4);
        EXPECT_EQ(f.customers->nameLabel->text(), "Huber Eva");

        // Upright the list gave way to the card; it comes back where it was.
        f.customers->sidePanel->ShowMaster();
        f.host.Settle(10);
        // The list and the row are looked up afresh, so the check does not rely on items from
        // before the card was shown.
        list = f.Item("customerList");
        EXPECT_EQ(list->property("contentY").toDouble(), 300) << width;
        row = f.Item("customer8");
        EXPECT_NE(row->property("color").value<QColor>(), plain) << width;
        // Shows that the mark belongs to one row: a colour change of the whole list would pass the
        // check above but fail here.
        EXPECT_EQ(f.Item("customer10")->property("color").value<QColor>(), plain) << width; // same stripe as row 8
        EXPECT_EQ(f.Warnings(), QStringList()) << width;
    }
}

TEST(CustomerLookGui, LinkButtonsWaitForTheirValueAndTheCallReachesTheDialer)
{
    // The second customer has nothing but a name, so it serves as the case where all the link
    // buttons must be off. The final true asks for the real shell, without which no call would
    // reach the Dialer.
    LookFixture f({CreateKunden(),
                   InsertKunde({{"kundennr", "1"}, {"nachname", "Peters"}, {"vorname", "Werner"},
                                {"ntel", "06214250660"}, {"ort", "68159 Mannheim"}}),
                   InsertKunde({{"kundennr", "2"}, {"nachname", "Leer"}, {"vorname", "Lea"}})},
                  true);
    Dialer dialer;
    f.Open(1280, 800);
    EXPECT_EQ(f.Shown("emptyState"), nullptr);
    // Peters has a telephone number and a town, nothing else.
    struct Expected { const char* button; bool withPhoneAndTown; };
    const Expected cases[] = {
        {"dialTel", true}, {"dialTel2", false}, {"dialMobile", false},
        {"textMobile", false}, {"mail", false}, {"route", true},
    };
    for (const Expected& c : cases) {
        QQuickItem* button = f.Item(c.button);
        EXPECT_EQ(button->isEnabled(), c.withPhoneAndTown) << c.button;
    }
    // A click on a disabled button goes nowhere; the enabled one dials the number.
    Click(f.host.Window(), f.Item("dialTel2"));
    Click(f.host.Window(), f.Item("dialTel"));
    // Exactly one address proves both halves: the disabled button sent nothing and the enabled one
    // sent its number once. An ASSERT, since the next line reads the first element.
    ASSERT_EQ(dialer.received.size(), 1);
    EXPECT_EQ(dialer.received[0].toString().toStdString(), "tel:06214250660");

    // Moving on to Lea Leer checks that buttons enabled for Peters are switched off again and do
    // not keep the earlier customer's state.
    f.customers->LoadCustomer(2);
    f.host.Settle(2);
    for (const Expected& c : cases)
        EXPECT_FALSE(f.Item(c.button)->isEnabled()) << c.button;
    EXPECT_EQ(f.Warnings(), QStringList());
}

TEST(CustomerLookGui, FiguresShowTwoDecimalsAndEuroRightAlignedInOneBlock)
{
    LookFixture f;
    f.Open(400, 800);
    struct Case { QString stored, shown; };
    // A point can mean two things. Followed by three digits it separates thousands, so "12.000" is
    // twelve thousand; in "12.5" it is the decimal point. What is not a number, and an empty text,
    // must come through unchanged and without a euro sign.
    const Case cases[] = {
        { "1.234,50", "1.234,50 €" }, // the office program's form
        { "1.234", "1.234,00 €" }, // its thousands, without decimals
        { "12.000", "12.000,00 €" },
        { "987", "987,00 €" },
        { "12.5", "12,50 €" }, // the app's own form, decimal point
        { "0,00", "0,00 €" },
        { "-45,1", "-45,10 €" },
        { "1234567,8", "1.234.567,80 €" },
        { "", "" },
        { "--", "--" }, // a column the office program does not export
        { "n. a.", "n. a." },
    };
    // The text is set straight on the label, past the database, so only the formatting on the way
    // to the screen is tested.
    for (const Case& c : cases) {
        f.customers->salesThisYearLabel->setText(c.stored);
        f.host.Settle(1);
        EXPECT_EQ(Text(f.Item("salesThisYearLabel")), c.shown.toStdString()) << c.stored.toStdString();
    }
    // The discount is a percentage: shown as stored, with its sign, never as money.
    struct Figure {
        Label* label;
        const char* name;
        const char* stored;
        const char* shown;
    };
    const Figure figures[] = { { f.customers->salesLastYearLabel, "salesLastYearLabel", "1.000,00", "1.000,00 €" },
        { f.customers->salesTwoYearsAgoLabel, "salesTwoYearsAgoLabel", "1.000,00", "1.000,00 €" },
        { f.customers->cashSalesLabel, "cashSalesLabel", "1.000,00", "1.000,00 €" },
        { f.customers->discountLabel, "discountLabel", "5,00", "5,00 %" } };
    // A short amount on purpose: "7,50 €" is narrower than "1.000,00 €", which the width check at
    // the end depends on.
    f.customers->salesThisYearLabel->setText("7,5");
    for (const Figure& figure : figures)
        figure.label->setText(figure.stored);
    f.host.Settle(2);
    const double right = SceneRect(f.Item("salesThisYearLabel")).right();
    for (const Figure& figure : figures) {
        EXPECT_EQ(Text(f.Item(figure.name)), figure.shown) << figure.name;
        // Half a pixel of tolerance allows for fractional text widths.
        EXPECT_NEAR(SceneRect(f.Item(figure.name)).right(), right, 0.5) << figure.name;
    }
    // Equal right edges would also come from items stretched to one width with the text at the
    // left, so the items must differ in width as well.
    EXPECT_LT(SceneRect(f.Item("salesThisYearLabel")).width(), SceneRect(f.Item("salesLastYearLabel")).width()); // same edge, shorter text
    EXPECT_EQ(f.Warnings(), QStringList());
}

TEST(CustomerLookGui, RemarksComeFirstAndWideWindowsPutFiguresBesideTheContact)
{
    const QStringList sql{CreateKunden(),
                          InsertKunde({{"kundennr", "1"}, {"nachname", "Müller"}, {"vorname", "Hans"},
                                       {"ntel", "06321 1"}, {"ort", "Neustadt"}, {"besonderh", "Nur vormittags"},
                                       {"UmsatzAktJ", "12,00"}}),
                          InsertKunde({{"kundennr", "2"}, {"nachname", "Becker"}})};
    for (const auto& [width, height] : {std::pair{400, 800}, std::pair{1280, 800}}) {
        LookFixture f(sql);
        f.Open(width, height);
        // In a narrow window the list and the card take turns, so the list is put away to bring up
        // the card.
        f.customers->sidePanel->HideMaster();
        f.host.Settle(4);
        QQuickItem* note = f.Item("remarksMemo");
        EXPECT_EQ(Text(f.Item("noteText")), "Nur vormittags");
        QQuickItem* telephone = f.Item("dialTel");
        QQuickItem* figures = f.Item("figures");
        EXPECT_LT(SceneRect(note).bottom(), SceneRect(telephone).top()) << width;
        // The widths used are 400 and 1280, so each branch runs once. Wide means the figures stand
        // right of the telephone button and begin higher than the route button; narrow means they
        // follow below it.
        if (width >= 900) {
            EXPECT_GT(SceneRect(figures).left(), SceneRect(telephone).right()) << width;
            EXPECT_LT(SceneRect(figures).top(), SceneRect(f.Item("route")).top()) << width;
        } else {
            EXPECT_GT(SceneRect(figures).top(), SceneRect(f.Item("route")).bottom()) << width;
        }
        // Becker has no remark, so the box must disappear and not stay behind empty or with
        // Müller's text.
        f.customers->LoadCustomer(2);
        f.host.Settle(2);
        EXPECT_EQ(f.Shown("remarksMemo"), nullptr) << width;
        EXPECT_EQ(f.Warnings(), QStringList()) << width;
    }
}

TEST(CustomerLookGui, EveryTextOnTheCardIsReadable)
{
    // Contact, sales and note columns are all filled, because empty texts are skipped below and
    // would go unmeasured.
    LookFixture f({CreateKunden(),
                   InsertKunde({{"kundennr", "1"}, {"nachname", "Müller"}, {"vorname", "Hans"}, {"ntel", "06321 1"},
                                {"ntel2", "2"}, {"nhandy", "3"}, {"email", "a@b.de"}, {"straße", "Weg 1"},
                                {"ort", "Neustadt"}, {"selektion", "A"}, {"kundenstatus", "aktiv"},
                                {"UmsatzAktJ", "1,00"}, {"UmsatzJV", "2,00"}, {"Umsatz2JV", "3,00"},
                                {"UmsatzKasse", "4,00"}, {"Rabatt", "5,00"}, {"Tourenkürzel", "T1"},
                                {"besonderh", "Hund"}, {"wegbeschr", "Hinterhof"}})});
    f.Open(1280, 800);
    QQuickItem* card = f.Item("card");
    QList<QQuickItem*> items;
    CollectShown(card, items);
    int texts = 0;
    for (QQuickItem* item : items) {
        // Compares the class name, so no private Qt header is needed, and inherits also accepts
        // QML types derived from Text.
        if (!item->inherits("QQuickText") || item->property("text").toString().isEmpty())
            continue;
        ++texts;
        const std::string what = Text(item);
        EXPECT_GE(PixelSize(item->property("font").value<QFont>()), 13) << what;
        // 4.5 is the WCAG minimum contrast for text of normal size.
        EXPECT_GE(ContrastOnWhite(item->property("color").value<QColor>()), 4.5) << what;
    }
    // Without a lower bound the loop would also pass if it had found no text at all.
    EXPECT_GE(texts, 30); // captions and values, not a handful
    EXPECT_EQ(f.Warnings(), QStringList());
}

TEST(CustomerLookGui, AnEmptyCustomerTableLeadsToTheTransferScreen)
{
    for (const auto& [width, height] : {std::pair{400, 800}, std::pair{1280, 800}}) {
        // The table exists but has no rows, so this is the empty state and not a database error.
        LookFixture f({CreateKunden()});
        f.Open(width, height);
        f.customers->sidePanel->HideMaster();
        f.host.Settle(4);
        EXPECT_EQ(Text(f.Item("emptyText")), "Noch keine Kunden – Daten übertragen");
        EXPECT_EQ(f.Shown("nameLabel"), nullptr);
        EXPECT_EQ(f.Shown("dialTel"), nullptr);
        // The edit button stays on screen and is merely disabled, unlike the name and the dial
        // button, which are hidden.
        EXPECT_FALSE(f.Item("editButton")->isEnabled());
        Click(f.host.Window(), f.Item("emptyAction"));
        f.host.Settle(4);
        EXPECT_EQ(f.app.screens->top(), f.main->transferScreen) << width;
        EXPECT_NE(f.Item("loadButton"), nullptr);
        EXPECT_EQ(f.Warnings(), QStringList()) << width;
    }
}

TEST(CustomerLookGui, EditNamesTheCustomerSuggestsSalutationsAndUsesTwoColumnsWhenWide)
{
    const QStringList sql{CreateKunden(), InsertKunde({{"kundennr", "1"}, {"anrede", "Herr"}, {"nachname", "Müller"},
                                                       {"vorname", "Hans"}})};
    for (const auto& [width, height] : {std::pair{400, 800}, std::pair{1280, 800}}) {
        LookFixture f(sql);
        f.Open(width, height);
        f.customers->editCustomer();
        f.host.Settle(4);
        auto* edit = qobject_cast<CustomerEditScreen*>(f.app.screens->top());
        ASSERT_NE(edit, nullptr);
        QQuickItem* title = f.Item("editTitle");
        EXPECT_EQ(Text(title), "Müller Hans");
        EXPECT_EQ(title->property("subtitle").toString(), "Eingabewert ändern");

        // Any text goes; the list offers the usual words.
        Type(f.host.Window(), "/Dr.");
        f.host.Settle(2);
        // Nothing was clicked before typing, so this also proves that the screen opens with the
        // cursor at the end of the salutation: "Herr" plus "/Dr.".
        EXPECT_EQ(edit->salutationEdit->text(), "Herr/Dr.");
        Click(f.host.Window(), f.Item("salutations"));
        f.host.Settle(6);
        QQuickItem* frau = f.Item("salutation_Frau");
        for (const char* word : {"salutation_Herr", "salutation_Familie", "salutation_Firma"})
            EXPECT_NE(f.Item(word), nullptr) << word;
        Click(f.host.Window(), frau);
        f.host.Settle(6);
        // A choice from the list replaces the whole text; it is not added to "Herr/Dr.". The next
        // check makes sure the visible field follows the screen object.
        EXPECT_EQ(edit->salutationEdit->text(), "Frau");
        EXPECT_EQ(Text(f.Item("field0")), "Frau");
        edit->lastNameEdit->setText("Meier"); // the title names whom the screen was opened for
        f.host.Settle(1);
        EXPECT_EQ(Text(title), "Müller Hans");

        // Field 0 is the salutation and field 5 the first telephone number. Fields 0 to 4 are name
        // and address, so field 5 is where the second column begins.
        const QRectF salutation = SceneRect(f.Item("field0"));
        const QRectF telephone = SceneRect(f.Item("field5"));
        // Equal tops show that the telephone heads a column of its own; in a narrow window it
        // comes after field 4, the town.
        if (width >= 900) {
            EXPECT_GT(telephone.left(), salutation.right());
            EXPECT_EQ(telephone.top(), salutation.top());
        } else {
            EXPECT_GT(telephone.top(), SceneRect(f.Item("field4")).bottom());
        }
        edit->cancel();
        f.host.Settle(2);

        f.customers->newCustomer();
        f.host.Settle(4);
        QQuickItem* newTitle = f.Item("editTitle");
        EXPECT_EQ(Text(newTitle), "Neuer Kunde");
        // Editing shows a subtitle, a new customer must not, so a subtitle left from the edit
        // above would be caught.
        EXPECT_EQ(f.Shown("headerSubtitle"), nullptr);
        EXPECT_EQ(f.Warnings(), QStringList()) << width;
    }
}

TEST(CustomerLookGui, HistoryShowsEachEntrysDateLineInBold)
{
    const QString createKHist = QStringLiteral(
        "CREATE TABLE KHist (APPID_KHist INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, knr VARCHAR(255), "
        "Datum VARCHAR(255), yb VARCHAR(255), mb VARCHAR(255), db VARCHAR(255), IArt VARCHAR(255), "
        "noti VARCHAR(2055), App_Change VARCHAR(5));");
    // All entries belong to customer 1001 and March 2024; just the day varies. The four values go
    // into one arg call, which replaces them in a single pass, so a percent sign in a value is not
    // taken for a placeholder.
    auto entry = [](const QString& datum, const QString& day, const QString& art, const QString& note) {
        return QStringLiteral("INSERT INTO KHist (knr, Datum, yb, mb, db, IArt, noti, App_Change) "
                              "VALUES ('1001','%1','2024','3','%2','%3','%4','0');")
            .arg(datum, day, art, note);
    };
    LookFixture f({CreateKunden(), InsertKunde({{"kundennr", "1001"}, {"nachname", "Müller"}}), createKHist,
                   entry("14.03.2024 09:05:07", "14", "Besuch", "Lieferung  heute|<bar> & Co"),
                   entry("12.03.2024 10:00:00", "12", "Anruf", ""),
                   entry("11.03.2024 08:00:00", "11", "Mail", "zwei   Worte")});
    f.Open(400, 800);
    f.customers->showHistory();
    f.host.Settle(4);
    auto* history = qobject_cast<HistoryScreen*>(f.app.screens->top());
    ASSERT_NE(history, nullptr);
    QQuickItem* text = f.Item("historyMemo");
    auto* document = text->property("textDocument").value<QQuickTextDocument*>();
    ASSERT_NE(document, nullptr);
    const QTextDocument* shown = document->textDocument();
    // Line for line what the screen holds, separators and blanks included; the empty
    // line after the last separator draws as nothing.
    QString held = history->historyMemo->text();
    // Guards the chop below, which would otherwise cut off a character of real text.
    ASSERT_TRUE(held.endsWith("\n"));
    held.chop(1);
    // Qt keeps line breaks within a block as LineSeparator characters, so they are turned into
    // newlines before comparing.
    EXPECT_EQ(shown->toPlainText().replace(QChar::LineSeparator, '\n').toStdString(), held.toStdString());
    QStringList bold;
    QStringList plain;
    // A fragment is a run of text in one character format, so bold and plain never share one. Each
    // is split into lines and sorted by weight, which lets the check name exactly the bold lines.
    for (QTextBlock block = shown->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QString part = fragment.fragment().text().replace(QChar::LineSeparator, '\n');
            for (const QString& line : part.split('\n', Qt::SkipEmptyParts))
                (fragment.fragment().charFormat().fontWeight() >= QFont::Bold ? bold : plain).append(line);
        }
    }
    EXPECT_EQ(bold, QStringList({"14.03.2024 09:05:07 Besuch", "12.03.2024 10:00:00 Anruf",
                                 "11.03.2024 08:00:00 Mail"}));
    // contains compares whole entries: the text after the bar must be a line of its own, with
    // "<bar>" shown as written and not swallowed as a tag.
    EXPECT_TRUE(plain.contains("<bar> & Co"));
    // The leading blank counts: one of the three blanks must survive at the start of the line.
    EXPECT_TRUE(plain.contains(" Worte"));
    // One separator for each entry, the one without a note included.
    EXPECT_EQ(plain.count("______________________"), 3);
    EXPECT_EQ(f.Warnings(), QStringList());
}

TEST(CustomerLookGui, ButtonCaptionsStandAsWrittenAndFilledButtonsShowTheirColourInSoftwareRendering)
{
    LookFixture f;
    // Checks the screen shown at the moment of the call; where names it in the failure message.
    auto checkButtons = [&f](const char* where) {
        QList<QQuickItem*> items;
        CollectShown(f.host.Window()->contentItem(), items);
        int buttons = 0;
        for (QQuickItem* item : items) {
            if (!item->inherits("QQuickAbstractButton") || item->property("text").toString().isEmpty())
                continue;
            ++buttons;
            EXPECT_EQ(item->property("font").value<QFont>().capitalization(), QFont::MixedCase)
                << where << ": " << Text(item);
        }
        // Makes sure there was something to check; with no buttons found the loop would pass
        // silently.
        EXPECT_GT(buttons, 0) << where;
    };
    f.host.Window()->resize(400, 800);
    f.host.Settle(4);
    f.main->openSettings();
    f.host.Settle(4);
    checkButtons("Stammdaten");
    // Each screen is closed before the next is opened, so the tests of one do not pick up
    // another's buttons.
    f.app.screens->CloseTop();
    f.main->openTransfer();
    f.host.Settle(4);
    checkButtons("Daten übertragen");
    f.app.screens->CloseTop();
    f.Open(400, 800);
    f.customers->sidePanel->HideMaster();
    f.host.Settle(4);
    checkButtons("Kunden");
    f.app.screens->CloseTop();
    f.app.dialogs->ShowMessage("Daten geladen.");
    f.host.Settle(20);
    checkButtons("Meldung");
    // The dialog has to be answered, or it would lie over the call screen that is photographed
    // below.
    Click(f.host.Window(), f.Item("dialogYes"));
    f.host.Settle(20);

    // The caller is set by hand and the screen shown directly, so no telephone call is needed.
    f.main->incomingCallScreen->callerLabel->setText("Müller Hans");
    f.main->incomingCallScreen->Show();
    f.host.Settle(4);
    checkButtons("ankommender Anruf");
    QQuickItem* goToCustomer = f.Item("goToCustomer");
    EXPECT_EQ(Text(goToCustomer), "zu Kunde gehen");
    // The software renderer drops the style's own button backgrounds: white on white.
    const QImage shot = f.host.Window()->grabWindow();
    const QRectF button = SceneRect(goToCustomer);
    // Six pixels in from the left at mid-height is meant to hit the fill, not the caption. Scene
    // positions serve as image pixels here, which holds at a device pixel ratio of 1.
    const QColor fill = shot.pixelColor(QPoint(int(button.left()) + 6, int(button.center().y())));
    EXPECT_EQ(fill.name().toStdString(), "#8e2443");
    EXPECT_EQ(f.Warnings(), QStringList());
}

#include "CustomerLookGuiTest.moc"

// The card of a customer without a name shows what the customer has, and every button
// that works on the card's customer takes taps.
TEST(CustomerLookGui, ACustomerWithoutANameHasAWholeCard)
{
    // Neither nachname nor vorname is filled, so the title has to fall back on the telephone
    // number.
    LookFixture f({ CreateKunden(),
        InsertKunde({ { "kundennr", "1001" }, { "ntel", "06326 69271" }, { "besonderh", "Hoftor hinten" },
            { "UmsatzJV", "1.234" } }) });
    f.Open(400, 800);
    // Takes the row's APPID_Kunden, which is 1 for the first row inserted, not its kundennr 1001.
    f.customers->customerListItemClicked(1);
    f.host.Settle(2);
    EXPECT_EQ(Text(f.Item("nameLabel")), "(ohne Namen) 06326 69271");
    EXPECT_EQ(f.Item("remarksMemo")->property("text").toString(), "Hoftor hinten");
    EXPECT_EQ(Text(f.Item("salesLastYearLabel")), "1.234,00 €");
    for (const char* button : { "dialTel", "editButton", "newOrderButton", "historyButton" })
        EXPECT_TRUE(f.Item(button)->isEnabled()) << button;
    EXPECT_EQ(f.Warnings(), QStringList());
}
