// bench-deps: uif peg mmu ossi osswin32 framework tcsi
// A help page of 20 KB (text, a table, five images) loaded and laid out in a 650 x 400 HTML
// panel and drawn in full, one frame per iteration ("fps", from the thread's CPU time), against
// a plain memcpy of the 800 x 480 frame buffer measured first in the same run ("x_memcpy" is
// the frame's time over the copy's). Also one page scroll of a 12-item list and one glide step
// of a card deck whose 12 children glide, each with its redraw.
#include <benchmark/benchmark.h>

#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "ossi/iosservicemgr.h"
#include "osswin32/cosservicemgr.h"
#include "peg/l32screen.h"
#include "peg/pegkit.h"
#include "peg/pegmessagequeue.h"
#include "peg/pegpresentationmanager.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifhtmlpanel.h"
#include "uif/cuiflist.h"
#include "uif/cuifpanel.h"
#include "uif/cuifvisuallook.h"
#include "uif/iuifbitmapstreamfactory.h"
#include "uif/uifbitmapencodings.h"
#include "support/framebench.h"

namespace {

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 480;
const peg::PegRectangle kScreen = peg::PegRectangle::sized(0, 0, kWidth, kHeight);

// The help page: headings, paragraphs of text with entities and links, a table of 8 rows and
// five images of 60 x 40.
std::string helpPage() {
    // The fixed part comes first, then filler paragraphs up to the wanted size. The result is the
    // same on each call.
    std::string page = "<html><body><p><b>Threading the machine</b></p>";
    const std::string sentence =
        "Raise the presser foot and turn the handwheel towards you until the needle is at its highest "
        "position &amp; the take-up lever is up. ";
    // Each round adds six sentences, a link (w0210 to w0214) and an image. The file name inside
    // the src, such as step0, is what the keys in Pages carry after "language::", so the two must
    // be changed together.
    for (int32_t image = 0; image < 5; ++image) {
        page += "<p>";
        for (int32_t i = 0; i < 6; ++i) page += sentence;
        page += "<a href=\"w02" + std::to_string(10 + image) + "\">More about step " + std::to_string(image + 1) +
                "</a></p><img src=\"pics/step" + std::to_string(image) + ".png\"><br>";
    }
    page += "<table width=600 bgcolor=silver>";
    for (int32_t row = 0; row < 8; ++row)
        page += "<tr><td width=50%>Setting " + std::to_string(row) + "</td><td>Value &deg; " + std::to_string(row * 7) +
                "</td></tr>";
    page += "</table>";
    while (page.size() < 20 * 1024) page += "<p>" + sentence + sentence + "</p>";
    // The filler stops with the paragraph that reaches 20,480 bytes, so the page exceeds that by
    // less than one paragraph plus these closing tags.
    return page + "</body></html>";
}

// Encodes a w x h picture of one colour as a "peg" stream, the form that Pages::openBitmap hands
// out.
std::vector<uint8_t> pegStream(int32_t w, int32_t h, peg::PegColour colour) {
    std::vector<peg::PegColour> pixels(static_cast<size_t>(w) * h, colour);
    peg::PegBitmap record;
    record.width = static_cast<uint16_t>(w);
    record.height = static_cast<uint16_t>(h);
    // The record merely points into the vector, so pixels must stay alive and unresized until the
    // stream has been made.
    record.pixels = reinterpret_cast<uint8_t*>(pixels.data());
    size_t length = 0;
    uint8_t* stream = UIF::bitmapToPegStream(&record, length);
    std::vector<uint8_t> out(stream, stream + length);
    // The stream comes as a new[] array that the caller owns; its bytes were copied to out just
    // before.
    delete[] stream;
    return out;
}

// The source of the help page and its images, installed as the global factory while it lives. The
// text and pictures are made first and the factory registered last, so it is complete by the time
// it can be asked for anything.
class Pages : public UIF::IUIFBitmapStreamFactory {
public:
    Pages() {
        page = helpPage();
        // The colours rise from 0x204080 to 0x6080C0, so each image differs and no byte carries
        // over into the next.
        for (int32_t i = 0; i < 5; ++i)
            pictures["language::step" + std::to_string(i)] = pegStream(60, 40, 0x204080u + 0x101010u * i);
        UIF::setBitmapStreamFactory(this);
    }
    ~Pages() override { UIF::setBitmapStreamFactory(nullptr); }
    UIF::CUIFValueModel* languagesModel() override { return nullptr; }
    UIF::CUIFValueModel* themesModel() override { return nullptr; }
    UIF::CUIFValueModel* texturesModel() override { return nullptr; }
    // Any name yields the same text, so opening w0209 or w0210 costs the same work. The pointer is
    // into the page member and holds while that is alive and unchanged.
    const char* openPage(const char*) override { return page.c_str(); }
    // For an unknown name the result is null and length is left as it was. The bytes remain the
    // property of the map.
    const uint8_t* openBitmap(const char* name, size_t& length) override {
        auto it = pictures.find(name);
        if (it == pictures.end()) return nullptr;
        length = it->second.size();
        return it->second.data();
    }
    UIF::CUIFStreamedBitmapProvider::IStreamReader* openStream(const char*) override { return nullptr; }
    bool exists(const char* name) override { return pictures.count(name) != 0; }
    void selectLanguage(const char*) override {}

