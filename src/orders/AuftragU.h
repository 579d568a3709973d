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
class TAuftragF : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the main screen or the customer card")
    Q_PROPERTY(Label* Label2 MEMBER Label2 CONSTANT)
    Q_PROPERTY(Label* lKunde MEMBER lKunde CONSTANT)
    Q_PROPERTY(StringGrid* sgDetail MEMBER sgDetail CONSTANT)
    Q_PROPERTY(Label* Label1 MEMBER Label1 CONSTANT)
    Q_PROPERTY(Edit* EBetrag MEMBER EBetrag CONSTANT)
    Q_PROPERTY(Edit* Eanz MEMBER Eanz CONSTANT)
    Q_PROPERTY(Edit* Eartnr MEMBER Eartnr CONSTANT)
    Q_PROPERTY(Edit* EPreis MEMBER EPreis CONSTANT)
    Q_PROPERTY(Edit* EGpreis MEMBER EGpreis CONSTANT)
    Q_PROPERTY(Panel* Ranz MEMBER Ranz CONSTANT)
    Q_PROPERTY(Panel* Rartnr MEMBER Rartnr CONSTANT)
    Q_PROPERTY(Panel* REPreis MEMBER REPreis CONSTANT)
    Q_PROPERTY(Panel* RGPreis MEMBER RGPreis CONSTANT)
    Q_PROPERTY(Label* App_indR MEMBER App_indR CONSTANT)
    Q_PROPERTY(SidePanel* MultiView1 MEMBER MultiView1 CONSTANT)
    Q_PROPERTY(ListView* ListView1 MEMBER ListView1 CONSTANT)
    Q_PROPERTY(QStringList keys READ keys CONSTANT)
    Q_PROPERTY(bool hatTastatur READ hatTastatur CONSTANT)
    Q_PROPERTY(QString listMarker READ listMarker NOTIFY listMarkerChanged)
    Q_PROPERTY(bool cashRegisterAid READ cashRegisterAid NOTIFY cashRegisterAidChanged)
    Q_PROPERTY(bool priceSelected READ priceSelected NOTIFY priceSelectedChanged)
    Q_PROPERTY(Label* orderHeading MEMBER orderHeading CONSTANT)
public:
    explicit TAuftragF(AppContext& context, QObject* parent = nullptr);
    ~TAuftragF() override;

    // A fresh screen for a new order of customer `customerId` (APPID_Kunden), as the
    // customer card opens it; it frees itself once closed.
    static TAuftragF* OpenForCustomer(AppContext& context, int customerId, QObject* parent);

    // The active entry field.
    enum class EntryField { Quantity, Article, Price };

    Label* Label2;
    Label* lKunde;
    StringGrid* sgDetail;
    Label* Label1;
    Edit* EBetrag;
    Edit* Eanz;
    Edit* Eartnr;
    Edit* EPreis;
    Edit* EGpreis;
    Panel* Ranz;
    Panel* Rartnr;
    Panel* REPreis;
    Panel* RGPreis;
    Label* App_indR;
    // Number and date of the opened stored order, for the header; empty for a new one.
    Label* orderHeading;
    SidePanel* MultiView1;
    ListView* ListView1;
    Timer* Timer1;

    // The keypad's captions, row by row, five to a row.
    QStringList keys() const;
    bool hatTastatur() const;
    bool cashRegisterAid() const { return m_cashRegisterAid; }
    // The price in the price field was filled in by the app: the first key replaces it,
    // so the view shows it selected.
    bool priceSelected() const { return m_priceSelected; }
    // Lines typed or changed that are not stored.
    bool HoldsUnsavedLines() const;
    QString UnsavedInputQuestion() const override;
    // What the side list holds: "K" customers, "A" articles, "U" device orders.
    QString listMarker() const { return ListView1->contentMarker; }

    // State of the order and of the line being entered.
    int gl_knr = CashSaleCustomer;
    int gl_prl = 1;
    int gl_nettozahler = 0;
    QString nv, str, ort, tel;
    EntryField activeField = EntryField::Quantity;
    double gl_anz = 1;
    QString artnr;
    QString gl_anr;
    QString gl_bez;
    int gl_flw_id = 0;
    double Preis = 0;
    double gl_ep = 0;
    double gl_gp = 0;
    double gl_Betrag = 0;
    int gl_selectedRow = -1;

    // The order's lines as the grid shows them.
    const OrderLines& lines() const { return m_lines; }

    // Operations.
    Q_INVOKABLE void NeuAuftragMitKunde(int knr);
    bool LoadOrderCustomer(int knr);
    void UpdateFieldHighlight();

    // Handlers.
    void FormCreate();
    void FormResize();
    Q_INVOKABLE void Button14Click(const QString& caption); // every keypad key
    Q_INVOKABLE void EntryKeyUp(int key);                    // a hardware key released in an entry field
    Q_INVOKABLE void sgDetailSelectCell(int row);
    Q_INVOKABLE void ListView1ItemClick(int tag);
    Q_INVOKABLE void ImageControl1Click();                   // save
    Q_INVOKABLE void Button19Click() { ImageControl1Click(); }
    Q_INVOKABLE void Button2Click();  // new order
    Q_INVOKABLE void Button3Click();  // delete the loaded order
    Q_INVOKABLE void Button20Click(); // list of device orders
    Q_INVOKABLE void Button1Click();  // close
    Q_INVOKABLE void SearchEntered();
    // The customer list at once, for a screen opened without a customer.
    Q_INVOKABLE void ShowCustomerList();
    void Timer1Timer();

signals:
    // The active field moved; with a hardware keyboard the view puts the input focus
    // into that field.
    void focusRequested(int field);
    void listMarkerChanged();
    void cashRegisterAidChanged();
    void priceSelectedChanged();

protected:
    bool FormClose() override;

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
    // Looks the article up in the customer's price list into gl_bez, Preis and
    // gl_flw_id; true when one was found.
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

    AppContext& main;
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
