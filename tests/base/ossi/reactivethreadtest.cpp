/*
 * Checks that a reactive object's thread can be set and read through OSSI, that the main thread is
 * reported when none is bound, and that a null reactive object is fatal.
 */
#include "ossi/reactivethread.h"

#include <gtest/gtest.h>

#include "framework/ommainthread.h"
#include "framework/omreactive.h"

namespace ossi_tests {

namespace {

TEST(ReactiveThread, BindsAndReportsTheThreadOfAReactiveObject) {
    OMReactive reactive;
    OMThread* main = OMMainThread::instance(false);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(OSSI::getReactiveThread(&reactive), main);
    OSSI::setReactiveThread(&reactive, main);
    EXPECT_EQ(OSSI::getReactiveThread(&reactive), main);
    OSSI::setReactiveThread(&reactive, nullptr);  // no thread: back to the main thread
    EXPECT_EQ(OSSI::getReactiveThread(&reactive), main);
}

TEST(ReactiveThreadDeathTest, NullReactiveIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(OSSI::getReactiveThread(nullptr), "ossi.defaultconfig.reactivethread");
    // A null thread alone is allowed, as the case above shows, so the null reactive object is what
    // stops this call.
    EXPECT_DEATH(OSSI::setReactiveThread(nullptr, nullptr), "ossi.defaultconfig.reactivethread");
}

}  // namespace

}  // namespace ossi_tests
