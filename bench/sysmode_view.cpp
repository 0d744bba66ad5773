// bench-deps: uickelto2 pla msb fsawin32 osswin32 ossi framework
// bench-deps: testsupport testsupport_threadrunner testsupport_messagechannels GTest::gtest
// The machine-state view headless: a full redraw of the 800 x 480 screen showing its parameter
// page (12 rows of names and values) and its tracks page, in frames per second ("fps", from the
// thread's CPU time) against a plain memcpy of the frame buffer measured first in the same run
// ("x_memcpy"). The pictures come from the archives of AppData in the current folder (run it from
// the build's bin); known pixels of the page are checked before it times.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "msgi/imsgchannel.h"
#include "support/iterations.h"
#include "support/uishell.h"
#include "ossi/iosservicemgr.h"
#include "osswin32/cosservicemgr.h"
#include "peg/pegkit.h"
#include "support/framebench.h"
#include "support/headlesskit.h"
#include "support/frameworkharness.h"
#include "support/threadrunner.h"
#include "uickelto2/cuiwinsystemmode.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifpanel.h"
#include "uif/cuifvaluemodel.h"
#include "uif/cuifwidget.h"

namespace {

UIF::CUIFCardDeck* deckIn(peg::PegThing* thing) {
    for (peg::PegThing* child = thing != nullptr ? thing->firstChild() : nullptr; child != nullptr;
         child = child->nextSibling())
        if (auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(child)) return deck;
    return nullptr;
}

// The view on the UI thread over the kit's screen, on the page given.
void redrawPage(benchmark::State& state, int32_t page) {
    bench::installServices();
    msgitest::Threads threads;
    MSGI::IMsgChannel::startDelivery();
    OMThread* ui = threads.thread("UI", 21);
    bench::HeadlessKit kit;
    bench::Pictures pictures(threads, ui);
    UICKelto2::CUIWinSystemMode* window = nullptr;
    UIF::CUIFPanel* root = nullptr;
    threads.runOn(ui, [&] {
        window = new UICKelto2::CUIWinSystemMode();
        window->subModeModel()->setValue(UICKelto2::CUIWinSystemMode::kNoSubMode);
        root = window->createRootWidget();
        kit.manager.add(root);
        UIF::CUIFCardDeck* modes = deckIn(root);
        UIF::CUIFCardDeck* pages =
            modes != nullptr && modes->currentCard() != nullptr ? deckIn(modes->currentCard()->widget()) : nullptr;
        if (pages != nullptr) pages->model()->setValue(static_cast<float>(page));
    });
    threads.runOn(ui, [&] {
        kit.redraw();
        // The buttons' arrows and the pressed one's face, over the texture.
        if (!bench::showsRealScreen(state, kit.screen.frameBuffer(), kit.screen.stride(),
                                    {{308, 438, 0x1C3044},
                                     {612, 444, 0x1C3044},
                                     {612, 430, 0xFF99BB},
                                     {480, 470, 0xDDE6EE},
                                     {470, 470, 0xC8D4E0}}))
            return;
        bench::measureFrames(state, [&] {
            kit.screen.invalidate(bench::HeadlessKit::kFrame);
            kit.screen.beginDraw(&kit.manager);
            kit.manager.draw();
            kit.screen.endDraw();
            UIF::CUIFWidget::flushInvalidArea();
        });
    });
    threads.runOn(ui, [&] {
        peg::PegThing::destroy(root);
        delete window;
    });
    threads.drain();
}

void BM_PlainMemcpy(benchmark::State& state) { bench::plainFrameCopy(state); }
BENCHMARK(BM_PlainMemcpy);

void BM_ParameterPageRedraw(benchmark::State& state) { redrawPage(state, 1); }
BENCHMARK(BM_ParameterPageRedraw)->Iterations(bench::iterations(500));

void BM_TracksPageRedraw(benchmark::State& state) { redrawPage(state, 2); }
BENCHMARK(BM_TracksPageRedraw)->Iterations(bench::iterations(500));

}  // namespace

BENCHMARK_MAIN();
