// bench-deps: uif peg mmu ossi osswin32 framework tcsi
// A full redraw of an 800 x 480 screen of 48 action buttons (8 x 6 of 100 x 80, each with a
// background bitmap, an icon and a caption in the default font, raised, three-dimensional and
// rounded frames mixed) on the kit's 32-bit screen, one frame per iteration ("fps", from the
// thread's CPU time), against a plain memcpy of the frame buffer measured first in the same
// run ("x_memcpy" is the frame's time over the copy's). As context: one button press and
// release to its redraws (pressed at once, released through the pending area). The same 48
// buttons with pictures of at most 256 colours: kept 32-bit ("Rgb"), then kept indexed as the
// provider compacts them ("Indexed", "x_rgb" its frames per second over those of the 32-bit form,
// drawn frame about with it in the same run),
// both drawn by each form of the pixel loops the processor runs (named after the benchmark); the
// rest by the form in use (TQX_BLIT, else the widest), named in each label.
#include <benchmark/benchmark.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "ossi/iosservicemgr.h"
#include "osswin32/cosservicemgr.h"
#include "peg/l32screen.h"
#include "peg/pegblitkernels.h"
#include "peg/pegbitmappool.h"
#include "peg/pegkit.h"
#include "peg/pegmessagequeue.h"
#include "peg/pegpresentationmanager.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifsimpletextpresentationmodel.h"
#include "uif/cuifstreamedbitmapprovider.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvisuallook.h"
#include "uif/uifbitmapencodings.h"
#include "support/blitpaths.h"
#include "support/framebench.h"
#include "support/keptrgb.h"

namespace {

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 480;
const peg::PegRectangle kScreen = peg::PegRectangle::sized(0, 0, kWidth, kHeight);

// The pictures' colours: a gradient of many colours, or one of 240 in runs of six pixels along
// slanted bands, so that no two rows are the same.
enum class Colours { kMany, kFew };

// A streamed bitmap decoded from a "peg" stream of the pixels.
UIF::CUIFStreamedBitmapProvider* bitmapOf(int32_t w, int32_t h, bool transparent, Colours colours) {
    std::vector<peg::PegColour> pixels(static_cast<size_t>(w) * h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const bool inside = (x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2) < w * h / 5;
            pixels[static_cast<size_t>(y) * w + x] = transparent && !inside ? 0xFFFFFF
                                                     : colours == Colours::kMany
                                                         ? peg::rgb(x * 255 / w, y * 255 / h, 160)
                                                         : peg::rgb((x + y) / 6 % 16 * 17, y * 15 / h * 17, 160);
        }
    peg::PegBitmap record;
    record.width = static_cast<uint16_t>(w);
    record.height = static_cast<uint16_t>(h);
    record.pixels = reinterpret_cast<uint8_t*>(pixels.data());
    size_t length = 0;
    uint8_t* stream = UIF::bitmapToPegStream(&record, length);
    auto* provider = new UIF::CUIFStreamedBitmapProvider;
    provider->retain();
    if (transparent) provider->setTransparentColor(255, 255, 255);
    provider->initFromStream(stream, length);
    delete[] stream;
    return provider;
}

// How the pictures are kept: as the provider keeps them, or back in 32 bits.
enum class Kept { kAsProvided, kRgb };

struct Screen {
    explicit Screen(Colours colours = Colours::kMany, Kept kept = Kept::kAsProvided) {
        static const bool installed = (OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR), true);
        (void)installed;
        peg::setPegScreen(&screen);
        peg::setPegMessageQueue(&queue);
        peg::setPresentationManager(&manager);
        background = bitmapOf(96, 76, false, colours);
        icon = bitmapOf(32, 32, true, colours);
        if (kept == Kept::kRgb) {
            bench::keepRgb(background->decodedBitmap());
            bench::keepRgb(icon->decodedBitmap());
        }
        const int32_t kinds[] = {UIF::CUIFVisualAspect::kFrameRaised, UIF::CUIFVisualAspect::kFrame3D,
                                 UIF::CUIFVisualAspect::kFrameRounded};
        for (int32_t i = 0; i < 48; ++i) {
            const std::string caption = "Button " + std::to_string(i + 1);
            auto* button =
                new UIF::CUIFActionButton(static_cast<int16_t>(i % 8 * 100), static_cast<int16_t>(i / 8 * 80), 100, 80,
                                          new UIF::CUIFSimpleTextPresentationModel(caption.c_str(), true), 0, 0);
            UIF::CUIFVisualAspect* aspect = button->visualAspect(0);
            aspect->frameKind() = kinds[i % 3];
            aspect->fillColor().setPacked(0xC8D0D8);
            aspect->frameColor().setPacked(0x303030);
            aspect->bitmap()->setProvider(background);
            aspect->icon()->setBitmap(icon, UIF::CUIFAlignment(1, 0, 0, 4, 1));
            aspect->caption()->color().setPacked(0x000000);
            UIF::CUIFClickable::clearClickOnPress(button);
            manager.add(button, false);
            buttons.push_back(button);
        }
    }
    ~Screen() {
        while (peg::PegThing* child = manager.firstChild()) peg::PegThing::destroy(child);
        background->release();
        icon->release();
        peg::setPresentationManager(nullptr);
        peg::setPegMessageQueue(nullptr);
        peg::setPegScreen(nullptr);
    }

