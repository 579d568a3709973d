#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

// State objects for the controls a screen holds. A screen class owns them and sets
// their values; its QML view binds to the properties and calls the screen's handlers.
// None of them draws anything, so tests drive screens without a window.

class Control : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a screen")
    Q_PROPERTY(bool visible READ visible WRITE setVisible NOTIFY visibleChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
public:
    explicit Control(QObject* parent = nullptr) : QObject(parent) {}
    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    Q_INVOKABLE void Show() { setVisible(true); }
    Q_INVOKABLE void Hide() { setVisible(false); }
signals:
    void visibleChanged();
    void enabledChanged();

private:
    bool m_visible = true;
    bool m_enabled = true;
};

// A control with a caption or value text (labels, buttons, tiles).
class Label : public Control {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a screen")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int fontSize READ fontSize WRITE setFontSize NOTIFY fontSizeChanged)
public:
    explicit Label(const QString& text = {}, QObject* parent = nullptr) : Control(parent), m_text(text) {}
    QString text() const { return m_text; }
    void setText(const QString& text);
    // Point size; 0 leaves the view's default.
    int fontSize() const { return m_fontSize; }
    void setFontSize(int points);
signals:
    void textChanged();
    void fontSizeChanged();

private:
    QString m_text;
    int m_fontSize = 0;
};


// One-line edit. `inputKind` tells the view which touch keyboard suits the field.
class Edit : public Label {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a screen")
    Q_PROPERTY(InputKind inputKind READ inputKind CONSTANT)
    Q_PROPERTY(bool password READ password CONSTANT)
public:
    enum InputKind { Text, Number, Url, Email, Phone, Name };
    Q_ENUM(InputKind)
    explicit Edit(InputKind kind = Text, bool password = false, QObject* parent = nullptr)
        : Label({}, parent), m_kind(kind), m_password(password) {}
    InputKind inputKind() const { return m_kind; }
    bool password() const { return m_password; }

private:
    InputKind m_kind;
    bool m_password;
};

// Multi-line text, also used as a status list (newest line first). The text keeps the
// line ends it was given: the view sees every line ending in "\n", and what it writes
// back changes the text only when the words changed, so a note from the office that
// nobody edited goes back byte for byte, CR LF included.
class Memo : public Control {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a screen")
    Q_PROPERTY(QString text READ shownText WRITE setShownText NOTIFY linesChanged)
    Q_PROPERTY(QStringList lines READ lines NOTIFY linesChanged)
    Q_PROPERTY(int fontSize READ fontSize WRITE setFontSize NOTIFY fontSizeChanged)
public:
    explicit Memo(QObject* parent = nullptr) : Control(parent) {}
    // The text as set, or as the user edited it: what is saved.
    QString text() const { return m_text; }
    void setText(const QString& text);
    // The text with "\n" line ends, as the view shows it.
    QString shownText() const { return m_lines.join(QLatin1Char('\n')); }
    // The view's text: taken only when it differs from what is shown; edited lines end
    // as the text's lines ended before (CR LF for a text that had them).
    void setShownText(const QString& text);
    const QStringList& lines() const { return m_lines; }
    int Count() const { return int(m_lines.size()); }
    void Clear();
    void InsertFirst(const QString& line);
    void Append(const QString& line);
    // Replaces the first line; on an empty memo the line is added.
    void ReplaceFirst(const QString& line);
    int fontSize() const { return m_fontSize; }
    void setFontSize(int points);
signals:
    void linesChanged();
    void fontSizeChanged();

private:
    // The text from the lines, with the line ends it had.
    void LinesChanged();

    QStringList m_lines;
    QString m_text;
    int m_fontSize = 0;
};

class CheckBox : public Label {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a screen")
    Q_PROPERTY(bool checked READ checked WRITE setChecked NOTIFY checkedChanged)
public:
    explicit CheckBox(const QString& text = {}, QObject* parent = nullptr) : Label(text, parent) {}
    bool checked() const { return m_checked; }
    void setChecked(bool checked);
signals:
    void checkedChanged();

private:
    bool m_checked = false;
};


class ChoiceBox : public Control {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a screen")
    Q_PROPERTY(QStringList items READ items NOTIFY itemsChanged)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged)
    Q_PROPERTY(QString text READ text NOTIFY itemIndexChanged)
public:
    explicit ChoiceBox(const QStringList& items = {}, QObject* parent = nullptr) : Control(parent), m_items(items) {}
    const QStringList& items() const { return m_items; }
    void setItems(const QStringList& items);
    int itemIndex() const { return m_index; }
    void setItemIndex(int index);
    QString text() const { return m_index >= 0 && m_index < m_items.size() ? m_items[m_index] : QString(); }
signals:
    void itemsChanged();
    void itemIndexChanged();

private:
    QStringList m_items;
    int m_index = -1;
};

class ProgressBar : public Control {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a screen")
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(double maximum READ maximum CONSTANT)
public:
    explicit ProgressBar(double maximum = 100, QObject* parent = nullptr) : Control(parent), m_max(maximum) {}
    double value() const { return m_value; }
    void setValue(double value);
    double maximum() const { return m_max; }
signals:
    void valueChanged();

private:
    double m_value = 0;
    double m_max;
};

class ActivityIndicator : public Control {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a screen")
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
public:
    explicit ActivityIndicator(QObject* parent = nullptr) : Control(parent) {}
    bool running() const { return m_running; }
    void setRunning(bool running);
signals:
    void runningChanged();

private:
    bool m_running = false;
};


// A coloured area behind other controls, such as the frame around an entry field;
// `filled` paints its inside, otherwise only its border shows.
class Panel : public Control {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a screen")
    Q_PROPERTY(bool filled READ filled WRITE setFilled NOTIFY filledChanged)
public:
    explicit Panel(QObject* parent = nullptr) : Control(parent) {}
    bool filled() const { return m_filled; }
    void setFilled(bool filled);
signals:
    void filledChanged();

private:
    bool m_filled = false;
};

// Side list beside the content: docked in landscape, a sliding drawer in portrait.
class SidePanel : public Control {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a screen")
    Q_PROPERTY(bool docked READ docked WRITE setDocked NOTIFY dockedChanged)
    Q_PROPERTY(bool opened READ opened WRITE setOpened NOTIFY openedChanged)
public:
    explicit SidePanel(QObject* parent = nullptr) : Control(parent) {}
    bool docked() const { return m_docked; }
    void setDocked(bool docked);
    bool opened() const { return m_opened; }
    void setOpened(bool opened);
    Q_INVOKABLE void ShowMaster() { setOpened(true); }
    Q_INVOKABLE void HideMaster() { setOpened(false); }
signals:
    void dockedChanged();
    void openedChanged();

private:
    bool m_docked = false;
    bool m_opened = false;
};

class TabControl : public Control {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a screen")
    Q_PROPERTY(int tabIndex READ tabIndex WRITE setTabIndex NOTIFY tabIndexChanged)
    Q_PROPERTY(QStringList tabs READ tabs CONSTANT)
public:
    explicit TabControl(const QStringList& tabs = {}, QObject* parent = nullptr) : Control(parent), m_tabs(tabs) {}
    int tabIndex() const { return m_index; }
    void setTabIndex(int index);
    const QStringList& tabs() const { return m_tabs; }
signals:
    void tabIndexChanged();

private:
    QStringList m_tabs;
    int m_index = 0;
};
