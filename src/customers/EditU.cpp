/*
 * Lets the user change a customer's contact data or enter a new customer, and writes the result to
 * the Kunden table. Button1Click drives the save: SaveCustomer first lets TakeChangesMadeMeanwhile
 * compare the stored row with m_opened, the values the screen started from, and writes only if
 * they agree. The edit fields, StoredValues, FieldValues and the column names in SaveCustomer are
 * matched by position, so a field added or moved in one must be changed in all of them. An id of 0
 * marks a customer that has no row yet.
 */
#include "customers/EditU.h"

#include "shell/AppContext.h"
#include "shell/SharedRoutines.h"

#include <exception>
#include <stdexcept>

const QString TEditF::ChangedMeanwhileMessage = QStringLiteral(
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

TEditF::TEditF(AppContext& context, const CustomerCard* customer, QObject* parent)
    : Screen(*context.platform.navigation, QStringLiteral("customers/KundeEdit.qml"), parent), main(context)
{
    setCaption(QStringLiteral("Edit"));
    Label2 = new Label(QStringLiteral("Eingabewert ändern"), this);
    // The table goes through the members' addresses, so one loop creates each Edit, stores it in
    // its member and appends it to m_fields. Its row order therefore fixes the field indexes, from
    // 0 for the salutation to 8 for the e-mail.
    const std::pair<Edit**, Edit::InputKind> edits[] = {
        {&eanrede, Edit::Name}, {&evorname, Edit::Name}, {&enachname, Edit::Name}, {&estrasse, Edit::Text},
        {&eort, Edit::Text},    {&etel, Edit::Phone},    {&etel2, Edit::Phone},    {&ehandy, Edit::Phone},
        {&eemail, Edit::Email}};
    for (const auto& [field, kind] : edits) {
        *field = new Edit(kind, false, this);
        m_fields.append(*field);
    }
    for (const char* caption : {"Anrede", "Vorname", "Nachname", "Straße", "Ort", "Telefon", "Telefon2", "Handy", "email"})
        m_captions.append(new Label(QString::fromUtf8(caption), this));
    ebesonder = new Memo(this);
    ebesonderCaption = new Label(QStringLiteral("Besonderheiten"), this);
    if (customer) {
        id = customer->id;
        m_unreadColumns = customer->unreadColumns;
        const std::pair<Edit*, const QString*> values[] = {
            {eanrede, &customer->anrede}, {evorname, &customer->vorname}, {enachname, &customer->nachname},
            {estrasse, &customer->strasse}, {eort, &customer->ort},       {etel, &customer->ntel},
            {etel2, &customer->ntel2},    {ehandy, &customer->nhandy},    {eemail, &customer->email}};
        for (const auto& [field, value] : values)
            field->setText(*value);
        ebesonder->setText(customer->besonderh);
        // Kept for the comparison before a save. A new customer leaves m_opened empty, which skips
        // that comparison.
        m_opened = StoredValues(*customer);
    } else {
        Label2->setText(QStringLiteral("Neuer Kunde"));
    }
    FormCreate();
}

TEditF::~TEditF() = default;

void TEditF::FormCreate()
{
    SetFocus(0);
}

void TEditF::SetFocus(int index)
{
    // A tap reported for the field that already has the focus raises no second signal.
    if (m_focus == index)
        return;
    m_focus = index;
    emit focusIndexChanged();
}

void TEditF::eanredeEnter()
{
    ShowTouchKeyboard(main);
}

void TEditF::FieldKeyUp(int field, int key)
{
    // The last one-line field is the e-mail: its umlaut is replaced on every key, and before Enter
    // moves the focus on to the remarks.
    if (field == int(m_fields.size() - 1))
        eemailKeyUp();
    if (key != EnterKey || field < 0 || field >= RemarksFocus)
        return;
    SetFocus(field + 1);
}

void TEditF::FieldFocused(int field)
{
    if (field >= 0 && field <= RemarksFocus)
        SetFocus(field);
}

void TEditF::eemailKeyUp()
{
    QString text = eemail->text();
    // Ignoring case covers "Ä" as well: "aÄb" becomes "a@b".
    text.replace(QStringLiteral("ä"), QStringLiteral("@"), Qt::CaseInsensitive);
    eemail->setText(text);
}

QStringList TEditF::FieldValues() const
{
    QStringList values;
    for (const Edit* field : m_fields)
        values.append(field->text());
    values.append(ebesonder->text());
    return values;
}

// Merges field by field among three versions: opened, stored and typed. Opened with the town "Ulm"
// and now stored as "Bonn", an untouched field changes to "Bonn", while a typed "Trier" stays.
bool TEditF::TakeChangesMadeMeanwhile()
{
    CustomerCard stored;
    if (id == 0 || m_opened.isEmpty() || !ReadCustomerCard(main, id, stored) || !stored.found)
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
            ebesonder->setText(now[i]);
    }
    // The stored values become the new starting point, so the next save finds no difference and
    // writes, unless the row has changed once more.
    m_opened = now;
    return true;
}

