/*
 * Reads a GIF frame by frame through giflib's record calls but decodes the LZW data itself. open()
 * runs once and hands giflib readInput(), which serves the held bytes and pulls more when they run
 * short. nextFrame() walks the records up to the next image and adds one FrameRecord and one
 * bitmap together, so both have the same index. convert() depends on that pairing when it later
 * replaces palette indices with 32-bit colours.
 */
#include "peg/peggifconvert.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "peg/pegbitmappool.h"

namespace peg {

namespace {

std::array<PegColour, 256> paletteOf(const ColorMapObject* map) {
    // Starts zeroed at full size, so every 8-bit index finds an entry even when the map is short
    // or absent.
    std::array<PegColour, 256> palette{};
    if (!map || !map->Colors) return palette;
    const int count = std::min(map->ColorCount, 256);
    for (int i = 0; i < count; ++i)
        palette[static_cast<size_t>(i)] = rgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
    return palette;
}

std::string gifError(const char* what, int code) {
    const char* text = GifErrorString(code);
    return std::string("GIF: ") + what + (text ? std::string(": ") + text : std::string());
}

// The strings of an LZW stream's codes, each as the place it was written in the output.
struct LzwTable {
    // Codes are at most 12 bits wide, which gives 4096 of them.
    static constexpr uint32_t kCodes = 4096;
    std::array<uint32_t, kCodes> start;
    std::array<uint16_t, kCodes> length;
};

// Decodes a frame's LZW stream into its pixels in stream order. Each code's string is a run of
// pixels already written (its prefix's run and one pixel more), so a code is one copy from
// earlier output. Stops at the last pixel and ignores what follows; a string code right after a
// clear, an end before the last pixel or a stream that runs out fail with giflib's error code.
int decodeLzw(LzwTable& table, int minCodeSize, const uint8_t* in, size_t size, uint8_t* out, size_t count) {
    if (minCodeSize < 1 || minCodeSize > 8) return D_GIF_ERR_IMAGE_DEFECT;
    // With a minimum code size of 2, clear is 4, end is 5, the first string code is 6 and codes
    // start 3 bits wide.
    const uint32_t clear = 1u << minCodeSize;
    const uint32_t end = clear + 1;
    const uint32_t firstWidth = static_cast<uint32_t>(minCodeSize) + 1;
    uint32_t width = firstWidth;
    uint32_t next = clear + 2;
    bool afterClear = true;
    // Where the previous code's string was written, and its length.
    size_t previousAt = 0;
    uint32_t previousLength = 0;
    uint64_t bits = 0;
    uint32_t held = 0;
    size_t at = 0;
    size_t written = 0;
    while (written < count) {
        while (held < width) {
            if (at == size) return D_GIF_ERR_IMAGE_DEFECT;
            // Codes are packed from the low bit up, so each new byte goes above the bits still
            // held. At most 11 bits are held before a byte is added.
            bits |= uint64_t{in[at++]} << held;
            held += 8;
        }
        const auto code = static_cast<uint32_t>(bits & ((1u << width) - 1));
        bits >>= width;
        held -= width;
        if (code == clear) {
            // The table needs no wiping: a code at or above next is not looked up, so stale
            // entries stay out of reach.
            width = firstWidth;
            next = clear + 2;
            afterClear = true;
            continue;
        }
        if (code == end) return D_GIF_ERR_EOF_TOO_SOON;
        const size_t here = written;
        uint32_t length = 1;
        if (code < clear) {
            out[written++] = static_cast<uint8_t>(code);
        } else if (afterClear) {
            return D_GIF_ERR_IMAGE_DEFECT;
        } else if (code < next) {
            length = table.length[code];
            // Clipped to the room left, since a string may run past the last pixel. Source and
            // target do not overlap, because a stored string ends at or before the current write
            // position.
            const size_t n = std::min<size_t>(length, count - written);
            std::memcpy(out + written, out + table.start[code], n);
            written += n;
        } else {
            // The code being defined (or, as giflib takes it, one not yet defined): the
            // previous string and its own first pixel.
            length = previousLength + 1;
            // With minimum size 2, codes 4, 1, 6 show the case: 1 writes pixel 1, then 6 is still
            // undefined and writes 1, 1, giving 1, 1, 1 in all.
            const size_t n = std::min<size_t>(previousLength, count - written);
            std::memcpy(out + written, out + previousAt, n);
            written += n;
            if (written < count) out[written++] = out[previousAt];
        }
        // The first code after a clear has no predecessor and defines nothing. Once the table is
        // full, decoding goes on with the existing strings until a clear.
        if (!afterClear && next < LzwTable::kCodes) {
            // The previous string and this one's first pixel, which follows it in the output.
            table.start[next] = static_cast<uint32_t>(previousAt);
            table.length[next] = static_cast<uint16_t>(previousLength + 1);
            ++next;
            // The width grows as soon as next no longer fits it: when next becomes 8, the
            // following code is read with 4 bits instead of 3. It stays at 12 from then on.
            if (next == (1u << width) && width < 12) ++width;
        }
        afterClear = false;
        previousAt = here;
        previousLength = length;
    }
    return 0;
}

}  // namespace

PegGifConvert::~PegGifConvert() {
    // gif_ is null when nothing was opened or opening failed.
    if (gif_) DGifCloseFile(gif_, nullptr);
}

int PegGifConvert::readInput(GifFileType* gif, uint8_t* buffer, int count) {
    auto* self = static_cast<PegGifConvert*>(gif->UserData);
    if (count <= 0) return 0;
    const auto wanted = static_cast<size_t>(count);
    // Pulls until the request can be met or the source ends; a count smaller than asked then tells
    // giflib that the input is over.
    while (self->held().size() - self->position_ < wanted && self->pullMore()) {
    }
    const size_t n = std::min(wanted, self->held().size() - self->position_);
    if (n > 0) std::memcpy(buffer, self->held().data() + self->position_, n);
    self->position_ += n;
    return static_cast<int>(n);
}

bool PegGifConvert::open() {
    if (opened_) return gif_ != nullptr;
    // Set before the attempt, so a failed open is not repeated: later calls just return false.
    opened_ = true;
    int error = 0;
    gif_ = DGifOpen(this, &PegGifConvert::readInput, &error);
    if (!gif_) {
        fail(gifError("cannot read the header", error));
        return false;
    }
    if (gif_->SWidth <= 0 || gif_->SHeight <= 0 || gif_->SWidth > kMaxImageSide || gif_->SHeight > kMaxImageSide) {
        fail("GIF: bad or too large size");
        return false;
    }
    is89a_ = held().size() >= 6 && std::memcmp(held().data() + 3, "89a", 3) == 0;
    hasGlobalTable_ = gif_->SColorMap != nullptr;
    globalTable_ = paletteOf(gif_->SColorMap);
    return true;
}

int PegGifConvert::readPixels(uint8_t* pixels, int width, int height, bool interlaced) {
    // The frame's sub-blocks joined, then decoded in one pass.
    int minCodeSize = 0;
    GifByteType* block = nullptr;
    if (DGifGetCode(gif_, &minCodeSize, &block) == GIF_ERROR) return gif_->Error;
    stream_.clear();
    while (block) {
        // A sub-block starts with its own length byte, which is left out of the joined stream. A
        // null block marks the end.
        stream_.insert(stream_.end(), block + 1, block + 1 + block[0]);
        if (DGifGetCodeNext(gif_, &block) == GIF_ERROR) return gif_->Error;
    }
    // On the heap because it takes about 24 KB.
    const auto table = std::make_unique<LzwTable>();
    const size_t w = static_cast<size_t>(width);
    const size_t count = w * static_cast<size_t>(height);
    if (!interlaced) return decodeLzw(*table, minCodeSize, stream_.data(), stream_.size(), pixels, count);
    // Rows come in four passes: every 8th from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
    std::vector<uint8_t> rows(count);
    if (const int error = decodeLzw(*table, minCodeSize, stream_.data(), stream_.size(), rows.data(), count))
        return error;
    // For height 10 the stream holds rows 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
    static constexpr int kPassStart[] = {0, 4, 2, 1};
    static constexpr int kPassStep[] = {8, 8, 4, 2};
    const uint8_t* row = rows.data();
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kPassStart[pass]; y < height; y += kPassStep[pass], row += w)
            std::memcpy(pixels + static_cast<size_t>(y) * w, row, w);
    return 0;
}

