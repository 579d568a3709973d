#include "CustomerData.h"

#include "KundenlisteU.h"
#include "WindowHost.h"

#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace {

QQuickItem* FindShown(QQuickItem* root, const QString& name)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = FindShown(child, name))
            return found;
    }
    return nullptr;
}

void Click(QQuickWindow* window, QQuickItem* item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
}

void Type(QQuickWindow* window, const QString& text)
{
    for (const QChar ch : text) {
        const auto key = Qt::Key(ch.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, window, key, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, window, key, QString(ch), Qt::NoModifier);
    }
}

// Enough customers to fill more than a screen of the list, so that filtering removes
// rows the view has drawn.
QStringList ManyCustomers()
{
    QStringList sql{CreateKunden()};
    const char* const surnames[] = {"Albrecht", "Arnold", "Bauer", "Beck", "Becker", "Braun", "Fischer", "Hoffmann",
                                    "Huber", "Keller", "Klein", "Koch", "Lang", "Meier", "Müller", "Neumann",
                                    "Peters", "Richter", "Schmitt", "Schneider", "Schulz", "Wagner", "Weber", "Zeller"};
    int number = 1001;
    for (const char* surname : surnames) {
        sql.append(InsertKunde({{"kundennr", QString::number(number++)},
                                {"nachname", QString::fromUtf8(surname)},
                                {"vorname", "Eva"},
                                {"ort", "67435 Neustadt"},
                                {"ntel", "06321 " + QString::number(number)}}));
    }
    return sql;
}

struct LookFixture {
    TestApp app;
    TTRAPPMain* main = nullptr;
    WindowHost host;
    TKundenliste* customers = nullptr;

    explicit LookFixture(const QStringList& sql = ManyCustomers())
    {
        app.ExecSql(sql);
        main = &app.Build();
        EXPECT_TRUE(host.Load(*main));
    }
    void Open(int width, int height)
    {
        host.Window()->resize(width, height);
        host.Settle(2);
        customers = qobject_cast<TKundenliste*>(main->OpenTileScreen(QStringLiteral("Button3")));
        customers->Timer1->Fire();
        host.Settle();
    }
    QQuickItem* Item(const QString& name)
    {
        for (int round = 0; round < 40; ++round) {
            if (QQuickItem* item = FindShown(host.Window()->contentItem(), name))
                return item;
            host.Settle(1);
        }
        return nullptr;
    }
};

} // namespace

TEST(CustomerLookGui, TypingIntoTheSearchBoxFiltersWithoutWarnings)
{
    for (const auto& [width, height] : {std::pair{400, 800}, std::pair{1280, 800}}) {
        LookFixture f;
        f.Open(width, height);
        QQuickItem* search = f.Item("search");
        ASSERT_NE(search, nullptr);
        Click(f.host.Window(), search);
        // Rows beyond the visible ones are built in the background; a keystroke that
        // lands meanwhile must not leave the view asking for a row that is gone.
        QQmlIncubationController* incubation = qmlEngine(f.host.Window())->incubationController();
        ASSERT_NE(incubation, nullptr);
        QQuickItem* list = f.Item("customerList");
        ASSERT_NE(list, nullptr);
        list->setProperty("contentY", 300);
        for (int round = 0; round < 1000 && incubation->incubatingObjectCount() == 0; ++round) {
            QCoreApplication::processEvents();
            QThread::usleep(500);
        }
        Type(f.host.Window(), "sche");
        f.host.Settle(2);
        EXPECT_EQ(f.customers->lbKunden->searchBox()->text(), "sche");
        EXPECT_EQ(f.customers->lbKunden->items()->visibleCount(), 1); // Fischer
        QTest::keyClick(f.host.Window(), Qt::Key_Backspace);
        QTest::keyClick(f.host.Window(), Qt::Key_Backspace);
        f.host.Settle(2);
        EXPECT_EQ(f.customers->lbKunden->items()->visibleCount(), 4);
        EXPECT_EQ(f.host.Warnings(), QStringList()) << width;
    }
}
