#include "CustomerData.h"

#include "customers/CustomerEditScreen.h"
#include "customers/CustomerScreen.h"

#include <gtest/gtest.h>

namespace {

struct EditFixture {
    TestApp app;
    MainScreen* main = nullptr;
    CustomerScreen* customers = nullptr;

    explicit EditFixture(QStringList columns = AllCustomerColumns(), QStringList extraRows = {})
    {
        QStringList sql{CreateKunden(columns),
                        InsertKunde({{"kundennr", "1001"}, {"anrede", "Herr"}, {"vorname", "Hans"},
                                     {"nachname", "Müller"}, {"straße", "Weinstraße 5"}, {"ort", "Neustadt"},
                                     {"ntel", "06321 1"}, {"email", "hans@mueller.de"},
                                     {"besonderh", "Nur vormittags"}, {"preisliste", "3"}, {"nettozahler", "1"}})};
        if (!columns.contains("preisliste"))
            sql[1] = InsertKunde({{"kundennr", "1001"}, {"nachname", "Müller"}});
        sql.append(extraRows);
        app.ExecSql(sql);
        main = &app.Build();
        customers = qobject_cast<CustomerScreen*>(main->OpenTileScreen(TileId::Kunden));
        customers->listTimer->Fire();
    }
    CustomerEditScreen* Edit() { return qobject_cast<CustomerEditScreen*>(app.screens->top()); }
    QString Value(const QString& column, int id)
    {
        return ReadValue(app, QStringLiteral("select \"%1\" from Kunden where APPID_Kunden=%2").arg(column).arg(id));
    }
};

} // namespace

TEST(CustomerEdit, EditingKeepsPriceListNetPayerAndUntouchedFields)
{
    EditFixture f;
    f.customers->editCustomer();
    CustomerEditScreen* edit = f.Edit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->titleLabel->text(), "Eingabewert ändern");
    EXPECT_EQ(edit->id, 1);
    EXPECT_EQ(edit->lastNameEdit->text(), "Müller");
    EXPECT_EQ(edit->streetEdit->text(), "Weinstraße 5");
    EXPECT_EQ(edit->remarksEdit->text(), "Nur vormittags");
    edit->townEdit->setText("Bad Dürkheim");
    edit->save();

    EXPECT_FALSE(f.app.dialogs->pending());
    EXPECT_EQ(f.Value("ort", 1), "Bad Dürkheim");
    EXPECT_EQ(f.Value("email", 1), "hans@mueller.de");
    EXPECT_EQ(f.Value("besonderh", 1), "Nur vormittags");
    EXPECT_EQ(f.Value("preisliste", 1), "3");
    EXPECT_EQ(f.Value("nettozahler", 1), "1");
    EXPECT_EQ(f.Value("kundennr", 1), "1001");
    EXPECT_EQ(f.Value("App_Change", 1), "-1");
    // Back on the card, which shows the change at once.
    EXPECT_EQ(f.app.screens->top(), f.customers);
    EXPECT_EQ(f.app.screens->count(), 1);
    EXPECT_EQ(f.customers->townLabel->text(), "Bad Dürkheim");
}

TEST(CustomerEdit, NewCustomerIsWrittenWholeUnderItsOwnNegativeNumber)
{
    // A placeholder left behind by an interrupted older app must not be taken for the
    // new row.
    EditFixture f(AllCustomerColumns(), {"INSERT INTO Kunden (kundennr, App_Change) VALUES ('-1', '-1');"});
    f.customers->newCustomer();
    CustomerEditScreen* edit = f.Edit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->titleLabel->text(), "Neuer Kunde");
    EXPECT_EQ(edit->id, 0);
    EXPECT_EQ(edit->lastNameEdit->text(), "");
    edit->lastNameEdit->setText("Neumann");
    edit->firstNameEdit->setText("Nina");
    edit->phoneEdit->setText("06341 5");
    edit->remarksEdit->setText("Erstkontakt\nMesse");
    edit->save();

    EXPECT_FALSE(f.app.dialogs->pending());
    EXPECT_EQ(edit->id, 3);
    EXPECT_EQ(f.Value("kundennr", 3), "-3");
    EXPECT_EQ(f.Value("preisliste", 3), "1");
    EXPECT_EQ(f.Value("Nettozahler", 3), "0");
    EXPECT_EQ(f.Value("App_Change", 3), "-1");
    EXPECT_EQ(f.Value("nachname", 3), "Neumann");
    EXPECT_EQ(f.Value("besonderh", 3), "Erstkontakt\nMesse");
    EXPECT_EQ(f.Value("kundennr", 2), "-1"); // the old placeholder untouched
    EXPECT_EQ(ReadValue(f.app, "select count(*) from Kunden"), "3");
    // On the card and in the list at once.
    EXPECT_EQ(f.customers->nameLabel->text(), "Neumann Nina");
    EXPECT_EQ(f.customers->card().id, 3);
    EXPECT_EQ(f.customers->card().kundennr, "-3");
    EXPECT_EQ(f.customers->customerList->items()->visibleCount(), 3);
}

