/*
 * Checks the message dialog as a user sees it, by searching the scene for texts that are drawn in
 * full and clicking the buttons that carry them. The tests queue questions and messages on
 * app.dialogs, let the animations run out and compare the one text left on screen. The app is
 * built before the window loads its main screen, and each answer has to bring up the next message
 * in the order of the calls.
 */
#include "TestApp.h"

#include "app/WindowHost.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Opacity as drawn: the item's own times every ancestor's.
double DrawnOpacity(const QQuickItem* item)
{
    // An item's opacity() is only its own value: a label at 1.0 inside a popup faded to 0.5 is
    // drawn at 0.5.
    double opacity = 1.0;
    for (; item; item = item->parentItem())
        opacity *= item->opacity();
    return opacity;
}

// Walks the tree depth first and appends a parent before its children, so a button comes ahead of
// a label inside it with the same text. An invisible item ends the walk for its whole subtree, and
// one still fading does not count as shown.
void CollectShownTexts(QQuickItem* item, const QString& text, QList<QQuickItem*>& found)
{
    if (!item->isVisible())
        return;
    if (item->property("text").toString() == text && DrawnOpacity(item) > 0.99)
        found.append(item);
    for (QQuickItem* child : item->childItems())
        CollectShownTexts(child, text, found);
}

// A fully drawn item, anywhere in the scene (popups included), that shows this text.
QQuickItem* Shown(WindowHost& host, const QString& text)
{
    QList<QQuickItem*> found;
    CollectShownTexts(host.Window()->contentItem(), text, found);
    return found.isEmpty() ? nullptr : found.first();
}

// Lets animations run until the text is on screen; null when it never gets there.
QQuickItem* WaitShown(WindowHost& host, const QString& text)
{
    // Bounded to 60 rounds, so a text that never appears gives null instead of a hang.
    for (int round = 0; round < 60; ++round) {
        if (QQuickItem* item = Shown(host, text))
            return item;
        host.Settle(1);
    }
    return nullptr;
}

// The dialog's own frame: the outermost item below the overlay that holds the text.
QRectF DialogFrame(QQuickItem* text)
{
    // Climbs until the parent is the overlay; without an overlay it stops one level below the
    // root. The text must not be null. The class name is compared as a QByteArray, since comparing
    // two char pointers would compare addresses.
    QQuickItem* frame = text;
    while (frame->parentItem() && frame->parentItem()->parentItem()
           && frame->parentItem()->metaObject()->className() != QByteArray("QQuickOverlay"))
        frame = frame->parentItem();
    return frame->mapRectToScene(QRectF(0, 0, frame->width(), frame->height()));
}

