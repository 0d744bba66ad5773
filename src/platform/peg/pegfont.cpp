/*
 * Turns text bytes into character codes and finds the glyph that draws each. A caller advances by
 * the byte count decodeCharacter() returns in used, and passes the code to findGlyph(), which
 * picks a page and has validGlyph() check the glyph's columns against the page's data.
 */
#include "peg/pegfont.h"

namespace peg {

namespace {

// Windows-1252 0x80-0x9F; the five codes the code page leaves out keep their byte.
constexpr uint16_t kWindows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr size_t kMaxReferenceDigits = 10;

bool validGlyph(const PegFont& page, uint32_t index, PegGlyph& glyph) {
    if (!page.offsets || !page.data || page.height == 0) return false;
    // The division needs the height test above. A page 13 lines high with 8 bytes per line must
    // have at least 104 bytes.
    if (page.dataSize / page.height < page.bytesPerLine) return false;
    const uint32_t begin = page.offsets[index];
    const uint32_t end = page.offsets[index + 1];
    if (end < begin || end > uint32_t{page.bytesPerLine} * 8) return false;
    glyph = {&page, begin, end - begin};
    return true;
}

}  // namespace

uint32_t decodeCharacter(const char* text, size_t length, size_t& used) {
    const auto byte = static_cast<uint8_t>(text[0]);
    used = 1;
    if (byte == '&' && length >= 4 && text[1] == '#') {
        uint64_t value = 0;
        size_t i = 2;
        // Up to eleven digits are taken, one more than allowed, so an overlong run is noticed
        // while the value still fits 64 bits. A malformed reference falls through and its
        // ampersand counts as a plain character.
        while (i < length && i - 2 < kMaxReferenceDigits + 1 && text[i] >= '0' && text[i] <= '9')
            value = value * 10 + static_cast<uint64_t>(text[i++] - '0');
        const size_t digits = i - 2;
        if (digits >= 1 && digits <= kMaxReferenceDigits && i < length && text[i] == ';') {
            used = i + 1;
            // The whole reference is consumed even when its value is too large: "&#70000;" uses 8
            // bytes.
            return value > 0xFFFF ? kNoCharacter : static_cast<uint32_t>(value);
        }
    }
    if (byte >= 0x80 && byte <= 0x9F) return kWindows1252[byte - 0x80];
    return byte;
}

const PegFont* findPage(const PegFont* font, uint32_t code) {
    for (const PegFont* page = font; page; page = page->next)
        if (code >= page->first && code <= page->last) return page;
    return nullptr;
}

bool findGlyph(const PegFont* font, uint32_t code, PegGlyph& glyph) {
    if (!font) return false;
    // A page that covers the code decides the result; "?" is tried only when no page does.
    if (const PegFont* page = findPage(font, code)) return validGlyph(*page, code - page->first, glyph);
    if (font->first <= '?' && font->last >= '?') return validGlyph(*font, '?' - font->first, glyph);
    return false;
}

}  // namespace peg