TEST(CustomerEdit, ASaveErrorWritesNothingAndKeepsTheScreenOpen)
{
    // An office program whose customer table has no price list column.
    QStringList columns = AllCustomerColumns();
    columns.removeAll("preisliste");
    EditFixture f(columns);
    f.customers->newCustomer();
    CustomerEditScreen* edit = f.Edit();
    edit->lastNameEdit->setText("Neumann");
    edit->save();

    ASSERT_TRUE(f.app.dialogs->pending());
    EXPECT_TRUE(f.app.dialogs->text().startsWith("Fehler beim speicher! ")) << f.app.dialogs->text().toStdString();
    EXPECT_TRUE(f.app.dialogs->text().contains("preisliste"));
    EXPECT_EQ(ReadValue(f.app, "select count(*) from Kunden"), "1"); // no half-written customer
    EXPECT_EQ(edit->id, 0);
    EXPECT_EQ(f.app.screens->top(), edit);
    EXPECT_FALSE(f.main->context.database.InTransaction());

    // The same customer saves once the cause is gone, as one new row.
    f.app.dialogs->Answer(true);
    SqlQuery(f.main->context.database).ExecSQL("ALTER TABLE Kunden ADD COLUMN preisliste VARCHAR(255);");
    edit->save();
    EXPECT_FALSE(f.app.dialogs->pending());
    EXPECT_EQ(ReadValue(f.app, "select count(*) from Kunden"), "2");
    EXPECT_EQ(f.Value("kundennr", 2), "-2");
}

TEST(CustomerEdit, CancelWritesNothingAndBringsTheCardBack)
{
    EditFixture f;
    f.customers->editCustomer();
    CustomerEditScreen* edit = f.Edit();
    edit->townEdit->setText("Woanders");
    edit->cancel();
    EXPECT_EQ(f.Value("ort", 1), "Neustadt");
    EXPECT_EQ(f.Value("App_Change", 1), "0");
    EXPECT_EQ(f.app.screens->top(), f.customers);
    EXPECT_EQ(f.app.screens->count(), 1);
}

