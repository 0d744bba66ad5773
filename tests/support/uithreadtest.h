#pragma once
// A test on its own threads with one of them the UI's: onUi runs work there and
// returns once every thread of the test is idle again.
#include <gtest/gtest.h>

#include <functional>

#include "support/functionref.h"
#include "support/threadrunner.h"

class OMThread;

namespace testsupport {

class UiThreadTest : public ::testing::Test {
protected:
    void onUi(testsupport::FunctionRef work) {
        threads_.runOn(ui_, work);
        threads_.drain();
    }

    msgitest::Threads threads_;
    // Made by the fixture (threads_.thread) before its first onUi.
    OMThread* ui_ = nullptr;
};

}  // namespace testsupport
