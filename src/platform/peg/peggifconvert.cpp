#include "peg/peggifconvert.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "peg/pegbitmappool.h"

namespace peg {

namespace {

std::array<PegColour, 256> paletteOf(const ColorMapObject* map) {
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

}  // namespace

PegGifConvert::~PegGifConvert() {
    if (gif_) DGifCloseFile(gif_, nullptr);
}

int PegGifConvert::readInput(GifFileType* gif, uint8_t* buffer, int count) {
    auto* self = static_cast<PegGifConvert*>(gif->UserData);
    if (count <= 0) return 0;
    const auto wanted = static_cast<size_t>(count);
    while (self->held().size() - self->position_ < wanted && self->pullMore()) {
    }
    const size_t n = std::min(wanted, self->held().size() - self->position_);
    if (n > 0) std::memcpy(buffer, self->held().data() + self->position_, n);
    self->position_ += n;
    return static_cast<int>(n);
}

bool PegGifConvert::open() {
    if (opened_) return gif_ != nullptr;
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

PegGifConvert::Step PegGifConvert::nextFrame() {
    if (ended_) return Step::End;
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
                info.hasTransparency = gcb.TransparentColor >= 0 ? 1 : 0;
                info.transparentIndex = static_cast<uint8_t>(gcb.TransparentColor >= 0 ? gcb.TransparentColor : 0);
            }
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
        static constexpr int kPassStart[] = {0, 4, 2, 1};
        static constexpr int kPassStep[] = {8, 8, 4, 2};
        const int passes = desc.Interlace ? 4 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            const int start = desc.Interlace ? kPassStart[pass] : 0;
            const int step = desc.Interlace ? kPassStep[pass] : 1;
            for (int y = start; y < desc.Height; y += step) {
                if (DGifGetLine(gif_, bitmap->pixels + static_cast<size_t>(y) * desc.Width, desc.Width) == GIF_ERROR) {
                    deleteBitmap(bitmap);
                    fail(gifError("cannot read the pixels", gif_->Error));
                    return Step::Error;
                }
            }
        }
        info.x = static_cast<int16_t>(desc.Left);
        info.y = static_cast<int16_t>(desc.Top);
        if (info.hasTransparency) {
            bitmap->flags |= kBitmapHasTransparentColour;
            bitmap->transparentColour = info.transparentIndex;
        }
        FrameRecord record;
        record.info = info;
        record.palette = desc.ColorMap ? paletteOf(desc.ColorMap) : globalTable_;
        frames_.push_back(record);
        addImage(bitmap);
        return Step::Frame;
    }
}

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
        if (record.converted || bitmap->bitsPerPixel != 8) continue;
        const size_t count = static_cast<size_t>(bitmap->width) * bitmap->height;
        auto* pixels = static_cast<PegColour*>(allocateBitmapMemory(count * 4));
        if (!pixels) continue;
        for (size_t p = 0; p < count; ++p) {
            const uint8_t index = bitmap->pixels[p];
            pixels[p] = record.info.hasTransparency && index == record.info.transparentIndex
                            ? 0xFF000000 | record.palette[index]
                            : record.palette[index];
        }
        freeBitmapMemory(bitmap->pixels);
        bitmap->pixels = reinterpret_cast<uint8_t*>(pixels);
        bitmap->bitsPerPixel = 32;
        bitmap->flags &= static_cast<uint8_t>(~kBitmapHasTransparentColour);
        bitmap->transparentColour = 0;
        record.converted = true;
    }
}

}  // namespace peg