    std::string page;
    std::map<std::string, std::vector<uint8_t>> pictures;
};

// The drawing environment of one benchmark: its constructor makes the screen, queue and manager
// the current ones, and its destructor takes them back. The three are global settings, so one
// Screen at a time.
struct Screen {
    Screen() {
        // A static local is initialised once per process, so later Screens reuse the first service
        // manager. The comma expression is there to give the static a value.
        static const bool installed = (OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR), true);
        (void)installed;
        peg::setPegScreen(&screen);
        peg::setPegMessageQueue(&queue);
        peg::setPresentationManager(&manager);
    }
    // The widgets are destroyed first, while the manager, queue and screen are still installed.
    // The loop ends because destroying a child takes it out of the manager. The settings are then
    // cleared in the reverse of the order they were made.
    ~Screen() {
        while (peg::PegThing* child = manager.firstChild()) peg::PegThing::destroy(child);
        peg::setPresentationManager(nullptr);
        peg::setPegMessageQueue(nullptr);
        peg::setPegScreen(nullptr);
    }
    // Marking the whole screen invalid comes first; the draw would otherwise have no reason to
    // repaint widgets that haven't changed.
    void drawAll() {
        screen.invalidate(kScreen);
        manager.draw();
    }

    peg::L32Screen screen{kScreen};
    peg::PegMessageQueue queue;
    peg::PegPresentationManager manager{kScreen};
};

void BM_PlainMemcpy(benchmark::State& state) { bench::plainFrameCopy(state); }
BENCHMARK(BM_PlainMemcpy);

// The help window's page: an HTML panel of 650 x 400 inside a panel of the same size.
struct HelpWindow {
    // Centres the window: (800 - 650) / 2 = 75 and (480 - 400) / 2 = 40. The panels hang below the
    // manager and go with it in ~Screen, so html is a borrowed pointer.
    explicit HelpWindow(Screen& s) {
        auto* outer = new UIF::CUIFPanel(75, 40, 650, 400, 0, 0);
        outer->visualAspect(0)->fillColor().setPacked(0xFFFFFF);
        html = new UIF::CUIFHTMLPanel(0, 0, 650, 400, 0, 0);
        outer->add(html, false);
        s.manager.add(outer, false);
    }
    UIF::CUIFHTMLPanel* html;
};

void BM_HtmlPageLayoutAndDraw(benchmark::State& state) {
    Screen s;
    Pages pages;
    HelpWindow window(s);
    int32_t n = 0;
    window.html->openPage("w0209", true);
    // The panel starts 400 high and grows with the page laid out in it. A height still at 400
    // would mean that the frames measure an empty panel.
    if (!window.html->root() || window.html->height() <= 400) {
        state.SkipWithError("the page was not loaded");
        return;
    }
    state.counters["page_bytes"] = static_cast<double>(pages.page.size());
    bench::measureFrames(state, [&] {
        // w0209 is open before the first frame and n starts at 0, so the frames open w0210, w0209,
        // w0210 and so on, and none asks for the page already shown.
        window.html->openPage((n++ % 2) ? "w0209" : "w0210", true);  // parsed and laid out anew
        s.drawAll();
        benchmark::DoNotOptimize(s.screen.frameBuffer());
    });
}
BENCHMARK(BM_HtmlPageLayoutAndDraw);

