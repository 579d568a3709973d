/*
 * Gives password fields an accessibility interface that answers from the field's display text. Qt
 * asks the factory for each field's interface: a password echo mode yields the masked one, while
 * any other text input yields null and receives a watcher as its child. When the echo mode later
 * changes, the watcher drops the kept interface, so the next query runs the factory again with the
 * new mode. Installation has to come before a field is first queried, because an interface kept
 * from earlier has no watcher to drop it.
 */
#include "app/PasswordAccessible.h"

#include <QAccessibleObject>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>

namespace
{

// QQuickTextInput::EchoMode
constexpr int PasswordEcho = 2;
constexpr int PasswordEchoOnEdit = 3;

// Keeps no copy of the text, selection or cursor. Answers about them are read from the field's
// properties at the moment of the call, so nothing here has to be refreshed when the field
// changes.
class MaskedPasswordAccessible : public QAccessibleObject, public QAccessibleTextInterface
{
public:
    explicit MaskedPasswordAccessible(QQuickItem* field)
        : QAccessibleObject(field)
    {
    }

    // The cast is unchecked and relies on the factory creating this class only for objects that
    // inherit QQuickTextInput, which is a QQuickItem.
    QQuickItem* field() const { return static_cast<QQuickItem*>(object()); }
    // The dots the field shows, never the password.
    QString Shown() const { return field()->property("displayText").toString(); }

    QWindow* window() const override { return field()->window(); }
    QAccessibleInterface* parent() const override
    {
        // The visual parent counts here, not the QObject owner. An item without one hangs directly
        // under its window, and one that is in no window has no parent to report.
        if (QQuickItem* above = field()->parentItem())
            return QAccessible::queryAccessibleInterface(above);
        return field()->window() ? QAccessible::queryAccessibleInterface(field()->window()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Name:
            // The name is an attached QML property, so a plain property() call would not find it.
            // The field's own QML context supplies the imports needed to resolve "Accessible".
            return QQmlProperty(field(), QStringLiteral("Accessible.name"), qmlContext(field())).read().toString();
        case QAccessible::Description:
            return field()->property("placeholderText").toString();
        case QAccessible::Value:
            return Shown();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override { }
    QAccessible::Role role() const override { return QAccessible::EditableText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.editable = true;
        state.focusable = true;
        state.passwordEdit = true;
        state.focused = field()->hasActiveFocus();
        state.invisible = !field()->isVisible();
        state.disabled = !field()->isEnabled();
        return state;
    }
    QRect rect() const override
    {
        const QQuickWindow* shownIn = field()->window();
        if (!shownIn)
            return {};
        // Goes from item to scene to screen coordinates: a field at scene point (10, 20) in a
        // window whose content starts at (100, 50) is reported at (110, 70). The size comes from
        // the mapped rectangle, so scaling of the item or its parents is included.
        const QRectF scene = field()->mapRectToScene(QRectF(0, 0, field()->width(), field()->height()));
        return QRect(shownIn->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Assistive tools reach the text methods below through this cast; without it the object
        // would look as if it had no text interface.
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    }

    // The text interface, on the dots.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // The field has at most one selection, index 0. Any other index leaves both offsets at 0.
        if (selectionIndex != 0)
            return;
        *startOffset = field()->property("selectionStart").toInt();
        *endOffset = field()->property("selectionEnd").toInt();
    }
    int selectionCount() const override
    {
        return field()->property("selectionStart").toInt() != field()->property("selectionEnd").toInt() ? 1 : 0;
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override { QMetaObject::invokeMethod(field(), "deselect"); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        QMetaObject::invokeMethod(field(), "select", Q_ARG(int, startOffset), Q_ARG(int, endOffset));
    }
    int cursorPosition() const override { return field()->property("cursorPosition").toInt(); }
    void setCursorPosition(int position) override { field()->setProperty("cursorPosition", position); }
    QString text(int startOffset, int endOffset) const override
    {
        // The end offset is exclusive and mid() takes a length, so offsets 2 and 5 give the three
        // characters at 2, 3 and 4.
        return Shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(Shown().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }
};

// Qt asks for a field's interface while the field is being made, before its echo mode
// is set, and keeps what it got. When a field turns into a password field, its kept
// interface is dropped, so the next question gets the masked one.
class EchoModeWatcher : public QObject
{
    Q_OBJECT
public:
    // The field owns the watcher as its QObject parent, so both go away together and parent() in
    // Renew() is the field.
    explicit EchoModeWatcher(QObject* field)
        : QObject(field)
    {
        const QMetaObject* type = field->metaObject();
        // The signal is looked up by its exact signature at run time. If it is not found the index
        // is negative and no connection is made, so later mode changes go unnoticed.
        const int changed = type->indexOfSignal("echoModeChanged(QQuickTextInput::EchoMode)");
        if (changed >= 0)
            connect(field, type->method(changed), this, metaObject()->method(metaObject()->indexOfSlot("Renew()")));
    }

public slots:
    void Renew()
    {
        // The query returns the kept interface, or builds one through the factory if there is
        // none. A masked interface is left in place, even when the field leaves password mode.
        QAccessibleInterface* kept = QAccessible::queryAccessibleInterface(parent());
        if (kept && !dynamic_cast<MaskedPasswordAccessible*>(kept))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(kept));
    }
};

QAccessibleInterface* PasswordFieldInterface(const QString&, QObject* object)
{
    if (!object || !object->inherits("QQuickTextInput"))
        return nullptr;
    const int echo = object->property("echoMode").toInt();
    if (echo != PasswordEcho && echo != PasswordEchoOnEdit) {
        // The factory can run several times for one field, so an existing watcher is looked for
        // first to avoid connecting a second one.
        if (!object->findChild<EchoModeWatcher*>(QString(), Qt::FindDirectChildrenOnly))
            new EchoModeWatcher(object);
        // Null lets Qt go on to its other factories, which supply the ordinary interface.
        return nullptr;
    }
    return new MaskedPasswordAccessible(static_cast<QQuickItem*>(object));
}

} // namespace

void InstallPasswordAccessibility()
{
    // The initialiser of the static runs once per process, so repeated calls do nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(&PasswordFieldInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

#include "PasswordAccessible.moc"
