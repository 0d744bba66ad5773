#pragma once
// The kit driven on the UI thread only, as in the program: what its messages and timers post to
// the screen's objects is handled after them, never beside them. Each step waits for the UI
// thread, then lets every thread finish before the next.
#include <cstdint>
#include <functional>

#include "support/threadrunner.h"
#include "support/uikit.h"
#include "uif/cuifwidget.h"

namespace uickelto2_tests {

class KitOnUi {
public:
    // The UI thread is read at each step: fixtures make it in SetUp.
    KitOnUi(msgitest::Threads& threads, OMThread* const& ui, testsupport::UiKit& kit)
        : threads_(threads), ui_(ui), kit_(kit) {}

    void run(testsupport::FunctionRef step) {
        threads_.runOn(ui_, step);
        threads_.drain();
    }
    void settle() {
        run([this] { kit_.settle(); });
    }
    // Settles, draws what the widgets left invalid and settles again.
    void flush() {
        run([this] {
            kit_.settle();
            UIF::CUIFWidget::flushInvalidArea();
            kit_.settle();
        });
    }
    // Kit timer ticks of 50 ms, each a step of its own.
    void ticks(int32_t count) {
        for (int32_t i = 0; i < count; ++i) run([this] { kit_.ticks(1); });
    }
    void click(int32_t x, int32_t y) {
        run([&] { kit_.click(x, y); });
    }

private:
    msgitest::Threads& threads_;
    OMThread* const& ui_;
    testsupport::UiKit& kit_;
};

}  // namespace uickelto2_tests
