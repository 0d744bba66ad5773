// fuzz-deps: uicutil fsawin32 ossi osswin32 peg
// The UI's font file reader (the ui_font_*.bin files) on arbitrary bytes: the
// bytes are a file of the working folder, read through the file-access facade
// as the screen reads its fonts; the pages kept then draw every character they
// hold, a "?" and a character none holds into a screen, and are measured.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "peg/l32screen.h"
#include "peg/pegconstants.h"
#include "peg/pegfont.h"
#include "peg/pegkit.h"
#include "peg/pegthing.h"
#include "uicutil/loadfontfile.h"
#include "workingfolder.h"

namespace {

constexpr const char* kFile = "ui_font_fuzz.bin";

struct Setup : fuzzsupport::FileAccess {
    Setup() : FileAccess("font"), screen(area), canvas(area) { peg::setPegScreen(&screen); }
    const peg::PegRectangle area = peg::PegRectangle::sized(0, 0, 400, 80);
    peg::L32Screen screen;
    peg::PegThing canvas;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    setup.folder.write(kFile, data, size);
    peg::PegFont* font = UICUtil::loadFontFile(kFile);
    if (font == nullptr) return 0;
    std::string text;
    for (const peg::PegFont* page = font; page != nullptr; page = page->next) {
        const uint32_t last = std::min<uint32_t>(page->last, page->first + 256u);
        for (uint32_t code = page->first; code <= last; ++code) text += "&#" + std::to_string(code) + ";";
    }
    text += "?&#65535;";
    setup.screen.invalidate(setup.area);
    setup.screen.beginDraw(&setup.canvas);
    setup.screen.drawText(&setup.canvas, {0, 0}, text.c_str(), {0x000000, 0, peg::kFillNone}, font, -1);
    setup.screen.endDraw();
    setup.screen.textWidth(text.c_str(), font);
    setup.screen.textHeight(text.c_str(), font);
    UICUtil::releaseFontFile(font);
    return 0;
}
