// bench-deps: uickelto2 pla msb msbi sddi pcc uicutil fsawin32 osswin32 ossi framework
// bench-deps: testsupport testsupport_threadrunner testsupport_messagechannels GTest::gtest
// The sewing screen headless, in the sewing run mode of the main application: (a) one build of
// its tree from the tables and its release, in microseconds, against making as many panels with
// one blank aspect each in the same run ("x_panels"); (b) a full redraw of the screen, in frames
// per second ("fps", from the thread's CPU time) against a plain memcpy of the frame buffer
// measured first in the same run ("x_memcpy"); (c) the full-screen selection's grid of 27
// patterns (the combination selection's pattern list, over 60 entries, on its own on the screen)
// redrawn after each page step, against the same copy; (d) one build of the setup screen's frame
// and its release, in microseconds. The sewing screen is the whole screen as the program shows it:
// its pattern catalogue lists the practical stitches of the stitch library on a storage device,
// the first of them is drawn in the stitch view, and the edge bar's cards show the parameters
// their owners announce. The skins, pictures and fonts come from the archives of AppData in the
// current folder (run it from the build's bin); each redraw checks known pixels of the screen (a
// pattern tile, the stitch view, an edge-bar card) before it times, and stops with an error on an
// empty or wrong screen. TQX_BENCH_FRAME=<file> saves the checked frame as a PNG picture.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "msbi/cmsgsewstitchsnapshot.h"
#include "msbi/imsgbus.h"
#include "msbi/csewcombinationstitches.h"
#include "msbi/csewpatternstitches.h"
#include "msbi/csewsegmentstitches.h"
#include "mmu/crcptr.h"
#include "pari/crwparamset.h"
#include "peg/pegconstants.h"
#include "peg/pegpng.h"
#include "peg/pegthing.h"
#include "support/framebench.h"
#include "support/uishell.h"
#include "ui/uicutil/catalogfixture.h"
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

// The storage devices the sewing screen's catalogue opens: "Practical" with the stitch library's
// practical stitches.
uicutil_tests::catalogtest::FakeManager* installDevices() {
    auto* devices = new uicutil_tests::catalogtest::FakeManager();
    uicutil_tests::catalogtest::listPracticalStitches(*devices->add("Practical"));
    SDDI::IDeviceMGR::setInstance(devices);
    return devices;
}

// A parameter as its owner announces it, with its range.
void announce(uint16_t id, PARI::CVariant* value, PARI::CVariant* minimum, PARI::CVariant* maximum) {
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
        MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(id, value, minimum, maximum)));
}

// The pattern the sewing controller hands the screen: the first practical stitch, a straight line.
MSBI::CMsgSewStitchSnapShot* straightStitch() {
    const MMU::CRcPtr<MSBI::CSewCombinationStitches> stitches(new MSBI::CSewCombinationStitches());
    PARI::CRwParamSet parameters;
    parameters.addParameterObject(new PARI::CParameter(59, new PARI::CVariant(1)));
    MSBI::CSewSegmentStitches* segment = stitches->addPattern(0, 1, &parameters)->addSegment(0);
    for (int i = 0; i < 40; ++i) segment->addStitch(0, 1300, 0, 0, false, true);
    return new MSBI::CMsgSewStitchSnapShot(*stitches, true);
}

// The main application in the sewing run mode on the shell, as the program shows it: the
// catalogue, the pattern and the edge bar's parameters there and the slides at their end; taken
// down at the end.
struct Sewing {
    Shell& shell;
    uicutil_tests::catalogtest::FakeManager* devices = installDevices();
    UICKelto2::CUIMainApp* app;

    explicit Sewing(Shell& s) : shell(s), app(bench::startMainApp(s)) {
        shell.threads.runOn(shell.ui, [&] {
            // Single-pattern mode, the thread tension, stitch width and length the edge bar shows.
            announce(81, new PARI::CVariant(false), new PARI::CVariant(false), new PARI::CVariant(true));
            announce(14, new PARI::CVariant(4.0f), new PARI::CVariant(0.0f), new PARI::CVariant(9.0f));
            announce(316, new PARI::CVariant(50), new PARI::CVariant(0), new PARI::CVariant(100));
            announce(55, new PARI::CVariant(9), new PARI::CVariant(0), new PARI::CVariant(9));
            announce(555, new PARI::CVariant(0), new PARI::CVariant(0), new PARI::CVariant(2));
            for (uint16_t flag : {33, 34, 37, 120, 325, 385, 583, 584})
                announce(flag, new PARI::CVariant(false), new PARI::CVariant(false), new PARI::CVariant(true));
            for (uint16_t scale : {215, 216, 3, 4})
                announce(scale, new PARI::CVariant(0.5f), new PARI::CVariant(0.0f), new PARI::CVariant(1.0f));
            for (auto [id, size] : {std::pair<uint16_t, float>{553, 0.0f}, {554, 2.5f}, {327, 2.5f}, {552, 2.5f}})
                announce(id, new PARI::CVariant(size), new PARI::CVariant(0.0f), new PARI::CVariant(1000.0f));
            app->sewingApp()->showMainWindow(0, 0);
        });
        shell.bus->getMsgBus()->sendMsg(straightStitch());
        shell.threads.drain();
        shell.threads.runOn(shell.ui, [&] {
            // The combination's first pattern is the one sewn.
            announce(69, new PARI::CVariant(0), new PARI::CVariant(0), new PARI::CVariant(0));
            // The panels' slides to their end (50 ms ticks).
            for (int i = 0; i < 24; ++i) {
                shell.queue.timerTick();
                settle();
                UIF::CUIFWidget::flushInvalidArea();
            }
        });
        shell.threads.drain();
    }
    ~Sewing() {
        bench::stopMainApp(shell, app);
        UICUtil::CUIStorageDeviceCatalog::CNodePresentationModel::clearThumbnailCache();
        SDDI::IDeviceMGR::deleteInstance();
    }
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

// Pixels of the whole sewing screen: the skin's (bench::kSewingScreen), the first pattern tile's
// selected face and a plain tile, the stitch view's line, the thread tension's card of the edge
// bar and the stitch length's card.
constexpr std::initializer_list<bench::KnownPixel> kWholeSewingScreen = {
    {330, 300, 0xDDE6EE}, {300, 300, 0xC8D4E0}, {505, 426, 0xD8DBDE}, {450, 240, 0x7D8FA1}, {520, 130, 0xAAC2DD},
    {590, 200, 0xD8DBDE}, {242, 300, 0x6E7276}, {30, 48, 0x523F2D},   {110, 125, 0x182432}};

// The frame saved where TQX_BENCH_FRAME names a file.
void saveFrame(const Shell& shell) {
    if (const char* path = std::getenv("TQX_BENCH_FRAME"))
        peg::writePng(path, shell.screen.frameBuffer(), 800, 480, shell.screen.stride(), bench::kScreen);
}

void BM_SewingScreenRedraw(benchmark::State& state) {
    Shell shell;
    Sewing sewing(shell);
    shell.threads.runOn(shell.ui, [&] {
        shell.fullDraw();  // the bitmaps decoded once
        saveFrame(shell);
        if (!shell.shows(state, kWholeSewingScreen)) return;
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
