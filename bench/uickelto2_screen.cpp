// bench-deps: uickelto2 pla msb msbi sddi pcc uicutil fsawin32 osswin32 ossi framework
// bench-deps: testsupport testsupport_threadrunner testsupport_messagechannels testsupport_uikit GTest::gtest
// The sewing screen headless, in the sewing run mode of the main application: (a) one build of
// its tree from the tables and its release (the page spares held over both, as a change of run mode
// holds them), in microseconds, against making as many panels with
// one blank aspect each in the same run ("x_panels"); (b) a full redraw of the screen, in frames
// per second ("fps", from the thread's CPU time) against a plain memcpy of the frame buffer
// measured first in the same run ("x_memcpy"); (c) the full-screen selection's grid of 27
// patterns (the combination selection's pattern list over the practical stitches eight times
// over, 64 entries, on its own on the screen) redrawn after each page step, against the same
// copy; (d) one build of the setup screen's frame and its release, in microseconds; (e) the sewing
// screen's redraw by each form of the pixel loops the processor runs (TQX_BLIT's forms), its pictures
// kept 32-bit ("Rgb"), then as the providers keep them ("Indexed", "x_rgb" its frames per second over
// those of the 32-bit form, drawn frame about with it in the same run; "cache_kB" the row cache's
// copies after it). The sewing screen is the whole
// screen as the program shows it: its pattern catalogue lists the members of the stitch library's Practical.zip as the
// program's catalogue lists them (names, numbers and stitch pictures), the first of them is drawn in the stitch view,
// and the edge bar's cards show the parameters their owners announce. The skins, pictures, fonts and stitches come from
// AppData in the current folder (run it from the build's bin). Before it times, the sewing screen's frame is compared
// with the running program's reviewed picture of the same screen (tests/app/ref/app-sew-frame.png, the blinking icons
// painted over as there) and the grid's with known pixels of its tiles; a frame that differs stops the benchmark with
// an error. TQX_BENCH_FRAME=<file> saves the checked frame as a PNG picture.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "msbi/cmsgsewstitchsnapshot.h"
#include "msbi/imsgbus.h"
#include "msbi/csewcombinationstitches.h"
#include "msbi/csewpatternstitches.h"
#include "msbi/csewsegmentstitches.h"
#include "mmu/cpagespares.h"
#include "mmu/crcptr.h"
#include "pari/creadparamset.h"
#include "pari/crwparamset.h"
#include "pcc/ccatalogfolder.h"
#include "peg/pegconstants.h"
#include "peg/pegpng.h"
#include "peg/pegrowcache.h"
#include "peg/pegthing.h"
#include "pla/cxmlfilenodefactory.h"
#include "support/blitpaths.h"
#include "support/framebench.h"
#include "support/iterations.h"
#include "support/keptrgb.h"
#include "support/uikit.h"
#include "support/uishell.h"
#include "ui/uicutil/catalogfixture.h"
#include "uickelto2/cuimainapp.h"
#include "uickelto2/cuisubappsetup.h"
#include "uickelto2/cuisubappsewing.h"
#include "uickelto2/cuiwinsetup.h"
#include "uickelto2/cuiwinsewing.h"
#include "uickelto2/uikelto2sewtables.h"
#include "uif/cuiflist.h"
#include "uif/cuifpanel.h"
#include "uif/cuifvisuallook.h"

namespace {

using bench::Shell;
using bench::token;

// The members of AppData's Practical.zip as the program's catalogue lists them (the node factory
// of its device "Practical"): named "Practical.zip|<member>", with the member's "MetaParams" (its
// number, ids, pattern flags and stitch picture); in turn until there are `count`, or each once.
void listPracticalArchive(uicutil_tests::catalogtest::Medium& medium, size_t count) {
    const PCC::FolderPtr archive(
        new PCC::CCatalogFolder("Practical", nullptr, new PLA::CXMLFileNodeFactory("Practical", nullptr)));
    const auto& members = archive->getChildNodeFactory()->loadChildren();
    if (count == 0) count = members.size();
    for (size_t i = 0; i < count && !members.empty(); ++i) {
        const PCC::CCatalogNode* member = members[i % members.size()];
        std::vector<uicutil_tests::catalogtest::ParameterPtr> properties;
        PARI::CReadParamSet* set = member->getProperties();
        PARI::IParameterSet::CIterator it;
        for (set->begin(it); set->isValid(it);)
            properties.emplace_back(PARI::CParameter::clone(set->IParameterSet::getNext(it)));
        delete set;
        medium.entry(member->getName(), std::move(properties));
    }
    archive->getChildNodeFactory()->unloadChildren();
}

// The storage devices the sewing screen's catalogue opens: "Practical" with the stitch library's
// practical stitches, `entries` of them in turn (0: each once, as the program lists them).
uicutil_tests::catalogtest::FakeManager* installDevices(size_t entries) {
    auto* devices = new uicutil_tests::catalogtest::FakeManager();
    listPracticalArchive(*devices->add("Practical")->medium, entries);
    SDDI::IDeviceMGR::setInstance(devices);
    return devices;
}

// A parameter as its owner announces it, with its range.
void announce(uint16_t id, PARI::CVariant* value, PARI::CVariant* minimum, PARI::CVariant* maximum) {
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
        MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(id, value, minimum, maximum)));
}