PegGifConvert::Step PegGifConvert::nextFrame() {
    if (ended_) return Step::End;
    // Lives across the loop's turns so that a control extension reaches the image after it, and
    // starts afresh on each call so that it does not leak into later frames.
    Frame info;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif_, &type) == GIF_ERROR) {
            fail(gifError("cannot read a record", gif_->Error));
            return Step::Error;
        }
        if (type == TERMINATE_RECORD_TYPE) {
            ended_ = true;
            return Step::End;
        }
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* ext = nullptr;
            if (DGifGetExtension(gif_, &code, &ext) == GIF_ERROR) {
                fail(gifError("cannot read an extension", gif_->Error));
                return Step::Error;
            }
            if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4) {
                GraphicsControlBlock gcb;
                DGifExtensionToGCB(ext[0], ext + 1, &gcb);
                info.delay = static_cast<uint16_t>(gcb.DelayTime);
                // giflib reports a negative index when the frame has no transparent colour.
                info.hasTransparency = gcb.TransparentColor >= 0 ? 1 : 0;
                info.transparentIndex = static_cast<uint8_t>(gcb.TransparentColor >= 0 ? gcb.TransparentColor : 0);
            }
            // The remaining sub-blocks must be read through before giflib can find the next
            // record.
            while (ext) {
                if (DGifGetExtensionNext(gif_, &ext) == GIF_ERROR) {
                    fail(gifError("cannot read an extension", gif_->Error));
                    return Step::Error;
                }
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) continue;
        if (DGifGetImageDesc(gif_) == GIF_ERROR) {
            fail(gifError("cannot read a frame", gif_->Error));
            return Step::Error;
        }
        const GifImageDesc& desc = gif_->Image;
        if (desc.Width <= 0 || desc.Height <= 0 || desc.Width > kMaxImageSide || desc.Height > kMaxImageSide) {
            fail("GIF: bad or too large frame");
            return Step::Error;
        }
        PegBitmap* bitmap = newBitmap(desc.Width, desc.Height, 8);
        if (!bitmap) {
            fail("GIF: out of memory");
            return Step::Error;
        }
        if (const int error = readPixels(bitmap->pixels, desc.Width, desc.Height, desc.Interlace); error != 0) {
            // The bitmap belongs to this method until addImage(), so a failed decode has to delete
            // it here.
            deleteBitmap(bitmap);
            fail(gifError("cannot read the pixels", error));
            return Step::Error;
        }
        info.x = static_cast<int16_t>(desc.Left);
        info.y = static_cast<int16_t>(desc.Top);
        if (info.hasTransparency) {
            bitmap->flags |= kBitmapHasTransparentColour;
            bitmap->transparentColour = info.transparentIndex;
        }
        FrameRecord record;
        record.info = info;
        // The frame's own table takes precedence over the global one. It is copied because giflib
        // replaces the image's map when it reads the next descriptor.
        record.palette = desc.ColorMap ? paletteOf(desc.ColorMap) : globalTable_;
        frames_.push_back(record);
        addImage(bitmap);
        return Step::Frame;
    }
}

