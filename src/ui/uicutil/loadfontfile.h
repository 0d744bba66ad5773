#pragma once
// The UI's font files: the magic bytes 0x34 0x12, 144 bytes not read, then font pages (a 26-byte
// head, an offset table, a 32-bit data length and the glyph rows), little-endian.
#include <string>

namespace peg {
struct PegFont;
}

namespace UICUtil {

// The first page of the file, chained to the others in file order, or null when no page could
// be read. Pages whose offsets or sizes do not fit their glyph rows are dropped. The pages live
// as long as the program (releaseFontFile frees a chain nothing draws with any more).
peg::PegFont* loadFontFile(const std::string& name);
void releaseFontFile(peg::PegFont* font);

}  // namespace UICUtil
