/*
 * Loads a font file into a linked chain of pages and frees such a chain. loadFontFile() checks the
 * magic bytes, skips the unread block and hands over to readPages(), which builds each page from
 * the byte stream and keeps it only if fits() accepts it. CountedReader tracks the bytes left, and
 * that count bounds both the loops and the buffer sizes taken from the file.
 */
#include "uicutil/loadfontfile.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsai/ireader.h"
#include "peg/pegfont.h"
#include "uicutil/uicutiltrace.h"

namespace UICUtil {

namespace {

constexpr uint8_t kMagic0 = 0x34;
constexpr uint8_t kMagic1 = 0x12;
constexpr uint32_t kSkipped = 144;
constexpr uint32_t kHeadSize = 26;

// Reads from the file and counts the bytes left down by what came.
class CountedReader {
public:
    explicit CountedReader(FSAI::IReader& reader) : reader_(reader) {
        // The size is found by seeking to the end. If that fails, left_ stays 0, no page is read
        // and the load returns null.
        if (reader_.seek(0, 2)) {
            const int32_t end = reader_.tell();
            left_ = end > 0 ? static_cast<uint32_t>(end) : 0;
        }
        reader_.seek(0, 0);
    }
    uint32_t read(void* buffer, uint32_t count) {
        const uint32_t got = count == 0 ? 0 : reader_.read(buffer, count);
        // Capped at left_ so that the unsigned count stops at 0 and cannot wrap around.
        left_ -= std::min(left_, got);
        return got;
    }
    uint32_t left() const { return left_; }
    bool good() { return reader_.isGood(); }

private:
    FSAI::IReader& reader_;
    uint32_t left_ = 0;
};

// Low byte first: 0x34, 0x12 gives 0x1234.
uint16_t word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

void deletePage(peg::PegFont* page) {
    delete[] page->offsets;
    delete[] page->data;
    delete page;
}

struct PageDeleter {
    void operator()(peg::PegFont* page) const { deletePage(page); }
};
using PagePtr = std::unique_ptr<peg::PegFont, PageDeleter>;

// The offsets rise from the first character's to the last's and stay within a scan line; the
// rows hold every scan line.
bool fits(const peg::PegFont& page, uint32_t entries) {
    // There is one offset per character plus a closing one: characters 32 to 126 need 126 - 32 + 2
    // = 96 entries. An entry count of 0 fails here, before any offset is read.
    if (page.last < page.first || entries != uint32_t{page.last} - page.first + 2u) return false;
    const uint32_t lineBits = uint32_t{page.bytesPerLine} * 8;
    for (uint32_t i = 0; i < entries; ++i) {
        if (page.offsets[i] > lineBits || (i > 0 && page.offsets[i] < page.offsets[i - 1])) return false;
    }
    // A page 16 lines high with 4 bytes per line needs at least 64 data bytes.
    return page.dataSize >= uint32_t{page.height} * page.bytesPerLine;
}

// Reads the pages while bytes remain; appends those that fit to the chain.
void readPages(CountedReader& in, peg::PegFont*& first) {
    peg::PegFont* last = nullptr;
    while (in.left() > 0 && in.good()) {
        uint8_t head[kHeadSize];
        if (in.read(head, kHeadSize) < kHeadSize) return;
        PagePtr page(new peg::PegFont);
        page->type = head[0];
        page->ascent = head[1];
        page->descent = head[2];
        page->height = head[3];
        page->bytesPerLine = word(head + 4);
        page->first = word(head + 6);
        page->last = word(head + 8);
        const uint32_t entries = word(head + 24);
        // The buffer never exceeds what the file still holds; a table cut short is caught by the
        // comparison below, which uses the full size.
        const uint32_t tableBytes = std::min(entries * 2, in.left());
        std::vector<uint8_t> table(tableBytes);
        if (in.read(table.data(), tableBytes) < entries * 2) return;
        auto* offsets = new uint16_t[entries == 0 ? 1 : entries];
        for (uint32_t i = 0; i < entries; ++i) offsets[i] = word(table.data() + 2 * i);
        // From here the page owns the table, so the early returns below free it through
        // PageDeleter.
        page->offsets = offsets;
        uint8_t length[4];
        if (in.read(length, 4) < 4) return;
        const uint32_t size =
            uint32_t{length[0]} | uint32_t{length[1]} << 8 | uint32_t{length[2]} << 16 | uint32_t{length[3]} << 24;
        if (size == 0) return;
        // The length field can claim up to 4 GiB, so the allocation is limited to the remaining
        // bytes. dataSize then records what was really read, and fits() judges the page by that.
        const uint32_t room = std::min(size, in.left());
        auto* data = new uint8_t[room == 0 ? 1 : room];
        page->data = data;
        page->dataSize = in.read(data, room);
        // Only this page is dropped; its bytes are already consumed, so reading goes on at the
        // next head.
        if (!fits(*page, entries)) continue;
        peg::PegFont* kept = page.release();
        if (last)
            last->next = kept;
        else
            first = kept;
        last = kept;
    }
}

}  // namespace

peg::PegFont* loadFontFile(const std::string& name) {
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (!files) return nullptr;
    peg::PegFont* first = nullptr;
    std::unique_ptr<FSAI::IReader> reader(files->openReader(false, name));
    if (reader && reader->isGood()) {
        CountedReader in(*reader);
        uint8_t magic[2] = {0, 0};
        in.read(&magic[0], 1);
        in.read(&magic[1], 1);
        if (magic[0] != kMagic0 || magic[1] != kMagic1) {
            trace(TCSI::TL_ERROR, "Fontfile does not contain valid magic number");
        } else {
            uint8_t skipped;
            for (uint32_t i = 0; i < kSkipped && in.left() > 0; ++i) in.read(&skipped, 1);
            readPages(in, first);
        }
    }
    reader.reset();
    if (!first) trace(TCSI::TL_ERROR, "Failed to load fontfile: " + name);
    return first;
}

void releaseFontFile(peg::PegFont* font) {
    while (font) {
        // The link is read before the page is deleted, as it is gone afterwards.
        auto* next = const_cast<peg::PegFont*>(font->next);
        deletePage(font);
        font = next;
    }
}

}  // namespace UICUtil
