// bench-deps: uickelto2 msb fsawin32 osswin32 ossi framework testsupport testsupport_threadrunner GTest::gtest
// The machine-state view headless: a full redraw of the 800 x 480 screen showing its parameter
// page (12 rows of names and values) and its tracks page, in frames per second ("fps", from the
// thread's CPU time) against a plain memcpy of the frame buffer measured first in the same run
// ("x_memcpy").
#include <benchmark/benchmark.h>

#include <filesystem>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "msgi/imsgchannel.h"
#include "ossi/iosservicemgr.h"
#include "osswin32/cosservicemgr.h"
#include "peg/l32screen.h"
#include "peg/pegkit.h"
#include "peg/pegmessagequeue.h"
#include "peg/pegpresentationmanager.h"
#include "support/framebench.h"
#include "support/frameworkharness.h"
#include "support/threadrunner.h"
#include "uickelto2/cuiwinsystemmode.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifpanel.h"
#include "uif/cuifvaluemodel.h"
#include "uif/cuifwidget.h"

namespace {

const peg::PegRectangle kScreen = peg::PegRectangle::sized(0, 0, 800, 480);

std::vector<std::string> noPoolCheck() { return {}; }

void installServices() {
    static const bool installed = [] {
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR());
        FSAI::IAbstractFactory::setInstance(
            new FSAWin32::CFileAccessFactory((std::filesystem::current_path() / "bench").string()));
        testsupport::FrameworkHarness::setPoolCheck(&noPoolCheck);
        return true;
    }();
    (void)installed;
}

UIF::CUIFCardDeck* deckIn(peg::PegThing* thing) {
    for (peg::PegThing* child = thing != nullptr ? thing->firstChild() : nullptr; child != nullptr;
         child = child->nextSibling())
        if (auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(child)) return deck;
    return nullptr;
}

// The view on the UI thread over the kit's screen, on the page given.
void redrawPage(benchmark::State& state, int32_t page) {
    installServices();
    msgitest::Threads threads;
    MSGI::IMsgChannel::startDelivery();
    OMThread* ui = threads.thread("UI", 21);
    peg::L32Screen screen{kScreen};
    peg::PegMessageQueue queue;
    peg::PegPresentationManager manager{kScreen};
    peg::setPegScreen(&screen);
    peg::setPegMessageQueue(&queue);
    peg::setPresentationManager(&manager);
    UICKelto2::CUIWinSystemMode* window = nullptr;
    UIF::CUIFPanel* root = nullptr;
    threads.runOn(ui, [&] {
        window = new UICKelto2::CUIWinSystemMode();
        window->subModeModel()->setValue(UICKelto2::CUIWinSystemMode::kNoSubMode);
        root = window->createRootWidget();
        manager.add(root);
        UIF::CUIFCardDeck* modes = deckIn(root);
        UIF::CUIFCardDeck* pages =
            modes != nullptr && modes->currentCard() != nullptr ? deckIn(modes->currentCard()->widget()) : nullptr;
        if (pages != nullptr) pages->model()->setValue(static_cast<float>(page));
    });
    threads.runOn(ui, [&] {
        bench::measureFrames(state, [&] {
            screen.invalidate(kScreen);
            screen.beginDraw(&manager);
            manager.draw();
            screen.endDraw();
            UIF::CUIFWidget::flushInvalidArea();
        });
    });
    threads.runOn(ui, [&] {
        peg::PegThing::destroy(root);
        delete window;
    });
    threads.drain();
    peg::setPresentationManager(nullptr);
    peg::setPegMessageQueue(nullptr);
    peg::setPegScreen(nullptr);
}

void BM_PlainMemcpy(benchmark::State& state) { bench::plainFrameCopy(state); }
BENCHMARK(BM_PlainMemcpy);

void BM_ParameterPageRedraw(benchmark::State& state) { redrawPage(state, 1); }
BENCHMARK(BM_ParameterPageRedraw)->Iterations(500);

void BM_TracksPageRedraw(benchmark::State& state) { redrawPage(state, 2); }
BENCHMARK(BM_TracksPageRedraw)->Iterations(500);

}  // namespace

BENCHMARK_MAIN();
