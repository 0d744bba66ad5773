#include "uif/cuifstreamedbitmapprovider.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "peg/imageconverter.h"
#include "peg/pegbitmappool.h"
#include "peg/pegbmpconvert.h"
#include "peg/peggifconvert.h"
#include "peg/pegkit.h"
#include "peg/pegmessagewindow.h"
#include "peg/pegpngconvert.h"
#include "peg/pegpresentationmanager.h"
#include "uif/cuifanimatedgifprovider.h"
#include "uif/cuifcolor.h"
#include "uif/iuifbitmapcb.h"
#include "uif/uifbitmapencodings.h"
#include "uif/uiftrace.h"

namespace UIF {

namespace {

std::vector<std::string>& pendingErrors() {
    static std::vector<std::string> errors;
    return errors;
}

std::unique_ptr<peg::ImageConverter> converterFor(const char* type) {
    if (std::strncmp(type, "png", 3) == 0) return std::make_unique<peg::PegPngConvert>();
    if (std::strncmp(type, "gif", 3) == 0) return std::make_unique<peg::PegGifConvert>();
    if (std::strncmp(type, "bmp", 3) == 0) return std::make_unique<peg::PegBmpConvert>();
    return nullptr;
}

// Answers to the statuses that are not a request for input.
bool onStatus(peg::ImageConverter& converter, uint32_t status) {
    if (status & peg::kConvertEnd) return false;
    if (status & peg::kConvertError) {
        CUIFStreamedBitmapProvider::reportDecodeError(converter.errorText());
        return false;
    }
    return true;
}

}  // namespace

CUIFStreamedBitmapProvider::~CUIFStreamedBitmapProvider() { CUIFStreamedBitmapProvider::freeBitmap(); }

peg::PegBitmap* CUIFStreamedBitmapProvider::decodedBitmap() const {
    if (gif_) return gif_->pegBitmap();
    return bitmap_;
}

bool CUIFStreamedBitmapProvider::isAnimated() { return gif_ && gif_->isAnimated(); }

void CUIFStreamedBitmapProvider::draw(peg::PegThing* thing, const CUIFAlignment& alignment, int32_t style,
                                      const peg::PegRectangle& area, peg::PegRectangle* remaining) {
    if (gif_ && pegBitmap()) {
        gif_->draw(thing, alignment, style, area, remaining);
        return;
    }
    IUIFBitmapProvider::draw(thing, alignment, style, area, remaining);
}

bool CUIFStreamedBitmapProvider::coversOpaque(const CUIFAlignment& alignment, int32_t style,
                                              const peg::PegRectangle& area, const peg::PegRectangle& rect) {
    if (gif_ || style != kStylePlain) return false;
    const peg::PegBitmap* bitmap = pegBitmap();
    return bitmap && bitmap->drawsOpaque() &&
           alignment.place(area, bitmap->width, bitmap->height, nullptr).contains(rect);
}

peg::PegBitmap* CUIFStreamedBitmapProvider::pegBitmap() {
    if (gif_) return gif_->pegBitmap();
    if (!bitmap_ && !failed_ && stream_ && length_ != 0) initFromStream(stream_, length_);
    return bitmap_;
}

void CUIFStreamedBitmapProvider::startAnimation(IUIFBitmapCB* callback) {
    if (gif_) gif_->startAnimation(callback);
}

void CUIFStreamedBitmapProvider::toggleAnimation(IUIFBitmapCB* callback) {
    if (gif_) gif_->toggleAnimation(callback);
}

bool CUIFStreamedBitmapProvider::pointerDragged(IUIFBitmapCB* callback, bool held, int32_t dx) {
    return gif_ && gif_->pointerDragged(callback, held, dx);
}

void CUIFStreamedBitmapProvider::freeBitmap() {
    unregisterBitmapProvider(this);
    deleteBitmap();
    if (gif_) {
        CUIFAnimatedGifProvider* gif = gif_;
        gif_ = nullptr;
        delete gif;
    }
    failed_ = false;
}

bool CUIFStreamedBitmapProvider::deleteBitmap() {
    failed_ = false;
    if (!bitmap_) return false;
    peg::deleteBitmap(bitmap_);
    bitmap_ = nullptr;
    return true;
}

void CUIFStreamedBitmapProvider::setStream(const uint8_t* bytes, size_t length) {
    freeBitmap();
    stream_ = bytes;
    length_ = length;
}

void CUIFStreamedBitmapProvider::applyTransparency(peg::PegBitmap* bitmap) const {
    if (transparentInUse_) {
        peg::setTransparentColour(bitmap, transparent_);
    } else {
        bitmap->flags &= static_cast<uint8_t>(~peg::kBitmapHasTransparentColour);
    }
}

bool CUIFStreamedBitmapProvider::initFromStream(const uint8_t* bytes, size_t length) {
    freeBitmap();
    if (!bytes || length < 4) {
        failed_ = true;
        return false;
    }
    bool success = false;
    if (std::memcmp(bytes, "peg", 3) == 0) {
        bitmap_ = readPegStream(bytes + 3, length - 3);
        success = bitmap_ != nullptr;
    } else if (auto converter = converterFor(reinterpret_cast<const char*>(bytes))) {
        const uint8_t* position = bytes + 3;
        const uint8_t* end = bytes + length;
        converter->setOutputMode(peg::kColourMode32);
        converter->setCompactForm(!hasLargestSize());
        converter->setDataCallback([&position, end](peg::ImageConverter& c, uint32_t status) {
            if (status & peg::kConvertMoreInput) {
                if (position >= end) return false;
                const auto count =
                    static_cast<int32_t>(std::min<ptrdiff_t>(end - position, peg::ImageConverter::kMaxInput));
                position += c.input(position, count);
                return true;
            }
            return onStatus(c, status);
        });
        success = converter->read(100) == 1;
        converter->convert();
        bitmap_ = converter->image(0);
        if (bitmap_) applyTransparency(bitmap_);
    } else {
        failed_ = true;
        return false;
    }
    if (!bitmap_) {
        trace(TCSI::TL_WARNING, TCSI::TC_PROCESSING,
              "UIF::CUIFStreamedBitmapProvider::initFromStream(...)    invalid bitmap!!!");
        success = false;
    }
    failed_ = !success && !bitmap_;
    fitIntoLargestSize();
    peg::compactBitmap(bitmap_);
    return success;
}

bool CUIFStreamedBitmapProvider::initFromReader(IStreamReader* reader) {
    freeBitmap();
    if (!reader) return false;
    const std::string type = reader->type() ? reader->type() : "";
    if (type == "gif") {
        gif_ = new CUIFAnimatedGifProvider(this);
        const bool loaded = gif_->loadFromReader(reader);
        if (!loaded) failed_ = true;
        return loaded;
    }
    std::unique_ptr<IStreamReader> owned(reader);
    std::unique_ptr<peg::ImageConverter> converter;
    if (type == "png" || type == "bmp") converter = converterFor(type.c_str());
    if (!converter) {
        failed_ = true;
        return false;
    }
    std::vector<uint8_t> buffer;
    size_t position = 0;
    size_t delivered = 0;
    converter->setOutputMode(peg::kColourMode32);
    converter->setCompactForm(!hasLargestSize());
    converter->setDataCallback([&](peg::ImageConverter& c, uint32_t status) {
        if (status & peg::kConvertMoreInput) {
            if (buffer.empty()) buffer.resize(4096);
            if (position >= delivered) {
                delivered = owned->read(buffer.data(), buffer.size());
                position = 0;
                if (delivered == 0) return false;
            }
            position +=
                static_cast<size_t>(c.input(buffer.data() + position, static_cast<int32_t>(delivered - position)));
            return true;
        }
        return onStatus(c, status);
    });
    const bool success = converter->read(1) == 1;
    if (success) {
        converter->convert();
        bitmap_ = converter->image(0);
        if (bitmap_) applyTransparency(bitmap_);
        fitIntoLargestSize();
        peg::compactBitmap(bitmap_);
    }
    failed_ = !bitmap_;
    return success && bitmap_;
}

void CUIFStreamedBitmapProvider::setLargestSize(int32_t width, int32_t height) {
    largestWidth_ = std::max(width, 0);
    largestHeight_ = std::max(height, 0);
}

void CUIFStreamedBitmapProvider::fitIntoLargestSize() {
    peg::PegBitmap* source = bitmap_;
    if (!source || !hasLargestSize() || source->bitsPerPixel != 32 || !source->readable()) return;
    if (source->width <= largestWidth_ && source->height <= largestHeight_) return;
    auto background = [&](int32_t x, int32_t y) {
        return source->keyedAt(x, y) || (transparentInUse_ && (source->pixelAt(x, y) & 0xFFFFFFu) == transparent_);
    };
    // The margins of the transparent colour go first.
    int32_t left = source->width, right = -1, top = source->height, bottom = -1;
    for (int32_t y = 0; y < source->height; ++y) {
        for (int32_t x = 0; x < source->width; ++x) {
            if (background(x, y)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) {
        left = top = 0;
        right = source->width - 1;
        bottom = source->height - 1;
    }
    const int32_t w = right - left + 1;
    const int32_t h = bottom - top + 1;
    int32_t fittedWidth = w;
    int32_t fittedHeight = h;
    if (w > largestWidth_ || h > largestHeight_) {
        if (int64_t{w} * largestHeight_ >= int64_t{h} * largestWidth_) {
            fittedWidth = largestWidth_;
            fittedHeight = std::max(1, static_cast<int32_t>((int64_t{h} * largestWidth_ + w / 2) / w));
        } else {
            fittedHeight = largestHeight_;
            fittedWidth = std::max(1, static_cast<int32_t>((int64_t{w} * largestHeight_ + h / 2) / h));
        }
    }
    peg::PegBitmap* fitted = peg::newBitmap(fittedWidth, fittedHeight, 32);
    if (!fitted) return;
    fitted->flags = source->flags;
    fitted->transparentColour = source->transparentColour;
    // Each pixel stands for its share of the picture and takes the first pixel of that share that is
    // not the transparent colour, so that thin stitches keep every piece of their line.
    for (int32_t y = 0; y < fittedHeight; ++y) {
        const int32_t y0 = top + y * h / fittedHeight;
        const int32_t y1 = std::max(y0 + 1, top + (y + 1) * h / fittedHeight);
        peg::PegColour* row = fitted->row32(y);
        for (int32_t x = 0; x < fittedWidth; ++x) {
            const int32_t x0 = left + x * w / fittedWidth;
            const int32_t x1 = std::max(x0 + 1, left + (x + 1) * w / fittedWidth);
            peg::PegColour colour = source->pixelAt(x0, y0);
            for (int32_t sy = y0; sy < y1; ++sy) {
                int32_t sx = x0;
                while (sx < x1 && background(sx, sy)) ++sx;
                if (sx < x1) {
                    colour = source->pixelAt(sx, sy);
                    break;
                }
            }
            row[x] = colour;
        }
    }
    peg::deleteBitmap(source);
    bitmap_ = fitted;
}

void CUIFStreamedBitmapProvider::setTransparentIndex(uint32_t index) {
    transparent_ = index == 255 ? 0xFFFFFF : index == 224 ? 0xFF0000 : index;
    transparentInUse_ = true;
}

void CUIFStreamedBitmapProvider::setTransparentColor(uint8_t red, uint8_t green, uint8_t blue) {
    CUIFColor colour;
    colour.setRGB(red, green, blue);
    transparent_ = colour.packed() & 0x00FFFFFFu;
    transparentInUse_ = true;
}

uint32_t CUIFStreamedBitmapProvider::bitmapByteSize(const peg::PegBitmap* bitmap) {
    if (!bitmap) return 0;
    return uint32_t{bitmap->width} * bitmap->height * (bitmap->bitsPerPixel / 8u);
}

void CUIFStreamedBitmapProvider::reportDecodeError(const std::string& text) { pendingErrors().push_back(text); }

size_t CUIFStreamedBitmapProvider::pendingDecodeErrors() { return pendingErrors().size(); }

void CUIFStreamedBitmapProvider::showPendingDecodeErrors() {
    peg::PegPresentationManager* manager = peg::getPresentationManager();
    while (!pendingErrors().empty()) {
        const std::string text = pendingErrors().front();
        pendingErrors().erase(pendingErrors().begin());
        if (!manager) continue;
        auto* window = new peg::PegMessageWindow("Error", text.c_str(), peg::kMessageWindowError);
        manager->centre(window);
        manager->add(window, true);
        window->execute();
    }
}

}  // namespace UIF
