#include "TestApp.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <stdexcept>

TEST(AppContext, LongWorkRefusesASecondStartAndRestoresTheGuardOnEveryExit)
{
    TestApp app;
    AppContext& context = app.Build().context;
    ASSERT_TRUE(context.CanSync());
    {
        auto work = context.BeginLongWork();
        ASSERT_TRUE(work);
        EXPECT_TRUE(context.busy());
        EXPECT_FALSE(context.CanSync());
        EXPECT_FALSE(context.BeginLongWork()); // a second load or return starts nothing
    }
    EXPECT_FALSE(context.busy());
    EXPECT_TRUE(context.CanSync());

    // An exception out of the work still ends the busy state.
    try {
        auto work = context.BeginLongWork();
        throw std::runtime_error("Verbindung weg");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(context.busy());
    EXPECT_TRUE(context.CanSync());

    // The guard as the settings screen left it comes back, not "on".
    context.syncAllowed = false;
    { auto work = context.BeginLongWork(); }
    EXPECT_FALSE(context.syncAllowed);
}

TEST(AppContext, EventsDeferredDuringLongWorkRunAfterItInTheirOrder)
{
    TestApp app;
    AppContext& context = app.Build().context;
    QStringList ran;
    context.WhenIdle([&] { ran.append("at once"); });
    EXPECT_EQ(ran, QStringList{"at once"});
    {
        auto work = context.BeginLongWork();
        context.WhenIdle([&] { ran.append("first"); });
        context.WhenIdle([&] { ran.append("second"); });
        EXPECT_EQ(ran.size(), 1);
    }
    EXPECT_EQ(ran.size(), 1); // not from inside the ending work
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, QStringList({"at once", "first", "second"}));
}
