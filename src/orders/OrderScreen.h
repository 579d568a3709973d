#pragma once

#include "orders/ArticlePrices.h"
#include "orders/EntryLimits.h"
#include "orders/OrderStorage.h"
#include "platform/Controls.h"
#include "platform/ListView.h"
#include "platform/Screen.h"
#include "platform/StringGrid.h"
#include "platform/Timer.h"

#include <functional>
#include <optional>

class AppContext;

// The order entry screen: a customer, order lines typed on a 15-key keypad in three
// steps (quantity, article code, price) with the price from the customer's price list,
// the order total, and the side list of customers, articles or stored device orders.
// In cash-register aid mode it is the till's aid: lines go in without a customer, as a
// cash sale.
class OrderScreen : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the main screen or the customer card")
    Q_PROPERTY(Label* titleLabel MEMBER titleLabel CONSTANT)
    Q_PROPERTY(Label* customerLabel MEMBER customerLabel CONSTANT)
    Q_PROPERTY(StringGrid* lineGrid MEMBER lineGrid CONSTANT)
    Q_PROPERTY(Label* totalCaption MEMBER totalCaption CONSTANT)
    Q_PROPERTY(Edit* totalEdit MEMBER totalEdit CONSTANT)
    Q_PROPERTY(Edit* quantityEdit MEMBER quantityEdit CONSTANT)
    Q_PROPERTY(Edit* articleEdit MEMBER articleEdit CONSTANT)
    Q_PROPERTY(Edit* priceEdit MEMBER priceEdit CONSTANT)
    Q_PROPERTY(Edit* lineTotalEdit MEMBER lineTotalEdit CONSTANT)
    Q_PROPERTY(Panel* quantityFrame MEMBER quantityFrame CONSTANT)
    Q_PROPERTY(Panel* articleFrame MEMBER articleFrame CONSTANT)
    Q_PROPERTY(Panel* priceFrame MEMBER priceFrame CONSTANT)
    Q_PROPERTY(Panel* lineTotalFrame MEMBER lineTotalFrame CONSTANT)
    Q_PROPERTY(Label* openedOrderIdLabel MEMBER openedOrderIdLabel CONSTANT)
    Q_PROPERTY(SidePanel* sidePanel MEMBER sidePanel CONSTANT)
    Q_PROPERTY(ListView* sideList MEMBER sideList CONSTANT)
    Q_PROPERTY(QStringList keys READ keys CONSTANT)
    Q_PROPERTY(bool hardwareKeyboard READ hardwareKeyboard CONSTANT)
    Q_PROPERTY(QString listMarker READ listMarker NOTIFY listMarkerChanged)
    Q_PROPERTY(bool cashRegisterAid READ cashRegisterAid NOTIFY cashRegisterAidChanged)
    Q_PROPERTY(bool priceSelected READ priceSelected NOTIFY priceSelectedChanged)
    Q_PROPERTY(Label* orderHeading MEMBER orderHeading CONSTANT)
