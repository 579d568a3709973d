/*
 * Edits one customer, or enters a new one when no card is given. The constructor fills the fields
 * and keeps the same values in m_opened as a baseline. On save, SaveCustomer first compares that
 * baseline with the table; if the row has changed, it merges the new values into the fields and
 * writes nothing until the user saves again. The edit fields, StoredValues and the column list in
 * SaveCustomer are matched by index and must keep one order, with the remarks last.
 */
#include "customers/CustomerEditScreen.h"

#include "shell/AppContext.h"
#include "shell/SharedRoutines.h"

#include <exception>
#include <stdexcept>

const QString CustomerEditScreen::ChangedMeanwhileMessage = QStringLiteral(
    "Die Kundendaten wurden inzwischen von TRAMINOR geändert. Die neuen Werte sind eingetragen, Ihre Eingaben "
    "bleiben erhalten. Bitte prüfen und erneut speichern.");

namespace
{

// The card's values in the order of the edit fields, the remarks last.
QStringList StoredValues(const CustomerCard& customer)
{
    return { customer.anrede, customer.vorname, customer.nachname, customer.strasse, customer.ort, customer.ntel,
        customer.ntel2, customer.nhandy, customer.email, customer.besonderh };
}

} // namespace

CustomerEditScreen::CustomerEditScreen(AppContext& context, const CustomerCard* customer, QObject* parent)
    : Screen(*context.platform.navigation, QStringLiteral("customers/CustomerEditView.qml"), parent), context(context)
{
    setCaption(QStringLiteral("Edit"));
    titleLabel = new Label(QStringLiteral("Eingabewert ändern"), this);
    // The position here becomes the field's index. The email has to stay last, since FieldKeyUp
    // knows it by the last index, 8 of nine fields.
    const std::pair<Edit**, Edit::InputKind> edits[]
        = { { &salutationEdit, Edit::Name }, { &firstNameEdit, Edit::Name }, { &lastNameEdit, Edit::Name },
              { &streetEdit, Edit::Text }, { &townEdit, Edit::Text }, { &phoneEdit, Edit::Phone },
              { &phone2Edit, Edit::Phone }, { &mobileEdit, Edit::Phone }, { &emailEdit, Edit::Email } };
    for (const auto& [field, kind] : edits) {
        *field = new Edit(kind, false, this);
        m_fields.append(*field);
    }
    for (const char* caption : {"Anrede", "Vorname", "Nachname", "Straße", "Ort", "Telefon", "Telefon2", "Handy", "email"})
        m_captions.append(new Label(QString::fromUtf8(caption), this));
    remarksEdit = new Memo(this);
    remarksCaption = new Label(QStringLiteral("Besonderheiten"), this);
    if (customer) {
        id = customer->id;
        m_unreadColumns = customer->unreadColumns;
        const std::pair<Edit*, const QString*> values[] = { { salutationEdit, &customer->anrede },
            { firstNameEdit, &customer->vorname }, { lastNameEdit, &customer->nachname },
            { streetEdit, &customer->strasse }, { townEdit, &customer->ort }, { phoneEdit, &customer->ntel },
            { phone2Edit, &customer->ntel2 }, { mobileEdit, &customer->nhandy }, { emailEdit, &customer->email } };
        for (const auto& [field, value] : values)
            field->setText(*value);
        remarksEdit->setText(customer->besonderh);
        m_opened = StoredValues(*customer);
    } else {
        titleLabel->setText(QStringLiteral("Neuer Kunde"));
    }
    setUp();
}

CustomerEditScreen::~CustomerEditScreen() = default;

void CustomerEditScreen::setUp()
{
    SetFocus(0);
}

void CustomerEditScreen::SetFocus(int index)
{
    // An unchanged index emits nothing, so a view that reports the focus back through FieldFocused
    // does not start another round.
    if (m_focus == index)
        return;
    m_focus = index;
    emit focusIndexChanged();
}

void CustomerEditScreen::eanredeEnter()
{
    ShowTouchKeyboard(context);
}

void CustomerEditScreen::FieldKeyUp(int field, int key)
{
    if (field == int(m_fields.size() - 1))
        eemailKeyUp();
    // Only Enter moves on, and the remarks are the last stop.
    if (key != EnterKey || field < 0 || field >= RemarksFocus)
        return;
    SetFocus(field + 1);
}

void CustomerEditScreen::FieldFocused(int field)
{
    if (field >= 0 && field <= RemarksFocus)
        SetFocus(field);
}

void CustomerEditScreen::eemailKeyUp()
{
    QString text = emailEdit->text();
    // Every ä or Ä is replaced, not just the first: "nameÄfirma" becomes "name@firma".
    text.replace(QStringLiteral("ä"), QStringLiteral("@"), Qt::CaseInsensitive);
    emailEdit->setText(text);
}

