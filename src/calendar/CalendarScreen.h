#pragma once

#include "calendar/CustomerNames.h"
#include "calendar/EntryTimes.h"
#include "platform/Controls.h"
#include "platform/Screen.h"
#include "platform/Timer.h"

#include <QColor>
#include <QDate>
#include <QVariantList>

#include <array>
#include <optional>

class AppContext;
class AppointmentScreen;

// One entry of a day as placed in the grid.
struct CellEntry {
    qint32 anfh = 0;
    qint32 anfm = 0;
    qint32 endh = 0;
    qint32 endm = 0;
    QString tNot; // the subject, for all but the day's first entry after the customer name
    bool erl = false; // kept from the record; nothing sets it
};

// One entry of a day as the cell text lists it.
struct DayEntry {
    int ha = 0, ma = 0, he = 0, me = 0;
    QString betreff;
    qint32 knr = -1;
    QString name; // the customer's name text; empty for knr 0
};

// One cell of the month grid.
struct CalendarDay {
    bool inMonth = false;
    bool isWeekend = false;
    bool isHighlight = false; // kept from the record; nothing sets or reads it
    QString HL;               // the day of the month with two digits, the cell's label
    quint16 d = 0;
    quint16 m = 0;
    quint16 y = 0;
    quint16 w = 0;   // ISO week number
    quint16 dow = 0; // ISO day of the week, 1 = Monday
    QDate dat;
    QString T;       // every entry of the day as the cell and the day view show it
    qint32 knr = 0;  // customer number of the last entry placed; 0 without entries
    static constexpr int MaxEntries = 25;
    std::array<CellEntry, MaxEntries> et{};
    qint32 anzTermine = 0; // entries held in et
    qint32 appid = 0;      // kept from the record; nothing sets or reads it
    QString art;           // kept from the record; nothing sets or reads it
    // Every entry of the day by start time (entries at the same time in the order
    // placed): T is written from them.
    QList<DayEntry> entries;
};

// The month calendar: six weeks Monday to Sunday with the appointments (termine) and
// the open history follow-ups (khist) of the shown month, and a day view with one
// day's entries in full, from which a new appointment is entered. Created on first
// use of its tile and kept; reads only.
class CalendarScreen : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the main screen")
    Q_PROPERTY(Label* Header MEMBER Header CONSTANT)
    Q_PROPERTY(Label* monthViewButton MEMBER monthViewButton CONSTANT)
    Q_PROPERTY(Label* newAppointmentButton MEMBER newAppointmentButton CONSTANT)
    Q_PROPERTY(Label* previousMonthButton MEMBER previousMonthButton CONSTANT)
    Q_PROPERTY(Label* nextMonthButton MEMBER nextMonthButton CONSTANT)
    Q_PROPERTY(TabControl* tabs MEMBER tabs CONSTANT)
    Q_PROPERTY(Label* monthTab MEMBER monthTab CONSTANT)
    Q_PROPERTY(Label* dayTab MEMBER dayTab CONSTANT)
    Q_PROPERTY(Memo* dayEntries MEMBER dayEntries CONSTANT)
    Q_PROPERTY(QStringList columnHeaders READ columnHeaders CONSTANT)
    Q_PROPERTY(QVariantList cells READ cells NOTIFY cellsChanged)
    Q_PROPERTY(double weekdayWidth READ weekdayWidth NOTIFY gridSizeChanged)
    Q_PROPERTY(double weekendWidth READ weekendWidth NOTIFY gridSizeChanged)
    Q_PROPERTY(double rowHeight READ rowHeight NOTIFY gridSizeChanged)
public:
    explicit CalendarScreen(AppContext& context, QObject* parent = nullptr);
    ~CalendarScreen() override;

    static constexpr int Columns = 7;
    static constexpr int Rows = 6;
    static constexpr int MonthTab = 0;
    static constexpr int DayTab = 1;
    static constexpr int HardwareBackKey = 137;
    enum Gesture { SwipeUp, SwipeDown, SwipeLeft, SwipeRight };
    Q_ENUM(Gesture)

    Label* Header;
    Label* monthViewButton; // back to the month view
    Label* newAppointmentButton; // new appointment (day view)
    Label* hiddenButton; // never shown
    Label* previousMonthButton; // previous month (month view)
    Label* nextMonthButton; // next month (month view)
    Label* closeButton; // close
    TabControl* tabs;
    Label* monthTab; // the month tab: its caption is the month's name and year
    Label* dayTab; // the day tab: its caption is the chosen date
    Memo* dayEntries;
    // Ticks at the next midnight, so today's mark moves on while the screen is kept.
    Timer* midnightTimer;

    // The day model: days[column][row], Monday = column 0, first week = row 0.
    CalendarDay days[8][8];
    quint16 actMonth = 0;
    quint16 actYear = 0;
    quint16 actday = 0;
    qint32 selectedRow = -1;
    qint32 selectedCol = -1;

    // Operations.
    void ShowMonth(int amonth, int ayear);
    void ShowDay(int ayear, int amonth, int aday);
    void PlaceEntry(int yb, int mb, int db, const QString& betreff, int knr, int ha, int ma, int he, int me,
                    const QString& art, int appid);
    void ClearEntries();
    // The appointment entry for the chosen day; none while no valid day is chosen.
    AppointmentScreen* OpenAppointmentEntry();

    // How a cell is painted: its background and its text (lines separated by CR LF).
    struct CellLook {
        QColor background;
        QString text;
    };
    CellLook CellLookAt(int col, int row) const;
    static const QColor Today;
    static const QColor OtherMonth;
    static const QColor TextColour;

    // Handlers.
    void setUp();
    Q_INVOKABLE void showPreviousMonth();
    Q_INVOKABLE void showNextMonth();
    Q_INVOKABLE void monthSwiped(int gesture);
    Q_INVOKABLE void cellSelected(int col, int row);
    Q_INVOKABLE void backToMonth();
    Q_INVOKABLE void newAppointment() { OpenAppointmentEntry(); }
    Q_INVOKABLE bool keyReleased(int key);
    // width and height of the panel holding the tabs, tabHeight that of the tab strip.
    Q_INVOKABLE void layOut(double width, double height, double tabHeight);
    Q_INVOKABLE void closeScreen();

    QStringList columnHeaders() const;
    // The 42 cells row by row, each with "text" (lines separated by \n), "background"
    // and "textColor", for the view.
    // "spokenDate" holds the day in words, for a screen reader.
    QVariantList cells() const;
    double weekdayWidth() const { return m_weekdayWidth; }
    double weekendWidth() const { return m_weekendWidth; }
    double rowHeight() const { return m_rowHeight; }

signals:
    void cellsChanged();
    void gridSizeChanged();

private:
    // Reads the shown month again and stays in the view on show: a new appointment
    // appears in the open day view at once.
    void Redraw();
    void ArmMidnightTimer();
    void ShowMonthView();
    void ShowDayView();
    void ReadAppointments(int year, int month, bool& opened);
    void ReadFollowUps(int year, int month, bool& opened);
    QDate TodaysDate() const;
    QString CustomerName(int knr);

    AppContext& context;
    UnreadableEntries m_unreadable;
    // The names of one month's drawing, read once for all its entries.
    std::optional<CustomerNames> m_names;
    double m_weekdayWidth = 0;
    double m_weekendWidth = 0;
    double m_rowHeight = 0;
};

// " März 2024": the month tab's caption.
QString MonthCaption(int month, int year);