void Press(WindowHost& host, const QString& buttonText)
{
    QQuickItem* button = WaitShown(host, buttonText);
    ASSERT_NE(button, nullptr) << buttonText.toStdString();
    // A real click at the button's centre in window coordinates, so whatever lies on top there
    // receives it, as with a finger.
    const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
    QTest::mouseClick(host.Window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

// What the user sees once the dialog has finished opening or closing, and still sees
// a good while later: a message stays until it is dismissed.
QString SettledDialogText(WindowHost& host, const QStringList& candidates)
{
    QObject* dialog = host.Window()->findChild<QObject*>("dialog");
    // Settled means gone or fully open. While it fades in or out, the dialog is visible but not
    // "opened".
    auto settled = [dialog] {
        return !dialog || !dialog->property("visible").toBool() || dialog->property("opened").toBool();
    };
    for (int round = 0; round < 100 && !settled(); ++round)
        host.Settle(1);
    // Runs on without a condition, so a message that closes by itself is noticed.
    host.Settle(40);
    QString shown;
    // Joins all texts found, so two messages shown at once give "A + B" and fail the comparison
    // with either one.
    for (const QString& text : candidates) {
        if (Shown(host, text))
            shown += (shown.isEmpty() ? "" : " + ") + text;
    }
    return shown;
}

} // namespace

TEST(DialogGui, MessagesStayInOrderAndAnAnswersMessageIsNotDismissedByTheSameClick)
{
    TestApp app;
    QFile(app.SharedPath("DeziziVID.db")).open(QIODevice::WriteOnly); // no first-start message
    MainScreen& main = app.Build();
    WindowHost host;
    ASSERT_TRUE(host.Load(main));
    host.Window()->resize(400, 800);
    host.Settle();

    const QStringList messages{"Änderungen verwerfen?", "Daten geladen.", "Zweite Meldung", "Dritte Meldung"};
    // The callback asks for a new message while the question is still being answered, which is
    // when the closing dialog and the next message could get in each other's way.
    app.dialogs->AskYesNo(messages[0], [&app](bool yes) {
        if (yes)
            app.dialogs->ShowMessage("Daten geladen.");
    });
    QQuickItem* question = WaitShown(host, messages[0]);
    ASSERT_NE(question, nullptr);
    // Centred in the window and whole.
    const QRectF frame = DialogFrame(question);
    EXPECT_NEAR(frame.center().x(), 200, 1.5);
    EXPECT_NEAR(frame.center().y(), 400, 1.5);
    EXPECT_GE(frame.left(), 0);
    EXPECT_LE(frame.right(), 400);

    Press(host, "Ja");
    EXPECT_EQ(SettledDialogText(host, messages).toStdString(), QString("Daten geladen.").toStdString());
    // Queued behind the message on screen, which must not be replaced by them or by the resize
    // that follows.
    app.dialogs->ShowMessage(messages[2]);
    app.dialogs->ShowMessage(messages[3]);
    EXPECT_EQ(SettledDialogText(host, messages).toStdString(), QString("Daten geladen.").toStdString());
    host.Window()->resize(1280, 800);
    EXPECT_EQ(SettledDialogText(host, messages).toStdString(), QString("Daten geladen.").toStdString());
    const QRectF wide = DialogFrame(Shown(host, "Daten geladen."));
    // Half of 1280: the open dialog moves to the new centre. The tolerance allows for rounding to
    // whole pixels.
    EXPECT_NEAR(wide.center().x(), 640, 1.5);
    EXPECT_NEAR(wide.center().y(), 400, 1.5);

    Press(host, "OK");
    EXPECT_EQ(SettledDialogText(host, messages).toStdString(), QString(messages[2]).toStdString());
    Press(host, "OK");
    EXPECT_EQ(SettledDialogText(host, messages).toStdString(), QString(messages[3]).toStdString());
    Press(host, "OK");
    EXPECT_EQ(SettledDialogText(host, messages).toStdString(), QString("").toStdString());
    EXPECT_FALSE(app.dialogs->pending());
    EXPECT_EQ(host.Warnings(), QStringList());
}

TEST(DialogGui, AMessageAnsweredInCodeLeavesTheScreenForTheNextOne)
{
    TestApp app;
    QFile(app.SharedPath("DeziziVID.db")).open(QIODevice::WriteOnly); // no first-start message
    MainScreen& main = app.Build();
    WindowHost host;
    ASSERT_TRUE(host.Load(main));
    host.Window()->resize(400, 800);
    host.Settle();
    const QStringList messages{"Daten geladen.", "gespeichert"};
    app.dialogs->ShowMessage(messages[0]);
    app.dialogs->ShowMessage(messages[1]);
    EXPECT_EQ(SettledDialogText(host, messages).toStdString(), QString(messages[0]).toStdString());
    // No click is involved here, so the view has to follow the change made in code and show the
    // next message by itself.
    app.dialogs->Answer(true);
    EXPECT_EQ(SettledDialogText(host, messages).toStdString(), QString(messages[1]).toStdString());
    app.dialogs->Answer(true);
    EXPECT_EQ(SettledDialogText(host, messages).toStdString(), QString("").toStdString());
    EXPECT_EQ(host.Warnings(), QStringList());
}