// A parameter without range as its owner announces it.
void announce(uint16_t id, PARI::CVariant* value) {
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
        MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(id, value)));
}

// The pattern the sewing controller hands the screen: the first practical stitch, a straight line,
// each pass of its segment the start at the centre and the 2.5 mm stitch.
MSBI::CMsgSewStitchSnapShot* straightStitch() {
    const MMU::CRcPtr<MSBI::CSewCombinationStitches> stitches(new MSBI::CSewCombinationStitches());
    PARI::CRwParamSet parameters;
    parameters.addParameterObject(new PARI::CParameter(59, new PARI::CVariant(1)));
    MSBI::CSewSegmentStitches* segment = stitches->addPattern(0, 1, &parameters)->addSegment(0);
    for (int i = 0; i < 40; ++i) {
        segment->addStitch(0, 0, 0, 0, false, true);
        segment->addStitch(0, 2500, 0, 0, false, true);
    }
    return new MSBI::CMsgSewStitchSnapShot(*stitches, true);
}

// The main application in the sewing run mode on the shell, as the program shows it: the
// catalogue, the pattern and the edge bar's parameters there and the slides at their end; taken
// down at the end.
struct Sewing {
    Shell& shell;
    uicutil_tests::catalogtest::FakeManager* devices;
    UICKelto2::CUIMainApp* app;

