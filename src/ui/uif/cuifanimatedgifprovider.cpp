/*
 * Decodes a GIF from bytes held in memory and composes its frames on one canvas, which draw
 * paints. The converter pulls input and reports frames through onData, and onFrameEvent composes a
 * finished frame and arms the one-shot timer with its delay. When the timer fires, onTimer
 * notifies the owner and then reads the next frame, or restarts from the first byte once the end
 * was reached. The existence of timer_ is the running state, and an empty palette_ means the
 * frames are converted instead of kept as 8-bit indices.
 */
#include "uif/cuifanimatedgifprovider.h"

#include <algorithm>

#include "peg/pegbitmappool.h"
#include "peg/peggifconvert.h"
#include "peg/pegkit.h"
#include "peg/pegmessagequeue.h"
#include "peg/pegscreen.h"
#include "uif/cuifcolor.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/iuifbitmapcb.h"
#include "uif/uifscreen.h"

namespace UIF {

namespace {

// The play and pause symbols, made on first use and kept for the run.
CUIFLoadableBitmapProvider* decoration(bool running) {
    static CUIFLoadableBitmapProvider* pause = nullptr;
    static CUIFLoadableBitmapProvider* play = nullptr;
    // A reference to the chosen static, so the assignment below fills the right one of the two. A
    // running animation shows the pause symbol.
    CUIFLoadableBitmapProvider*& slot = running ? pause : play;
    if (!slot) {
        slot = new CUIFLoadableBitmapProvider(running ? "pause_movie" : "play_movie", nullptr);
        slot->retain();
    }
    return slot;
}

}  // namespace

int32_t CUIFAnimatedGifProvider::CTimer::ticksFor(int32_t milliseconds) {
    // Rounds up to 50 ms ticks: 100 ms gives 2, 110 ms gives 3, and 0 still gives 1.
    return std::max<int32_t>(1, (milliseconds + 49) / 50);
}

void CUIFAnimatedGifProvider::CTimer::start(int32_t milliseconds) {
    if (peg::PegMessageQueue* queue = peg::getPegMessageQueue())
        queue->setTimer(this, kTimerId, ticksFor(milliseconds), 0);
}

int32_t CUIFAnimatedGifProvider::CTimer::message(const peg::PegMessage& message) {
    const int32_t result = PegThing::message(message);
    // Last: the provider may destroy this timer.
    if (message.type == peg::kMsgTimer && message.data == kTimerId) provider_->onTimer();
    return result;
}

// Without an owner the provider stands in for itself, so owner_ is never null for the
// notifications.
CUIFAnimatedGifProvider::CUIFAnimatedGifProvider(IUIFBitmapProvider* owner) : owner_(owner ? owner : this) {}

// The qualified call names this class's freeAll, as overrides in derived classes are already out
// of reach during destruction.
CUIFAnimatedGifProvider::~CUIFAnimatedGifProvider() { CUIFAnimatedGifProvider::freeAll(); }

bool CUIFAnimatedGifProvider::loadFromReader(CUIFStreamedBitmapProvider::IStreamReader* reader) {
    // The old animation goes first, so a null reader leaves the provider empty.
    freeAll();
    if (!reader) return false;
    bytes_.resize(reader->size());
    size_t got = 0;
    while (got < bytes_.size()) {
        // A read may deliver less than asked, so the loop goes on until the buffer is full or a
        // read gives 0. The buffer is then cut to what arrived.
        const size_t n = reader->read(bytes_.data() + got, bytes_.size() - got);
        if (n == 0) break;
        got += n;
    }
    bytes_.resize(got);
    // The reader is no longer needed, because later loops decode again from bytes_.
    delete reader;
    return restart();
}

bool CUIFAnimatedGifProvider::isAnimated() {
    // The frame count is tested before frame 0 is looked at. A zero delay on the first frame makes
    // the image count as a still one.
    return converter_ && converter_->is89a() && converter_->framesRead() > 0 && converter_->frame(0).delay != 0;
}

void CUIFAnimatedGifProvider::freeCanvas() {
    // The canvas may point into palette_ (see takeTransparency), so the bitmap goes before the
    // palette.
    peg::deleteBitmap(canvas_);
    canvas_ = nullptr;
    palette_.clear();
}

void CUIFAnimatedGifProvider::freeAll() {
    unregisterBitmapProvider(this);
    converter_.reset();
    destroyTimer();
    freeCanvas();
    frameIndex_ = -1;
    position_ = 0;
    bytes_.clear();
    bytes_.shrink_to_fit();
}

void CUIFAnimatedGifProvider::destroyTimer() {
    delete timer_;
    timer_ = nullptr;
}

void CUIFAnimatedGifProvider::startTimer(int32_t milliseconds) {
    if (!timer_) timer_ = new CTimer(this);
    timer_->start(milliseconds);
}

// Makes the bitmap use palette_ directly without copying it, so palette_ must not be resized while
// such a bitmap is in use. The transparency flag is cleared as well as set, so it reflects this
// frame alone.
void CUIFAnimatedGifProvider::takeTransparency(peg::PegBitmap* image, int32_t frame) const {
    image->flags |= peg::kBitmapOwnPalette;
    image->palette = palette_.data();
    image->bitsPerPixel = 8;
    const peg::PegGifConvert::Frame& info = converter_->frame(frame);
    if (info.hasTransparency) {
        image->flags |= peg::kBitmapHasTransparentColour;
        image->transparentColour = info.transparentIndex;
    } else {
        image->flags &= static_cast<uint8_t>(~peg::kBitmapHasTransparentColour);
    }
}

// Starts decoding from the first byte with a new converter. It serves both the first load and each
// new loop; only in a loop is there a timer to arm again.
bool CUIFAnimatedGifProvider::restart() {
    freeCanvas();
    position_ = 0;
    // onFrameEvent increments before use, so the first event refers to frame 0.
    frameIndex_ = -1;
    endReached_ = false;
    converter_ = std::make_unique<peg::PegGifConvert>();
    converter_->setOutputMode(peg::kColourMode32);
    converter_->setDataCallback([this](peg::ImageConverter&, uint32_t status) { return onData(status); });
    if (converter_->read(1) != 1) return false;
    // With a global colour table the pixels stay 8-bit indices into palette_. Otherwise palette_
    // stays empty and the converter turns the frame into its output mode.
    if (converter_->hasGlobalColourTable()) {
        palette_.resize(256);
        const auto& table = converter_->globalColourTable();
        for (size_t i = 0; i < 256; ++i) {
            CUIFColor colour;
            colour.setRGB(peg::redOf(table[i]), peg::greenOf(table[i]), peg::blueOf(table[i]));
            palette_[i] = colour.packed() & 0x00FFFFFFu;
        }
    } else {
        converter_->convert();
    }
    // The canvas is set only after the first frame has been read, so a frame event during that
    // read finds no canvas and composes nothing.
    canvas_ = converter_->image(0);
    if (!canvas_) return false;
    if (!palette_.empty()) takeTransparency(canvas_, 0);
    if (timer_) {
        // GIF delays count hundredths of a second, so a delay of 10 becomes 100 ms.
        timer_->start(converter_->frame(0).delay * 10);
        notifyBitmapChanged(owner_);
    }
    return true;
}

bool CUIFAnimatedGifProvider::onData(uint32_t status) {
    if (status & peg::kConvertMoreInput) {
        if (position_ >= bytes_.size()) return false;
        const auto count =
            static_cast<int32_t>(std::min<size_t>(bytes_.size() - position_, peg::ImageConverter::kMaxInput));
        // Advances by what the converter took, not by what was offered, so bytes it left are
        // offered again next time.
        position_ += static_cast<size_t>(converter_->input(bytes_.data() + position_, count));
        return true;
    }
    if (status & peg::kConvertEnd) {
        onFrameEvent(peg::kConvertEnd);
        return false;
    }
    if (status & peg::kConvertFrameDone) {
        onFrameEvent(peg::kConvertFrameDone);
        return true;
    }
    if (!(status & peg::kConvertError)) return true;
    CUIFStreamedBitmapProvider::reportDecodeError(converter_->errorText());
    return false;
}

void CUIFAnimatedGifProvider::onFrameEvent(uint32_t status) {
    ++frameIndex_;
    if (frameIndex_ < converter_->framesRead() && canvas_) {
        // Must come before the image is fetched, so that without a palette the frame is already
        // converted when it is composed.
        if (palette_.empty()) converter_->convert();
        if (peg::PegBitmap* image = converter_->image(frameIndex_)) {
            if (!palette_.empty()) takeTransparency(image, frameIndex_);
            const peg::PegGifConvert::Frame& info = converter_->frame(frameIndex_);
            composeBitmap(canvas_, info.x, info.y, image);
            // The frame's pixels are now on the canvas, so its own bitmap can go.
            peg::deleteBitmap(image);
            if (timer_) timer_->start(info.delay * 10);
        }
    }
    if (status == peg::kConvertEnd) {
        endReached_ = true;
        // 1 ms rounds up to a single tick, after which onTimer sees endReached_ and restarts.
        if (timer_) timer_->start(1);
    }
}

void CUIFAnimatedGifProvider::onTimer() {
    if (!converter_) return;
    // The result tells whether the animation is still shown. The timer fires once per start, so
    // playing continues only because the calls below arm it again.
    if (notifyBitmapChanged(owner_)) {
        if (endReached_)
            restart();
        else
            converter_->readNextFrame();
        return;
    }
    destroyTimer();  // nobody shows the animation any more
}

void CUIFAnimatedGifProvider::startAnimation(IUIFBitmapCB*) {
    if (timer_ || !isAnimated()) return;
    // The index can be -1 before an event or past the last frame after the end event. isAnimated
    // has made sure of at least one frame, so the clamp's bounds are in order.
    const int32_t frame = std::clamp<int32_t>(frameIndex_, 0, converter_->framesRead() - 1);
    startTimer(converter_->frame(frame).delay * 10);
}

void CUIFAnimatedGifProvider::toggleAnimation(IUIFBitmapCB*) {
    if (!decorationWanted(owner_)) return;
    if (timer_) {
        destroyTimer();
        // Has the picture drawn again, so that the play symbol replaces the pause symbol.
        notifyBitmapChanged(owner_);
    } else if (isAnimated()) {
        // Starts after one tick, and onTimer then notifies the owner itself.
        startTimer(1);
    }
}

void CUIFAnimatedGifProvider::composeBitmap(peg::PegBitmap* canvas, int32_t x, int32_t y, const peg::PegBitmap* image) {
    if (!canvas || !image) return;
    // Indices are copied directly, which relies on both bitmaps sharing one palette.
    if (canvas->bitsPerPixel == 8 && image->bitsPerPixel == 8) {
        const bool transparent = image->flags & peg::kBitmapHasTransparentColour;
        // Clips the frame to the canvas. A frame at x = -2 starts at canvas column 0 with its own
        // column 2.
        const int32_t left = std::max(0, x);
        const int32_t top = std::max(0, y);
        const int32_t right = std::min<int32_t>(canvas->width, x + image->width);
        const int32_t bottom = std::min<int32_t>(canvas->height, y + image->height);
        for (int32_t row = top; row < bottom; ++row) {
            const uint8_t* source = image->pixels + static_cast<size_t>(row - y) * image->width + (left - x);
            uint8_t* target = canvas->pixels + static_cast<size_t>(row) * canvas->width + left;
            for (int32_t col = left; col < right; ++col, ++source, ++target)
                if (!transparent || *source != image->transparentColour) *target = *source;
        }
        return;
    }
    peg::PegScreen* screen = peg::getPegScreen();
    if (!screen || canvas->bitsPerPixel != 32) return;
    // The screen draws on behalf of a thing, so a temporary one covering the whole canvas stands
    // in.
    peg::PegThing drawer(peg::PegRectangle::sized(0, 0, canvas->width, canvas->height));
    screen->beginDrawToBitmap(&drawer, canvas);
    screen->bitmap(&drawer, peg::PegPoint::of(x, y), image);
    screen->endDrawToBitmap(canvas);
}

void CUIFAnimatedGifProvider::draw(peg::PegThing* thing, const CUIFAlignment& alignment, int32_t,
                                   const peg::PegRectangle& area, peg::PegRectangle* remaining) {
    if (!canvas_) {
        drawMissing(thing);
        return;
    }
    const peg::PegRectangle placed = alignment.place(area, canvas_->width, canvas_->height, remaining);
    screenDrawBitmapEffect(thing, {placed.left, placed.top}, canvas_, peg::kEffectNone);
    // The symbol is left out only when both sides are at most 130, so a 130 by 200 picture gets
    // one.
    if (!isAnimated() || !decorationWanted(owner_) || (canvas_->width <= 130 && canvas_->height <= 130)) return;
    CUIFLoadableBitmapProvider* symbol = decoration(timer_ != nullptr);
    symbol->setTransparentColor(255, 255, 255);
    if (const peg::PegBitmap* bitmap = symbol->pegBitmap())
        screenDrawBitmapEffect(
            thing,
            peg::PegPoint::of(int32_t{placed.right} - bitmap->width - 5, int32_t{placed.bottom} - bitmap->height - 5),
            bitmap, peg::kEffectNone);
}

}  // namespace UIF
