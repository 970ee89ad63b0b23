/*
 * Checks that imHintergrund has the work finished on another thread before it returns, and passes
 * an error thrown by the work on to the caller.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <thread>

#include "app/background_work.h"
#include "calc/error.h"
#include "error_of.h"

using namespace mischlupe;

TEST(BackgroundWork, TheWorkIsDoneOnAnotherThreadBeforeItReturns)
{
    QWidget eltern;
    const std::thread::id hier = std::this_thread::get_id();
    // Starts equal to hier, so work that never ran fails the test too.
    std::thread::id dort = hier;
    imHintergrund(&eltern, QStringLiteral("Arbeit"), [&] { dort = std::this_thread::get_id(); });
    EXPECT_NE(dort, hier);
}

TEST(BackgroundWork, AnErrorOfTheWorkIsThrownOnHere)
{
    QWidget eltern;
    EXPECT_EQ(fehlerVon([&] { imHintergrund(&eltern, QStringLiteral("Arbeit"), [] { throw Fehler("Die Platte ist voll"); }); }),
              "Die Platte ist voll");
}