    peg::L32Screen screen{kScreen};
    peg::PegMessageQueue queue;
    peg::PegPresentationManager manager{kScreen};
    UIF::CUIFStreamedBitmapProvider* background = nullptr;
    UIF::CUIFStreamedBitmapProvider* icon = nullptr;
    std::vector<UIF::CUIFActionButton*> buttons;
};

void BM_PlainMemcpy(benchmark::State& state) { bench::plainFrameCopy(state); }
BENCHMARK(BM_PlainMemcpy);

void BM_FullRedraw48Buttons(benchmark::State& state) {
    Screen s;
    s.screen.invalidate(kScreen);
    s.manager.draw();
    // The buttons are there, not the screen's black.
    if (s.screen.scanLines()[40][50] == 0 || s.screen.scanLines()[440][750] == 0) {
        state.SkipWithError("the buttons were not drawn");
        return;
    }
    state.SetLabel(peg::blitPathName(peg::blitPath()));
    bench::measureFrames(state, [&] {
        s.screen.invalidate(kScreen);
        s.manager.draw();
        benchmark::DoNotOptimize(s.screen.frameBuffer());
    });
}
BENCHMARK(BM_FullRedraw48Buttons);

// The frame's time of the 48 buttons with pictures of few colours drawn by the form forced: kept
// 32-bit; or kept indexed, against their 32-bit form drawn frame about in the same run.
double redrawFewColours(benchmark::State& state, bool rgb) {
    const Kept kept = rgb ? Kept::kRgb : Kept::kAsProvided;
    Screen s(Colours::kFew, kept);
    const peg::PegBitmap* picture = s.background->decodedBitmap();
    if (picture == nullptr || picture->bitsPerPixel != (rgb ? 32 : 8)) {
        state.SkipWithError(rgb ? "the pictures are not 32-bit" : "the pictures are not indexed");
        return 0;
    }
    auto frame = [&] {
        s.screen.invalidate(kScreen);
        s.manager.draw();
        benchmark::DoNotOptimize(s.screen.frameBuffer());
    };
    frame();
    if (rgb) return bench::measureFrames(state, frame);
    bench::BothForms forms({s.background->decodedBitmap(), s.icon->decodedBitmap()});
    forms.useRgb();
    frame();
    forms.useIndexed();
    return bench::measureFramesAgainst(
        state, "x_rgb",
        [&] {
            forms.useRgb();
            frame();
        },
        [&] {
            forms.useIndexed();
            frame();
        });
}

// BM_FullRedraw48ButtonsRgb/<form>, then BM_FullRedraw48ButtonsIndexed/<form> with "x_rgb".
[[maybe_unused]] const auto kForms = bench::registerRgbAndIndexedPerBlitPath(
    "BM_FullRedraw48ButtonsRgb", "BM_FullRedraw48ButtonsIndexed", redrawFewColours);

void BM_ButtonPressToRedraw(benchmark::State& state) {
    Screen s;
    s.screen.invalidate(kScreen);
    s.manager.draw();
    UIF::CUIFActionButton* button = s.buttons[20];
    peg::PegMessage down;
    down.type = peg::kMsgPointerDown;
    down.point = {button->realRect().left, button->realRect().top};
    down.point.x = static_cast<int16_t>(down.point.x + 30);
    down.point.y = static_cast<int16_t>(down.point.y + 30);
    down.target = button;
    peg::PegMessage up = down;
    up.type = peg::kMsgPointerUp;
    state.SetLabel(peg::blitPathName(peg::blitPath()));
    bench::measureFrames(state, [&] {
        button->message(down);  // draws the pressed look at once
        button->message(up);    // the released look waits for the flush
        UIF::CUIFWidget::flushInvalidArea();
        benchmark::DoNotOptimize(s.screen.frameBuffer());
    });
}
BENCHMARK(BM_ButtonPressToRedraw);

}  // namespace

BENCHMARK_MAIN();