    explicit Sewing(Shell& s, size_t entries = 0)
        : shell(s), devices(installDevices(entries)), app(bench::startMainApp(s)) {
        shell.threads.runOn(shell.ui, [&] {
            // Single-pattern mode, the thread tension, stitch width and length the edge bar shows.
            announce(81, new PARI::CVariant(false), new PARI::CVariant(false), new PARI::CVariant(true));
            announce(14, new PARI::CVariant(0.5f), new PARI::CVariant(0.0f), new PARI::CVariant(1.0f));
            announce(316, new PARI::CVariant(50), new PARI::CVariant(0), new PARI::CVariant(100));
            // The feed dog raised, as the machine starts.
            announce(55, new PARI::CVariant(true), new PARI::CVariant(false), new PARI::CVariant(true));
            announce(555, new PARI::CVariant(0), new PARI::CVariant(0), new PARI::CVariant(2));
            for (uint16_t flag : {33, 34, 37, 120, 325, 385, 583, 584})
                announce(flag, new PARI::CVariant(false), new PARI::CVariant(false), new PARI::CVariant(true));
            // The scales at 1, in the machine's range.
            for (uint16_t scale : {215, 216, 3, 4})
                announce(scale, new PARI::CVariant(1.0f), new PARI::CVariant(0.1f), new PARI::CVariant(10.0f));
            for (auto [id, size] : {std::pair<uint16_t, float>{553, 0.0f}, {554, 2.5f}, {327, 2.5f}, {552, 2.5f}})
                announce(id, new PARI::CVariant(size), new PARI::CVariant(0.0f), new PARI::CVariant(1000.0f));
            // The needle stop up, no securing stitches; the presser foot, the stitch plates and
            // needles of the needle card and the fitted ones, as the machine's data give them.
            announce(39, new PARI::CVariant(true), new PARI::CVariant(false), new PARI::CVariant(true));
            announce(577, new PARI::CVariant(false), new PARI::CVariant(false), new PARI::CVariant(true));
            announce(350, new PARI::CVariant("Zigzag"));
            announce(211, new PARI::CVariant(std::vector<std::string>{"Standard", "ZZ50", "ZZ0"}));
            announce(525, new PARI::CVariant("Standard"));
            announce(533, new PARI::CVariant(std::vector<std::string>{"Standard", "Wing"}));
            announce(534, new PARI::CVariant("Standard"));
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
BENCHMARK(BM_PanelsOfTheTreesSize)->Iterations(bench::iterations(200));

void BM_BuildAndRelease(benchmark::State& state) {
    Shell shell;
    Sewing sewing(shell);
    double totalUs = 0;
    for (auto _ : state) {
        shell.threads.runOn(shell.ui, [&] {
            const auto start = std::chrono::steady_clock::now();
            // Held as a change of run mode holds them: the released tree's pages make the new one's.
            MMU::CPageSpares::instance().hold();
            sewing.window()->releaseWidgets();
            sewing.settle();
            sewing.window()->buildSewingScreen(&shell.manager);
            MMU::CPageSpares::instance().endHold();
            totalUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        });
        shell.threads.drain();
    }
    const double us = perIterationUs(state, totalUs);
    state.counters["us"] = us;
    if (peerUs > 0) state.counters["x_panels"] = us / peerUs;
}
BENCHMARK(BM_BuildAndRelease)->Iterations(bench::iterations(200));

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
BENCHMARK(BM_SetupFrameBuildAndRelease)->Iterations(bench::iterations(200));

void BM_PlainMemcpy(benchmark::State& state) { bench::plainFrameCopy(state); }
BENCHMARK(BM_PlainMemcpy);

// The frame saved where TQX_BENCH_FRAME names a file.
void saveFrame(const Shell& shell) {
    if (const char* path = std::getenv("TQX_BENCH_FRAME"))
        peg::writePng(path, shell.screen.frameBuffer(), 800, 480, shell.screen.stride(), bench::kScreen);
}

// Whether the frame shows the running program's reviewed picture of the sewing screen: no pixel
// differs by more than 32 steps of a colour channel but in the places of the icons that blink (the
// bobbin's on the edge bar, the segment change's on the left panel), which either phase may show;
// otherwise the benchmark is stopped with the count, the area and the first pixel that differ. The
// stitch width's caption is left out: the program shows it in the colour of a changed width scale,
// which the parameters announced here do not reproduce.
bool showsProgramsSewingScreen(benchmark::State& state, const Shell& shell) {
    const std::string path = TQX_SOURCE_DIR "/tests/app/ref/app-sew-frame.png";
    std::vector<uint32_t> reference;
    int32_t width = 0, height = 0;
    if (!testsupport::readPng(path, reference, width, height) || width != 800 || height != 480) {
        state.SkipWithError(("the program's picture " + path + " cannot be read").c_str());
        return false;
    }
    std::vector<uint32_t> frame(reference.size());
    for (int32_t y = 0; y < 480; ++y)
        for (int32_t x = 0; x < 800; ++x)
            frame[static_cast<size_t>(y * 800 + x)] =
                shell.screen.frameBuffer()[y * shell.screen.stride() + x] & 0xFFFFFF;
    for (auto [left, top, right, bottom] : {std::array<int32_t, 4>{3, 404, 73, 470}, {75, 330, 145, 400}})
        for (int32_t y = top; y < bottom; ++y)
            for (int32_t x = left; x < right; ++x)
                frame[static_cast<size_t>(y * 800 + x)] = reference[static_cast<size_t>(y * 800 + x)];
    for (int32_t y = 28; y < 48; ++y)
        for (int32_t x = 226; x < 256; ++x)
            frame[static_cast<size_t>(y * 800 + x)] = reference[static_cast<size_t>(y * 800 + x)];
    const auto differ = [](uint32_t a, uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 32)
                return true;
        return false;
    };
    size_t count = 0, first = 0, left = 800, top = 480, right = 0, bottom = 0;
    for (size_t i = frame.size(); i-- > 0;) {
        if (!differ(frame[i], reference[i])) continue;
        ++count, first = i;
        left = std::min(left, i % 800), right = std::max(right, i % 800);
        top = std::min(top, i / 800), bottom = std::max(bottom, i / 800);
    }
    if (count == 0) return true;
    char text[300];
    std::snprintf(text, sizeof text,
                  "not the program's sewing screen: %zu pixels within (%zu, %zu)-(%zu, %zu) differ from %s, the "
                  "first at (%zu, %zu): %06X, not %06X",
                  count, left, top, right, bottom, path.c_str(), first % 800, first / 800, frame[first],
                  reference[first]);
    state.SkipWithError(text);
    return false;
}

void BM_SewingScreenRedraw(benchmark::State& state) {
    Shell shell;
    Sewing sewing(shell);
    shell.threads.runOn(shell.ui, [&] {
        shell.fullDraw();  // the bitmaps decoded once
        saveFrame(shell);
        if (!showsProgramsSewingScreen(state, shell)) return;
        bench::measureFrames(state, [&] { shell.fullDraw(); });
    });
    shell.threads.drain();
}
BENCHMARK(BM_SewingScreenRedraw)->Iterations(bench::iterations(300));

// The frame's time of the sewing screen drawn by the form forced, its pictures back in 32 bits; or
// as the providers keep them, against their 32-bit form drawn frame about in the same run. The
// decoded pictures outlive the run (the providers are the program's own), so either run leaves
// them indexed, as the next run finds them.
double sewingRedraw(benchmark::State& state, bool rgb) {
    Shell shell;
    Sewing sewing(shell);
    double ns = 0;
    shell.threads.runOn(shell.ui, [&] {
        shell.fullDraw();  // the bitmaps decoded once
        bench::BothForms forms(bench::listedIndexedPictures());
        if (forms.size() == 0) {
            state.SkipWithError("no picture is indexed");
            return;
        }
        if (rgb) {
            forms.useRgb();
            shell.fullDraw();
            if (!showsProgramsSewingScreen(state, shell)) return;
            ns = bench::measureFrames(state, [&] { shell.fullDraw(); });
            return;
        }
        forms.useRgb();
        shell.fullDraw();
        if (!showsProgramsSewingScreen(state, shell)) return;
        forms.useIndexed();
        shell.fullDraw();
        if (!showsProgramsSewingScreen(state, shell)) return;
        ns = bench::measureFramesAgainst(
            state, "x_rgb",
            [&] {
                forms.useRgb();
                shell.fullDraw();
            },
            [&] {
                forms.useIndexed();
                shell.fullDraw();
            });
        state.counters["cache_kB"] = static_cast<double>(peg::PegRowCache::used()) / 1024;
    });
    shell.threads.drain();
    return ns;
}

// BM_SewingScreenRgb/<form>, then BM_SewingScreenIndexed/<form> with its frames per second over
// those of its 32-bit form ("x_rgb").
[[maybe_unused]] const bool kSewingFormsRegistered = [] {
    for (benchmark::internal::Benchmark* b :
         bench::registerRgbAndIndexedPerBlitPath("BM_SewingScreenRgb", "BM_SewingScreenIndexed", sewingRedraw))
        b->Iterations(bench::iterations(300));
    return true;
}();

void BM_SelectionGridPageStep(benchmark::State& state) {
    Shell shell;
    Sewing sewing(shell, 64);
    shell.threads.runOn(shell.ui, [&] {
        auto* list = dynamic_cast<UIF::CUIFList*>(sewing.window()->widgetNamed("combiPatternList"));
        if (list == nullptr) {
            state.SkipWithError("the selection's grid is not in the tree");
            return;
        }
        // The grid is lent to the screen, over the catalogue's entries, and given back afterwards.
        peg::PegThing* frame = list->parent();
        frame->remove(list, false);
        shell.manager.add(list, false);
        shell.fullDraw();  // the bitmaps decoded once
        saveFrame(shell);
        // The grid's selected and plain tiles with their titles and stitch pictures over the
        // screen's texture.
        bool forward = true;
        if (shell.shows(state, {{30, 40, 0xADC3DF},
                                {35, 50, 0x282828},
                                {105, 40, 0xD8DBDE},
                                {100, 38, 0x282828},
                                {330, 300, 0xDDE6EE},
                                {300, 300, 0xC8D4E0}}))
            bench::measureFrames(state, [&] {
                bench::turnPage(list, forward);
                shell.fullDraw();
            });
        shell.manager.remove(list, false);
        frame->add(list, false);
    });
    shell.threads.drain();
}
BENCHMARK(BM_SelectionGridPageStep)->Iterations(bench::iterations(300));

}  // namespace

BENCHMARK_MAIN();
