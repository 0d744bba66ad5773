/*
 * Reads the font files on the first request and answers every number with a font, falling back
 * when a file is missing. The loaded fonts end in one shared chain of Japanese pages, so loading
 * links that chain once and unloading cuts it off before the fonts are released.
 */
#include "uickelto2/cng2fonts.h"

#include "peg/pegfont.h"
#include "uicutil/loadfontfile.h"

namespace UICKelto2 {

namespace {

struct LoadedFont {
    const char* file;
    peg::PegFont* font = nullptr;
    bool loaded = false;
};

enum { kSmall, kMedium, kDefault, kBold, kFontFiles };

LoadedFont fonts[kFontFiles] = {
    {"ui_font_small.bin"}, {"ui_font_medium.bin"}, {"ui_font_default.bin"}, {"ui_font_bold.bin"}};
LoadedFont japanese{"ui_font_default_japanese.bin"};

peg::PegFont* lastPage(peg::PegFont* font) {
    while (font->next) font = const_cast<peg::PegFont*>(font->next);
    return font;
}

void loadFonts() {
    for (LoadedFont& f : fonts) {
        if (f.loaded) continue;
        // Set before the read, so a file that fails is not tried again until unloadFonts() clears
        // the flag.
        f.loaded = true;
        f.font = UICUtil::loadFontFile(f.file);
    }
    // Chaining a second time would link the last Japanese page back to the first, and lastPage()
    // would never end.
    if (japanese.loaded) return;
    japanese.loaded = true;
    japanese.font = UICUtil::loadFontFile(japanese.file);
    if (!japanese.font) return;
    for (LoadedFont& f : fonts)
        if (f.font) lastPage(f.font)->next = japanese.font;
}

}  // namespace

const peg::PegFont* CNG2Fonts::font(int32_t number) {
    loadFonts();
    if (number == 0) return peg::programFont13();
    const peg::PegFont* chosen = nullptr;
    switch (number) {
        case 1:
            chosen = fonts[kSmall].font;
            break;
        case 2:
            chosen = fonts[kMedium].font;
            break;
        case 4:
        case 5:
        case 6:
            chosen = fonts[kBold].font;
            break;
        default:
            chosen = fonts[kDefault].font;
            break;
    }
    if (!chosen) chosen = fonts[kSmall].font;
    return chosen ? chosen : peg::kitFont16();
}

void CNG2Fonts::unloadFonts() {
    for (LoadedFont& f : fonts) {
        // Walks to the font's own last page and cuts there; the Japanese pages are shared and are
        // released once, after the loop.
        if (f.font && japanese.font) {
            peg::PegFont* page = f.font;
            while (page->next && page->next != japanese.font) page = const_cast<peg::PegFont*>(page->next);
            page->next = nullptr;
        }
        UICUtil::releaseFontFile(f.font);
        f = LoadedFont{f.file};
    }
    UICUtil::releaseFontFile(japanese.font);
    japanese = LoadedFont{japanese.file};
}

}  // namespace UICKelto2