bool TEditF::SaveCustomer()
{
    // A card opened before a sync pass changed this customer would write the old
    // values back and flag them for the office.
    if (TakeChangesMadeMeanwhile())
        return false;

    Database& db = main.SQLConnection1;
    SqlQuery query(db);
    const bool isNew = id == 0;
    int customerId = id;
    // The row, its negative number and its fields go in together or not at all, and
    // the row is the one this insert made, never a search for it.
    Transaction transaction(db);
    if (isNew) {
        // The -1 is a placeholder: the final number derives from the row id, which is known only
        // after the insert. Row 57 gets the number -57 in the update below.
        query.ExecSQL(QStringLiteral("INSERT INTO Kunden (kundennr, app_change) VALUES (-1, -1);"));
        customerId = int(query.LastInsertId());
    }
    static const char* const columns[] = {"anrede", "vorname", "nachname", "Straße", "ort",
                                          "ntel",   "ntel2",   "nhandy",   "email"};
    QStringList assignments;
    QVariantList params;
    auto assign = [&](const QString& column, const QString& value) {
        if (m_unreadColumns.contains(column, Qt::CaseInsensitive))
            return;
        assignments.append(QuoteIdentifier(column) + QStringLiteral("=?"));
        params.append(value);
    };
    for (int i = 0; i < int(m_fields.size()); ++i)
        assign(QString::fromUtf8(columns[i]), m_fields[i]->text());
    assign(QStringLiteral("besonderh"), ebesonder->text());
    // Added unconditionally, so the SET list is never empty, even if every card column was skipped
    // as unread.
    assignments.append(QStringLiteral("app_change=-1"));
    QString sql = QStringLiteral("UPDATE Kunden SET ") + assignments.join(QStringLiteral(", "));
    if (isNew) {
        sql += QStringLiteral(", kundennr=?, preisliste=1, Nettozahler=0");
        // Parameters are bound by position: the fields first, then this number, and the id for the
        // WHERE clause last.
        params.append(QString::number(-customerId));
    }
    sql += QStringLiteral(" WHERE APPID_Kunden=?;");
    params.append(customerId);
    if (query.ExecSQL(sql, params) == 0)
        // The customer is gone (a full load renumbered the table meanwhile, say):
        // an update that reaches no row saved nothing.
        throw std::runtime_error(
            QStringLiteral("Kunde %1 nicht gefunden, nichts gespeichert.").arg(customerId).toStdString());
    transaction.Commit();
    // Taken over only after the commit: if a new customer's save fails, id stays 0 and the next
    // try inserts again.
    id = customerId;
    return true;
}

void TEditF::Button1Click()
{
    try {
        if (!SaveCustomer()) {
            main.platform.dialogs->ShowMessage(ChangedMeanwhileMessage);
            return;
        }
    } catch (const std::exception& error) {
        // The screen stays open with the user's entries, so the save can be repeated. fromUtf8
        // fits the text thrown in SaveCustomer, as toStdString encodes UTF-8.
        main.platform.dialogs->ShowMessage(QStringLiteral("Fehler beim speicher! ") + QString::fromUtf8(error.what()));
        return;
    }
    main.AnnounceDeviceChanges();
    // Emitted before Close, so listeners learn the id while the screen is still open.
    emit Saved(id);
    Close();
}

void TEditF::Button2Click()
{
    emit Cancelled();
    Close();
}