QStringList CustomerEditScreen::FieldValues() const
{
    QStringList values;
    for (const Edit* field : m_fields)
        values.append(field->text());
    values.append(remarksEdit->text());
    return values;
}

// Merges by index from the baseline, the table and the typed text, and returns true when the table
// differs from the baseline, even if no field had to change. Say the card opened with phone 111
// and town A, the user typed 222, and the table now holds 333 and B: the phone stays 222, the town
// becomes B.
bool CustomerEditScreen::TakeChangesMadeMeanwhile()
{
    CustomerCard stored;
    if (id == 0 || m_opened.isEmpty() || !ReadCustomerCard(context, id, stored) || !stored.found)
        return false; // a customer that is gone is reported by the save
    const QStringList now = StoredValues(stored);
    if (now == m_opened)
        return false;
    const QStringList typed = FieldValues();
    for (int i = 0; i < int(now.size()); ++i) {
        if (typed[i] != m_opened[i])
            continue; // the user's own change wins
        if (i < int(m_fields.size()))
            m_fields[i]->setText(now[i]);
        else
            remarksEdit->setText(now[i]);
    }
    // The table's values become the new baseline. Without this the next save would find the same
    // difference and be refused again.
    m_opened = now;
    return true;
}

bool CustomerEditScreen::SaveCustomer()
{
    // A card opened before a sync pass changed this customer would write the old
    // values back and flag them for the office.
    if (TakeChangesMadeMeanwhile())
        return false;

    Database& db = context.database;
    SqlQuery query(db);
    const bool isNew = id == 0;
    int customerId = id;
    // The row, its negative number and its fields go in together or not at all, and
    // the row is the one this insert made, never a search for it.
    Transaction transaction(db);
    if (isNew) {
        // The -1 is only a stopgap: the final number is made from the row's id, which exists only
        // after the insert.
        query.ExecSQL(QStringLiteral("INSERT INTO Kunden (kundennr, app_change) VALUES (-1, -1);"));
        customerId = int(query.LastInsertId());
    }
    static const char* const columns[] = {"anrede", "vorname", "nachname", "Straße", "ort",
                                          "ntel",   "ntel2",   "nhandy",   "email"};
    QStringList assignments;
    QVariantList params;
    // Leaves out a column the table lacks, as naming it would make the whole statement fail.
    // Assignment and value are added together, so the placeholders and params stay in step.
    auto assign = [&](const QString& column, const QString& value) {
        if (m_unreadColumns.contains(column, Qt::CaseInsensitive))
            return;
        assignments.append(QuoteIdentifier(column) + QStringLiteral("=?"));
        params.append(value);
    };
    for (int i = 0; i < int(m_fields.size()); ++i)
        assign(QString::fromUtf8(columns[i]), m_fields[i]->text());
    assign(QStringLiteral("besonderh"), remarksEdit->text());
    // Added whatever the fields hold, so the SET list is never empty and the row is marked as
    // changed on the device.
    assignments.append(QStringLiteral("app_change=-1"));
    QString sql = QStringLiteral("UPDATE Kunden SET ") + assignments.join(QStringLiteral(", "));
    if (isNew) {
        sql += QStringLiteral(", kundennr=?, preisliste=1, Nettozahler=0");
        // The row with id 57 gets the number "-57", so two new customers do not share one. It must
        // be appended before the id, because params follow the order of the placeholders.
        params.append(QString::number(-customerId));
    }
    sql += QStringLiteral(" WHERE APPID_Kunden=?;");
    params.append(customerId);
    // Throwing here skips the commit, so the insert of a new customer is not kept either.
    if (query.ExecSQL(sql, params) == 0)
        // The customer is gone (a full load renumbered the table meanwhile, say):
        // an update that reaches no row saved nothing.
        throw std::runtime_error(
            QStringLiteral("Kunde %1 nicht gefunden, nichts gespeichert.").arg(customerId).toStdString());
    transaction.Commit();
    // Set only after the commit. Set earlier, a failed insert would leave the id of a row that
    // does not exist, and the next try would update it instead of inserting.
    id = customerId;
    return true;
}

void CustomerEditScreen::save()
{
    try {
        // False means merged values are now in the fields and nothing was written. Here and after
        // an exception the screen stays open with the user's input.
        if (!SaveCustomer()) {
            context.platform.dialogs->ShowMessage(ChangedMeanwhileMessage);
            return;
        }
    } catch (const std::exception& error) {
        context.platform.dialogs->ShowMessage(
            QStringLiteral("Fehler beim speicher! ") + QString::fromUtf8(error.what()));
        return;
    }
    context.AnnounceDeviceChanges();
    // SaveCustomer has set id by now, so a new customer is reported with its real one.
    emit Saved(id);
    Close();
}

void CustomerEditScreen::cancel()
{
    emit Cancelled();
    Close();
}
