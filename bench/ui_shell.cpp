// bench-deps: uickelto2 pla msb fsawin32 osswin32 ossi framework
// bench-deps: testsupport testsupport_threadrunner testsupport_messagechannels GTest::gtest
// The UI shell headless: the start of the UI tree (the main application created, initialised, in
// the sewing run mode and started, then the first full draw of the 800 x 480 screen) in
// milliseconds; and a full redraw of the violated-conditions window showing the animated
// presser-foot card, in frames per second ("fps", from the thread's CPU time) against a plain
// memcpy of the frame buffer measured first in the same run ("x_memcpy"). The pictures come from
// the archives of AppData in the current folder (run it from the build's bin); both check known
// pixels of the screen drawn, and stop with an error on an empty or wrong screen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "peg/l32screen.h"
#include "peg/pegkit.h"
#include "peg/pegmessagequeue.h"
#include "peg/pegpresentationmanager.h"
#include "support/framebench.h"
#include "support/iterations.h"
#include "support/uishell.h"
#include "uici/iuimainapp.h"
#include "uicutil/cuibitmapstreamfactory.h"
#include "uicutil/cuimodelviolatedconditions.h"
#include "uickelto2/cuimainapp.h"
#include "uickelto2/cuiwinviolatedconditions.h"
#include "uif/cuifpanel.h"
#include "uif/cuifwidget.h"

namespace {

using bench::kScreen;
using bench::Shell;

void BM_PlainMemcpy(benchmark::State& state) { bench::plainFrameCopy(state); }
BENCHMARK(BM_PlainMemcpy);

void BM_UiTreeStart(benchmark::State& state) {
    Shell shell;
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        UICKelto2::CUIMainApp* app = bench::startMainApp(shell);
        shell.threads.runOn(shell.ui, [&] { shell.fullDraw(); });
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

        state.PauseTiming();
        const bool real = shell.shows(state, bench::kSewingScreen);
        bench::stopMainApp(shell, app);
        // A stopped benchmark ends here: its timing must not resume.
        if (!real) break;
        state.ResumeTiming();
    }
    state.counters["ms"] = totalMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiTreeStart)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(20));

void BM_ViolatedConditionsRedraw(benchmark::State& state) {
    Shell shell;
    UICUtil::CUIModelViolatedConditions* model = nullptr;
    UICKelto2::CUIWinViolatedConditions* window = nullptr;
    UIF::CUIFPanel* root = nullptr;
    bench::Pictures pictures(shell.threads, shell.ui);
    shell.threads.runOn(shell.ui, [&] {
        model = new UICUtil::CUIModelViolatedConditions(nullptr);
        model->create();
        model->update(24, false);  // "PresserFootRaised": the stepping foot
        model->update(20, false);
        window = new UICKelto2::CUIWinViolatedConditions(model);
        root = window->createRootWidget();
        shell.manager.add(root);
    });
    shell.threads.runOn(shell.ui, [&] {
        shell.fullDraw();
        // The cancel button's face and cross, the dark popup panel, a disabled button's face, the
        // arrow on the plate the presser foot of the condition's card moves over.
        if (!shell.shows(state, {{668, 20, 0xEEF2F7},
                                 {692, 34, 0x1C3044},
                                 {200, 300, 0x0B1017},
                                 {160, 410, 0xDADDE0},
                                 {428, 218, 0x2A66B0}}))
            return;
        bench::measureFrames(state, [&] { shell.fullDraw(); });
    });
    shell.threads.runOn(shell.ui, [&] {
        peg::PegThing::destroy(root);
        delete window;
        static_cast<UIF::CUIFValueModel*>(model)->release();
    });
}
BENCHMARK(BM_ViolatedConditionsRedraw)->Iterations(bench::iterations(500));

}  // namespace

BENCHMARK_MAIN();