public:
    explicit OrderScreen(AppContext& context, QObject* parent = nullptr);
    ~OrderScreen() override;

    // A fresh screen for a new order of customer `customerId` (APPID_Kunden), as the
    // customer card opens it; it frees itself once closed.
    static OrderScreen* OpenForCustomer(AppContext& context, int customerId, QObject* parent);

    // The active entry field.
    enum class EntryField { Quantity, Article, Price };

    Label* titleLabel;
    Label* customerLabel;
    StringGrid* lineGrid;
    Label* totalCaption;
    Edit* totalEdit;
    Edit* quantityEdit;
    Edit* articleEdit;
    Edit* priceEdit;
    Edit* lineTotalEdit;
    Panel* quantityFrame;
    Panel* articleFrame;
    Panel* priceFrame;
    Panel* lineTotalFrame;
    Label* openedOrderIdLabel;
    // Number and date of the opened stored order, for the header; empty for a new one.
    Label* orderHeading;
    SidePanel* sidePanel;
    ListView* sideList;
    Timer* customerListTimer;

    // The keypad's captions, row by row, five to a row.
    QStringList keys() const;
    bool hardwareKeyboard() const;
    bool cashRegisterAid() const { return m_cashRegisterAid; }
    // The price in the price field was filled in by the app: the first key replaces it,
    // so the view shows it selected.
    bool priceSelected() const { return m_priceSelected; }
    // Lines typed or changed that are not stored.
    bool HoldsUnsavedLines() const;
    QString UnsavedInputQuestion() const override;
    // What the side list holds: "K" customers, "A" articles, "U" device orders.
    QString listMarker() const { return sideList->contentMarker; }

    // State of the order and of the line being entered.
    int customerNumber = CashSaleCustomer;
    int priceList = 1;
    int netPayer = 0;
    QString nv, str, ort, tel;
    EntryField activeField = EntryField::Quantity;
    double lineQuantity = 1;
    QString artnr;
    QString articleNumber;
    QString description;
    int wineAccountId = 0;
    double Preis = 0;
    double linePrice = 0;
    double lineTotal = 0;
    double orderTotal = 0;
    int selectedLine = -1;

    // The order's lines as the grid shows them.
    const OrderLines& lines() const { return m_lines; }

    // Operations.
    Q_INVOKABLE void NewOrderForCustomer(int knr);
    bool LoadOrderCustomer(int knr);
    void UpdateFieldHighlight();

    // Handlers.
    void setUp();
    void layOut();
    Q_INVOKABLE void keypadKeyPressed(const QString& caption); // every keypad key
    Q_INVOKABLE void EntryKeyUp(int key);                    // a hardware key released in an entry field
    Q_INVOKABLE void lineGridRowSelected(int row);
    Q_INVOKABLE void sideListItemClicked(int tag);
    Q_INVOKABLE void saveOrder();                   // save
    Q_INVOKABLE void saveButtonClicked() { saveOrder(); }
    Q_INVOKABLE void newOrder();
    Q_INVOKABLE void deleteOrder();  // delete the loaded order
    Q_INVOKABLE void showDeviceOrders(); // list of device orders
    Q_INVOKABLE void closeScreen();  // close
    Q_INVOKABLE void SearchEntered();
    // The customer list at once, for a screen opened without a customer.
    Q_INVOKABLE void ShowCustomerList();
    void onCustomerListTick();

signals:
    // The active field moved; with a hardware keyboard the view puts the input focus
    // into that field.
    void focusRequested(int field);
    void listMarkerChanged();
    void cashRegisterAidChanged();
    void priceSelectedChanged();

protected:
    bool mayClose() override;

private:
    // Appends a digit or comma unless the text would stop being an entry of that kind
    // on its way; then the user is told and the field stays as it was. A price the app
    // filled in is replaced by the first key.
    bool AppendNumberKey(Edit& field, QChar key, EntryKind kind);
    // The complete entry of the field read as a number; nothing, with the message shown,
    // when the text is none or beyond the field's limits.
    std::optional<double> ReadEntry(const Edit& field, EntryKind kind);
    void ShowFilledInPrice(const QString& suffix);
    void SetPriceSelected(bool selected);
    bool LineBeingTyped() const;
    // Saves (asking first when a half-typed line would be dropped), then runs `next`.
    void SaveThen(std::function<void()> next);
    void OpenStoredOrder(int orderId);
    // Reads the side list of stored orders afresh when it shows them.
    void RefreshOrderList();
    void ForgetOpenedOrder();
    void TillModeChanged();
    void ApplyTillMode();
    // Looks the article up in the customer's price list into description, Preis and
    // wineAccountId; true when one was found.
    bool LookUpArticle(const QString& code, bool byRowId);
    void QuantityKey(QChar key);
    void ArticleKey(QChar key);
    void PriceKey(QChar key);
    void EnterArticle();
    void AddLine();
    void ClearLineEntry();
    void ResetForNextOrder();
    void ShowLines();
    void ShowTotal();
    void ShowCustomerText();
    void ShowListMarker();
    bool SaveCurrentOrder();
    void ShowInvalidNumber();

    AppContext& context;
    OrderLines m_lines;
    // A screen the customer card opened for one order: asks before unsaved lines go.
    bool m_freeWhenClosed = false;
    bool m_closeConfirmed = false;
    // Lines typed or changed since the last save or load.
    bool m_unsaved = false;
    // The till's aid takes keys without a customer. Follows the setting at once, unless
    // unsaved lines wait: then from their save or drop on (m_tillModePending).
    bool m_cashRegisterAid = false;
    bool m_tillModePending = false;
    bool m_priceSelected = false;
    QString m_selectedPrice;
};
