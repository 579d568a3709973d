#pragma once

#include "platform/Controls.h"
#include "platform/Screen.h"

#include "customers/CustomerCard.h"

class AppContext;

// Changes the address and contact data of a customer, or creates a new customer on the
// device. Created fresh by the customer card for every use; the card listens to Saved
// and shows the customer again.
class CustomerEditScreen : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the customer screen")
    Q_PROPERTY(Label* titleLabel MEMBER titleLabel CONSTANT)
    Q_PROPERTY(QList<Edit*> fields READ fields CONSTANT)
    Q_PROPERTY(QList<Label*> fieldCaptions READ fieldCaptions CONSTANT)
    Q_PROPERTY(Memo* remarksEdit MEMBER remarksEdit CONSTANT)
    Q_PROPERTY(Label* remarksCaption MEMBER remarksCaption CONSTANT)
    Q_PROPERTY(int focusIndex READ focusIndex NOTIFY focusIndexChanged)
public:
    // customer: the card's customer to change, or null for a new customer.
    CustomerEditScreen(AppContext& context, const CustomerCard* customer, QObject* parent = nullptr);
    ~CustomerEditScreen() override;

    // APPID_Kunden of the customer being edited; 0 for a new customer until it is saved.
    int id = 0;

    Label* titleLabel;
    Edit* salutationEdit;
    Edit* firstNameEdit;
    Edit* lastNameEdit;
    Edit* streetEdit;
    Edit* townEdit;
    Edit* phoneEdit;
    Edit* phone2Edit;
    Edit* mobileEdit;
    Edit* emailEdit;
    Memo* remarksEdit;
    Label* remarksCaption;

    // The one-line fields in screen order.
    QList<Edit*> fields() const { return m_fields; }
    QList<Label*> fieldCaptions() const { return m_captions; }

    // Where the input focus is: 0..9 the fields top to bottom, RemarksFocus the memo.
    static constexpr int RemarksFocus = 9;
    int focusIndex() const { return m_focus; }

    void setUp();
    Q_INVOKABLE void eanredeEnter();
    // A key was released in field `field` (0..9); Enter (13) in a one-line field moves
    // the focus to the next one. In the remarks Enter is a line break and the focus
    // stays: it never moves onto a button that the next typed character would press.
    Q_INVOKABLE void FieldKeyUp(int field, int key);
    // The user tapped into a field: Enter goes on from there.
    Q_INVOKABLE void FieldFocused(int field);
    // Turns every "ä" or "Ä" of the e-mail field into "@": the touch keyboard has the
    // umlaut where the at sign is wanted.
    Q_INVOKABLE void eemailKeyUp();
    Q_INVOKABLE void save();
    Q_INVOKABLE void cancel();

    static constexpr int EnterKey = 13;

    // Shown instead of saving when the office program changed the customer since the
    // screen opened (a sync pass): the new values are filled in where the user typed
    // nothing, and the next save writes them.
    static const QString ChangedMeanwhileMessage;

signals:
    void focusIndexChanged();
    // The customer was written; id is its APPID_Kunden.
    void Saved(int id);
    void Cancelled();

private:
    void SetFocus(int index);
    // Writes the customer; throws on a database error after rolling back. False, with
    // nothing written, when the stored customer is no longer the one the screen opened.
    bool SaveCustomer();
    // The field texts in the order of StoredValues.
    QStringList FieldValues() const;
    // Takes the stored customer's values into every field the user left as it was;
    // false when the stored customer is the one the screen opened.
    bool TakeChangesMadeMeanwhile();

    AppContext& context;
    // Card columns the table lacks: never written, so no stored value is overwritten.
    QStringList m_unreadColumns;
    // The customer's values as the screen opened with them (or last took them over).
    QStringList m_opened;
    QList<Edit*> m_fields;
    QList<Label*> m_captions;
    int m_focus = 0;
};