void BM_HtmlPageFullDraw(benchmark::State& state) {
    Screen s;
    Pages pages;
    HelpWindow window(s);
    window.html->openPage("w0209", true);
    // Work done once at the first draw, such as fetching the images, is over before the frames are
    // measured.
    s.drawAll();
    bench::measureFrames(state, [&] {
        s.drawAll();
        benchmark::DoNotOptimize(s.screen.frameBuffer());
    });
}
BENCHMARK(BM_HtmlPageFullDraw);

void BM_ListPageScroll12Items(benchmark::State& state) {
    Screen s;
    auto* values = new UIF::CUIFDefaultValueModel;
    // Counted from 0, a maximum of 119 makes 120 values, or ten pages at 12 items per step.
    values->setMaximum(119);
    auto* list = new UIF::CUIFList(0, 0, 800, 480, values, 0, 0);
    for (int32_t i = 0; i < 12; ++i) {
        // Four columns 200 apart and three rows 150 apart. Item 7 lands at (600, 150), and the
        // last one ends at (790, 440), inside the list.
        auto* item = new UIF::CUIFActionButton(static_cast<int16_t>(i % 4 * 200), static_cast<int16_t>(i / 4 * 150),
                                               190, 140, 0, 0);
        item->visualAspect(0)->fillColor().setPacked(0xC8D0D8);
        item->visualAspect(0)->frameColor().setPacked(0x303030);
        item->visualAspect(0)->frameKind() = UIF::CUIFVisualAspect::kFrame3D;
        item->visualAspect(2)->fillColor().setPacked(0x2299FF);
        list->addItem(item);
    }
    list->setItemsPerStep(12);
    s.manager.add(list, false);
    s.drawAll();
    // Declared outside the frame so that the direction lasts from one page turn to the next.
    bool forward = true;
    bench::measureFrames(state, [&] {
        bench::turnPage(list, forward);
        // The page turn leaves its changes in the pending area; the flush draws them, which makes
        // the redraw part of the frame.
        UIF::CUIFWidget::flushInvalidArea();
        benchmark::DoNotOptimize(s.screen.frameBuffer());
    });
}
BENCHMARK(BM_ListPageScroll12Items);

void BM_CardDeckGlideStep(benchmark::State& state) {
    Screen s;
    auto* deck = new UIF::CUIFCardDeck(0, 0, 800, 480, 0, 0);
    for (int32_t c = 0; c < 2; ++c) {
        auto* card = new UIF::CUIFPanel(0, 0, 800, 480, 0, 0);
        card->visualAspect(0)->fillColor().setPacked(0xE0E0E0);
        for (int32_t i = 0; i < 12; ++i) {
            // A child has the same number, i + 1, on both cards but another place: the first is at
            // (0, 20) on one card and (700, 380) on the other. That gives each of the 12 a
            // counterpart to glide to or from.
            auto* child =
                new UIF::CUIFPanel(static_cast<int16_t>(c == 0 ? i * 60 : 700 - i * 55),
                                   static_cast<int16_t>(c == 0 ? 20 : 380), 50, 50, static_cast<uint16_t>(i + 1), 0);
            child->visualAspect(0)->fillColor().setPacked(0x2060A0);
            card->add(child, false);
        }
        deck->addCard(card);
    }
    deck->setAutoStep(20);
    s.manager.add(deck, false);
    s.drawAll();
    // A reference to the card's own list, so the frames step the movers the deck itself holds.
    const auto& movers = deck->currentCard()->movers();
    // With fewer movers the benchmark would still run, but report a step that is too cheap.
    if (movers.size() != 12) {
        state.SkipWithError("the children do not glide");
        return;
    }
    bench::measureFrames(state, [&] {
        // The 12 children move first and one flush follows, so a frame is one complete glide step
        // and its redraw.
        for (UIF::CUIFCardDeck::CMover* mover : movers) mover->step();
        UIF::CUIFWidget::flushInvalidArea();
        benchmark::DoNotOptimize(s.screen.frameBuffer());
    });
}
BENCHMARK(BM_CardDeckGlideStep);

}  // namespace

BENCHMARK_MAIN();