// Returns 0 only when opening or a frame fails. Stopping at the limit does not report the end, and
// a later call continues with the next frame. A false answer from report() also stops the loop,
// but still counts as success.
int32_t PegGifConvert::read(int32_t imageLimit) {
    if (!open()) return 0;
    for (int32_t n = 0; n < imageLimit; ++n) {
        const Step step = nextFrame();
        if (step == Step::Error) return 0;
        if (step == Step::End) {
            report(kConvertEnd);
            break;
        }
        if (!report(kConvertFrameDone)) break;
    }
    return 1;
}

bool PegGifConvert::readNextFrame() {
    if (!open()) return false;
    switch (nextFrame()) {
        case Step::Frame:
            report(kConvertFrameDone);
            return true;
        case Step::End:
            report(kConvertEnd);
            return false;
        case Step::Error:
            return false;
    }
    return false;
}

void PegGifConvert::convert() {
    for (int32_t i = 0; i < imageCount(); ++i) {
        FrameRecord& record = frames_[static_cast<size_t>(i)];
        PegBitmap* bitmap = imageAt(i);
        // Makes repeated calls harmless: frames already at 32 bits are passed over, and only those
        // added since, or left behind by a failed allocation, are converted.
        if (record.converted || bitmap->bitsPerPixel != 8) continue;
        const size_t count = static_cast<size_t>(bitmap->width) * bitmap->height;
        auto* pixels = static_cast<PegColour*>(allocateBitmapMemory(count * 4));
        if (!pixels) continue;
        for (size_t p = 0; p < count; ++p) {
            const uint8_t index = bitmap->pixels[p];
            // A top byte of 0xFF lets everything below show through, so drawing skips these
            // pixels; the palette's own colours have 0 there and are opaque.
            pixels[p] = record.info.hasTransparency && index == record.info.transparentIndex
                            ? 0xFF000000 | record.palette[index]
                            : record.palette[index];
        }
        // Freed only now, as the loop above still read the indices from it.
        freeBitmapMemory(bitmap->pixels);
        bitmap->pixels = reinterpret_cast<uint8_t*>(pixels);
        bitmap->bitsPerPixel = 32;
        // Transparency is now in the pixels themselves, and a palette index would mean nothing in
        // a 32-bit image.
        bitmap->flags &= static_cast<uint8_t>(~kBitmapHasTransparentColour);
        bitmap->transparentColour = 0;
        record.converted = true;
    }
}

}  // namespace peg
