#pragma once
// Font files as the UI reads them, written byte by byte for tests (header only).
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// One font page: two scan lines of one byte holding "A" (3 columns) and "B" (4) by default.
struct FontPage {
    uint8_t height = 2;
    uint16_t bytesPerLine = 1;
    uint16_t first = 'A';
    uint16_t last = 'B';
    std::vector<uint16_t> offsets{0, 3, 7};
    std::vector<uint8_t> data{0xAA, 0x55};
    int64_t length = -1;  // the stored data length; the data's own when negative
};

inline void putFontWord(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8 & 0xFF);
}

inline std::string fontPageBytes(const FontPage& p) {
    std::string out;
    out += static_cast<char>(1);  // type
    out += static_cast<char>(p.height - 1);
    out += static_cast<char>(1);
    out += static_cast<char>(p.height);
    putFontWord(out, p.bytesPerLine);
    putFontWord(out, p.first);
    putFontWord(out, p.last);
    out += std::string(14, 'x');
    putFontWord(out, static_cast<uint32_t>(p.offsets.size()));
    for (uint16_t o : p.offsets) putFontWord(out, o);
    const auto length = static_cast<uint32_t>(p.length < 0 ? p.data.size() : p.length);
    putFontWord(out, length & 0xFFFF);
    putFontWord(out, length >> 16);
    out.append(p.data.begin(), p.data.end());
    return out;
}

// The magic bytes, the 144 bytes not read and the pages.
inline std::string fontFileBytes(const std::vector<FontPage>& pages) {
    std::string out = "\x34\x12" + std::string(144, '\0');
    for (const FontPage& p : pages) out += fontPageBytes(p);
    return out;
}

}  // namespace testsupport
