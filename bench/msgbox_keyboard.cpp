// bench-deps: uickelto2 uicutil uif peg mmu ossi osswin32 framework tcsi pari msgi
// A full redraw of the message box's Latin keyboard card (the input field with 350 characters,
// 26 letter keys with their bitmaps and labels, the space, paging, backspace, confirm, cancel and
// close buttons and the four tabs) on the kit's 800 x 480 32-bit screen, one frame per iteration
// ("fps", from the thread's CPU time), against a plain memcpy of the frame buffer measured first
// in the same run ("x_memcpy" is the frame's time over the copy's). Every named picture is a
// plate of the size the picture list gives it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "pari/cparaminfo.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "peg/pegkit.h"
#include "support/benchthreads.h"
#include "support/framebench.h"
#include "support/headlesskit.h"
#include "uickelto2/cuiwinmsgbox.h"
#include "uicutil/cuimodeltext.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifwidget.h"
#include "uif/iuifbitmapstreamfactory.h"
#include "uif/uifbitmapencodings.h"

namespace {

// The pictures of the picture list as tagged streams of plates with a rim.
class Plates : public UIF::IUIFBitmapStreamFactory {
public:
    Plates() {
        std::ifstream list(TQX_SOURCE_DIR "/data/ui/pictures.csv");
        std::string line;
        while (std::getline(list, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::stringstream fields(line);
            std::string name, w, h, kind;
            std::getline(fields, name, ',');
            std::getline(fields, w, ',');
            std::getline(fields, h, ',');
            std::getline(fields, kind, ',');
            for (const char* suffix : {"", "NORMAL", "PRESSED", "DISABLED"})
                if (kind == "button" || *suffix == '\0') plate(name + suffix, std::stoi(w), std::stoi(h));
        }
        UIF::setBitmapStreamFactory(this);
    }
    ~Plates() override { UIF::setBitmapStreamFactory(nullptr); }

    UIF::CUIFValueModel* languagesModel() override { return nullptr; }
    UIF::CUIFValueModel* themesModel() override { return nullptr; }
    UIF::CUIFValueModel* texturesModel() override { return nullptr; }
    UIF::CUIFStreamedBitmapProvider::IStreamReader* openStream(const char*) override { return nullptr; }
    bool exists(const char* name) override { return streams_.count(name) != 0; }
    void selectLanguage(const char*) override {}
    const uint8_t* openBitmap(const char* name, size_t& length) override {
        auto it = streams_.find(name);
        if (it == streams_.end()) return nullptr;
        length = it->second.size();
        return it->second.data();
    }

private:
    void plate(const std::string& name, int32_t w, int32_t h) {
        uint32_t hash = 2166136261u;
        for (char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
        const peg::PegColour colour = peg::rgb(64 + hash % 160, 64 + (hash >> 8) % 160, 64 + (hash >> 16) % 160);
        std::vector<peg::PegColour> pixels(static_cast<size_t>(w) * h);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                pixels[static_cast<size_t>(y) * w + x] = x < 2 || y < 2 || x >= w - 2 || y >= h - 2 ? 0x303030 : colour;
        peg::PegBitmap record;
        record.width = static_cast<uint16_t>(w);
        record.height = static_cast<uint16_t>(h);
        record.pixels = reinterpret_cast<uint8_t*>(pixels.data());
        size_t length = 0;
        uint8_t* stream = UIF::bitmapToPegStream(&record, length);
        streams_[name].assign(stream, stream + length);
        delete[] stream;
    }

    std::map<std::string, std::vector<uint8_t>> streams_;
};

uint16_t firstTextParameter() {
    for (uint16_t id = 0; id < PARI::CParamInfo::PARAM_ID_LIMIT; ++id)
        if (PARI::CParamInfo::exists(id) && PARI::CParamInfo::getType(id) == PARI::CVariant::TYPE_STRING) return id;
    return 0;
}

void BM_PlainMemcpy(benchmark::State& state) { bench::plainFrameCopy(state); }
BENCHMARK(BM_PlainMemcpy);

void BM_FullRedrawLatinKeyboard(benchmark::State& state) {
    bench::startFramework();
    bench::WorkingThread ui("UI", 21);
    Plates plates;
    bench::HeadlessKit kit;

    // The box belongs to a working thread: made and taken down there.
    UICKelto2::CUIWinMsgBox* box = nullptr;
    UIF::CUIFWidget* root = nullptr;
    ui.run([&] {
        UICUtil::IUIWinMsgBox::ParameterPtr text(new PARI::CParameter(firstTextParameter()));
        text->setTempValue(new PARI::CVariant(std::string(340, 'W')));
        box = new UICKelto2::CUIWinMsgBox(5, nullptr, text);
        root = box->createRootWidget();
        box->textModel()->addText("&#8364;&#1046;");  // 350 characters, two of them references
    });
    kit.manager.add(root, false);
    kit.redraw();  // the bitmaps are decoded on the first draw
    if (std::string(box->textModel()->text()).size() != 350 || kit.screen.scanLines()[140][100] == 0) {
        state.SkipWithError("the keyboard was not drawn");
    } else {
        bench::measureFrames(state, [&] {
            kit.redraw();
            benchmark::DoNotOptimize(kit.screen.frameBuffer());
        });
    }
    kit.manager.remove(root, false);
    peg::PegThing::destroy(root);
    ui.run([&] { delete box; });
    UIF::freeAllStreamedBitmaps();
}
BENCHMARK(BM_FullRedrawLatinKeyboard);

}  // namespace

BENCHMARK_MAIN();
