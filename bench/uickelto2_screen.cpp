// bench-deps: uickelto2 pla msb fsawin32 osswin32 ossi framework
// bench-deps: testsupport testsupport_threadrunner testsupport_messagechannels GTest::gtest
// The sewing screen headless, in the sewing run mode of the main application: (a) one build of
// its tree from the tables and its release, in microseconds, against making as many panels with
// one blank aspect each in the same run ("x_panels"); (b) a full redraw of the screen, in frames
// per second ("fps", from the thread's CPU time) against a plain memcpy of the frame buffer
// measured first in the same run ("x_memcpy"); (c) the full-screen selection's grid of 27
// patterns (the combination selection's pattern list, over 60 entries, on its own on the screen)
// redrawn after each page step, against the same copy; (d) one build of the setup screen's frame
// and its release, in microseconds. The skins, pictures and fonts come from the archives of
// AppData in the current folder (run it from the build's bin); each redraw checks known pixels of
// the screen before it times, and stops with an error on an empty or wrong screen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "peg/pegconstants.h"
#include "peg/pegthing.h"
#include "support/framebench.h"
#include "support/uishell.h"
#include "uickelto2/cuimainapp.h"
#include "uickelto2/cuisubappsetup.h"
#include "uickelto2/cuisubappsewing.h"
#include "uickelto2/cuiwinsetup.h"
#include "uickelto2/cuiwinsewing.h"
#include "uickelto2/uikelto2sewtables.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuiflist.h"
#include "uif/cuifpanel.h"
#include "uif/cuifvisualaspect.h"

namespace {

using bench::Shell;
using bench::token;

// The main application in the sewing run mode on the shell, taken down at the end.
struct Sewing {
    Shell& shell;
    UICKelto2::CUIMainApp* app;

    explicit Sewing(Shell& s) : shell(s), app(bench::startMainApp(s)) {
        shell.threads.runOn(shell.ui, [&] { app->sewingApp()->showMainWindow(0, 0); });
        shell.threads.drain();
    }
    ~Sewing() { bench::stopMainApp(shell, app); }
    UICKelto2::CUIWinSewing* window() const { return app->sewingApp()->mainWindow(); }
    // Runs the kit's queue: the deferred deletions of released trees.
    void settle() {
        peg::PegMessage quit;
        quit.type = peg::kMsgExit;
        shell.queue.push(quit);
        shell.manager.execute();
    }
};

double perIterationUs(benchmark::State& state, double totalUs) {
    return totalUs / static_cast<double>(state.iterations());
}

double peerUs = 0;  // the panels, measured first

void BM_PanelsOfTheTreesSize(benchmark::State& state) {
    Shell shell;
    double totalUs = 0;
    for (auto _ : state) {
        shell.threads.runOn(shell.ui, [&] {
            const auto start = std::chrono::steady_clock::now();
            auto* root = new UIF::CUIFPanel(0, 0, 800, 480, 0, 0);
            root->visualAspect(0)->frameKind() = 1;
            for (uint16_t i = 1; i < UICKelto2::kSewNodeCount; ++i) {
                auto* panel = new UIF::CUIFPanel(0, 0, 800, 480, 0, 0);
                panel->visualAspect(0)->frameKind() = 1;
                root->add(panel, false);
            }
            delete root;
            totalUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        });
        shell.threads.drain();
    }
    peerUs = perIterationUs(state, totalUs);
    state.counters["us"] = peerUs;
}
BENCHMARK(BM_PanelsOfTheTreesSize)->Iterations(200);

void BM_BuildAndRelease(benchmark::State& state) {
    Shell shell;
    Sewing sewing(shell);
    double totalUs = 0;
    for (auto _ : state) {
        shell.threads.runOn(shell.ui, [&] {
            const auto start = std::chrono::steady_clock::now();
            sewing.window()->releaseWidgets();
            sewing.settle();
            sewing.window()->buildSewingScreen(&shell.manager);
            totalUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        });
        shell.threads.drain();
    }
    const double us = perIterationUs(state, totalUs);
    state.counters["us"] = us;
    if (peerUs > 0) state.counters["x_panels"] = us / peerUs;
}
BENCHMARK(BM_BuildAndRelease)->Iterations(200);

void BM_SetupFrameBuildAndRelease(benchmark::State& state) {
    Shell shell;
    Sewing sewing(shell);
    UICKelto2::CUIWinSetup* setup = sewing.app->setupApp()->mainWindow();
    double totalUs = 0;
    for (auto _ : state) {
        shell.threads.runOn(shell.ui, [&] {
            const auto start = std::chrono::steady_clock::now();
            setup->buildSetupScreen(&shell.manager);
            setup->releaseWidgets();
            sewing.settle();
            totalUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        });
        shell.threads.drain();
    }
    state.counters["us"] = perIterationUs(state, totalUs);
}
BENCHMARK(BM_SetupFrameBuildAndRelease)->Iterations(200);

void BM_PlainMemcpy(benchmark::State& state) { bench::plainFrameCopy(state); }
BENCHMARK(BM_PlainMemcpy);

void BM_SewingScreenRedraw(benchmark::State& state) {
    Shell shell;
    Sewing sewing(shell);
    shell.threads.runOn(shell.ui, [&] {
        shell.fullDraw();  // the bitmaps decoded once
        if (!shell.shows(state, bench::kSewingScreen)) return;
        bench::measureFrames(state, [&] { shell.fullDraw(); });
    });
    shell.threads.drain();
}
BENCHMARK(BM_SewingScreenRedraw)->Iterations(300);

void BM_SelectionGridPageStep(benchmark::State& state) {
    Shell shell;
    Sewing sewing(shell);
    shell.threads.runOn(shell.ui, [&] {
        auto* list = dynamic_cast<UIF::CUIFList*>(sewing.window()->widgetNamed("combiPatternList"));
        if (list == nullptr) {
            state.SkipWithError("the selection's grid is not in the tree");
            return;
        }
        // The grid is lent to the screen, over entries of its own, and given back afterwards.
        peg::PegThing* frame = list->parent();
        UIF::CUIFValueModel* catalog = list->model();
        catalog->retain();
        frame->remove(list, false);
        shell.manager.add(list, false);
        auto* entries = new UIF::CUIFDefaultValueModel();
        entries->setMaximum(59);
        list->setModel(entries);
        list->modelChanged();
        shell.fullDraw();  // the bitmaps decoded once
        // The grid's selected and plain entries over the screen's texture.
        bool forward = true;
        if (shell.shows(state, {{30, 40, 0xADC3DF}, {100, 40, 0xD8DBDE}, {330, 300, 0xDDE6EE}, {300, 300, 0xC8D4E0}}))
            bench::measureFrames(state, [&] {
                bench::turnPage(list, forward);
                shell.fullDraw();
            });
        list->setModel(catalog);
        catalog->release();
        shell.manager.remove(list, false);
        frame->add(list, false);
    });
    shell.threads.drain();
}
BENCHMARK(BM_SelectionGridPageStep)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