TEST(CustomerEdit, KeyboardKindsEnterChainAndAtSign)
{
    EditFixture f;
    f.customers->editCustomer();
    CustomerEditScreen* edit = f.Edit();
    const Edit::InputKind kinds[] = {Edit::Name,  Edit::Name,  Edit::Name,  Edit::Text, Edit::Text,
                                     Edit::Phone, Edit::Phone, Edit::Phone, Edit::Email};
    ASSERT_EQ(edit->fields().size(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(edit->fields()[i]->inputKind(), kinds[i]) << i;
    EXPECT_EQ(edit->fieldCaptions()[3]->text(), "Straße");
    EXPECT_EQ(edit->fieldCaptions()[7]->text(), "Handy");

    // Enter walks down every field to the remarks memo, where it stays.
    EXPECT_EQ(edit->focusIndex(), 0);
    edit->FieldKeyUp(0, 'A');
    EXPECT_EQ(edit->focusIndex(), 0);
    for (int field = 0; field < CustomerEditScreen::RemarksFocus; ++field) {
        edit->FieldKeyUp(field, CustomerEditScreen::EnterKey);
        EXPECT_EQ(edit->focusIndex(), field + 1);
    }
    edit->FieldKeyUp(CustomerEditScreen::RemarksFocus, CustomerEditScreen::EnterKey);
    EXPECT_EQ(edit->focusIndex(), CustomerEditScreen::RemarksFocus);

    struct Case { QString typed, shown; };
    for (const Case& c : {Case{"hansäweb.de", "hans@web.de"}, Case{"hansÄweb.de", "hans@web.de"},
                          Case{"äÄ", "@@"}, Case{"ö@ü", "ö@ü"}}) {
        edit->emailEdit->setText(c.typed);
        edit->FieldKeyUp(8, 'x');
        EXPECT_EQ(edit->emailEdit->text(), c.shown);
    }
    // Only the e-mail field turns umlauts into at signs.
    edit->lastNameEdit->setText("Bär");
    edit->FieldKeyUp(2, 'x');
    EXPECT_EQ(edit->lastNameEdit->text(), "Bär");
    edit->eanredeEnter();
    EXPECT_EQ(f.app.keyboard->shown, 1);
}

// The office writes its remarks with CR LF: a remark nobody touched goes back byte for
// byte, and one that was edited keeps those line ends.
TEST(CustomerEdit, AnUntouchedRemarkIsSavedByteForByte)
{
    EditFixture f;
    SqlQuery(f.main->context.database)
        .ExecSQL("UPDATE Kunden SET besonderh=? WHERE APPID_Kunden=1", {QStringLiteral("Nur vormittags\r\nHoftor")});
    f.customers->LoadCustomer(1);
    f.customers->editCustomer();
    CustomerEditScreen* edit = f.Edit();
    ASSERT_NE(edit, nullptr);
    edit->remarksEdit->setShownText("Nur vormittags\nHoftor"); // the view showing it
    edit->townEdit->setText("Deidesheim");
    edit->save();
    EXPECT_EQ(f.Value("besonderh", 1), "Nur vormittags\r\nHoftor");

    f.customers->editCustomer();
    edit = f.Edit();
    edit->remarksEdit->setShownText("Nur vormittags\nHoftor\nHund");
    edit->save();
    EXPECT_EQ(f.Value("besonderh", 1), "Nur vormittags\r\nHoftor\r\nHund");
}

// An export without the selection column: the card still shows the remark below it,
// and editing the customer never overwrites a stored value with a field that was not
// read from the table.
TEST(CustomerEdit, ACardMissingAColumnIsFilledAndSavedWithoutErasingAnything)
{
    QStringList columns = AllCustomerColumns();
    columns.removeAll("selektion");
    columns.removeAll("ntel2");
    EditFixture f(columns);
    EXPECT_EQ(f.customers->remarksMemo->text(), "Nur vormittags");
    EXPECT_EQ(f.customers->townLabel->text(), "Neustadt");
    EXPECT_EQ(f.customers->card().unreadColumns, QStringList({"ntel2", "selektion"}));
    f.customers->editCustomer();
    CustomerEditScreen* edit = f.Edit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->remarksEdit->text(), "Nur vormittags");
    edit->phoneEdit->setText("06321 2");
    edit->save();
    EXPECT_FALSE(f.app.dialogs->pending()) << f.app.dialogs->text().toStdString();
    EXPECT_EQ(f.Value("besonderh", 1), "Nur vormittags");
    EXPECT_EQ(f.Value("ntel", 1), "06321 2");
}

// Saving a customer that is no longer there reports it; the pencil does nothing on a
// card without a customer.
TEST(CustomerEdit, AnEditThatReachesNoRowIsAnErrorAndAnEmptyCardHasNoPencil)
{
    EditFixture f;
    f.customers->editCustomer();
    CustomerEditScreen* edit = f.Edit();
    ASSERT_NE(edit, nullptr);
    SqlQuery(f.main->context.database).ExecSQL("DELETE FROM Kunden");
    edit->lastNameEdit->setText("Geist");
    edit->save();
    ASSERT_TRUE(f.app.dialogs->pending());
    EXPECT_TRUE(f.app.dialogs->text().startsWith("Fehler beim speicher! ")) << f.app.dialogs->text().toStdString();
    EXPECT_EQ(f.app.screens->top(), edit);
    EXPECT_EQ(ReadValue(f.app, "select count(*) from Kunden"), "0");
    f.app.dialogs->Answer(true);
    edit->cancel();

    f.customers->LoadCustomer(1); // no such row any more
    const int screens = f.app.screens->count();
    f.customers->editCustomer();
    EXPECT_EQ(f.app.screens->count(), screens);
}

// A tap moves the Enter chain to the tapped field; in the remarks Enter saves nothing
// and the focus stays there.
TEST(CustomerEdit, EnterGoesOnFromTheTappedFieldAndStaysInTheRemarks)
{
    EditFixture f;
    f.customers->editCustomer();
    CustomerEditScreen* edit = f.Edit();
    edit->FieldFocused(6);
    edit->FieldKeyUp(6, CustomerEditScreen::EnterKey);
    EXPECT_EQ(edit->focusIndex(), 7);
    edit->FieldFocused(CustomerEditScreen::RemarksFocus);
    edit->townEdit->setText("Deidesheim");
    for (int round = 0; round < 2; ++round)
        edit->FieldKeyUp(CustomerEditScreen::RemarksFocus, CustomerEditScreen::EnterKey);
    EXPECT_EQ(edit->focusIndex(), CustomerEditScreen::RemarksFocus);
    EXPECT_EQ(f.app.screens->top(), edit);
    EXPECT_EQ(f.Value("ort", 1), "Neustadt");
}
