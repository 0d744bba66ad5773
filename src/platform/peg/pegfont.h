#pragma once
// Fonts: a chain of pages, each a strip of 1-bit glyphs side by side, and the decoding of the
// 8-bit texts the kit draws (Windows-1252 with "&#N;" references).
#include <cstddef>
#include <cstdint>

namespace peg {

// One font page. Glyph c is the bit columns offsets[c - first] .. offsets[c - first + 1] - 1 of
// each of the height scan lines of bytesPerLine bytes; bits are read most significant first.
// The kit checks every glyph against bytesPerLine and dataSize before it reads one.
struct PegFont {
    uint8_t type = 0;
    uint8_t ascent = 0;
    uint8_t descent = 0;
    uint8_t height = 0;
    uint16_t bytesPerLine = 0;
    uint16_t first = 0;
    uint16_t last = 0;
    const uint16_t* offsets = nullptr;  // last - first + 2 entries
    const PegFont* next = nullptr;
    const uint8_t* data = nullptr;
    uint32_t dataSize = 0;  // bytes at data
};

// Codes that no page can hold: references beyond 16 bits.
constexpr uint32_t kNoCharacter = 0xFFFFFFFF;

// The character at text[0] of the length bytes left (length > 0); used receives the bytes it
// takes: one, or the whole of "&#", one to ten decimal digits and ";".
uint32_t decodeCharacter(const char* text, size_t length, size_t& used);

// The first page of the chain whose range holds the code, or none.
const PegFont* findPage(const PegFont* font, uint32_t code);

// The page and bit columns of the glyph that draws the code: the page holding it, else the first
// page's "?". False when neither holds a glyph the page's data can serve.
struct PegGlyph {
    const PegFont* page = nullptr;
    uint32_t column = 0;
    uint32_t width = 0;
};
bool findGlyph(const PegFont* font, uint32_t code, PegGlyph& glyph);

// The kit's built-in fonts (DejaVu Sans rendered at build time) and the program's compiled-in
// font of the codes 0 to 255 (ascent 13, descent 0, height 13).
const PegFont* kitFont13();
const PegFont* kitFont16();  // also the system font, the last fallback
const PegFont* programFont13();

}  // namespace peg
