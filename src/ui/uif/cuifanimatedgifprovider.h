#pragma once
// The frames of an animated GIF, decoded one at a time when due and composed on a canvas,
// timed by a kit timer, looping without end, with a play or pause symbol over large ones.
// Serves the callbacks of its owner (the streamed provider that made it).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "peg/pegthing.h"
#include "uif/cuifstreamedbitmapprovider.h"
#include "uif/iuifbitmapprovider.h"

namespace peg {
class PegGifConvert;
}

namespace UIF {

class CUIFAnimatedGifProvider : public IUIFBitmapProvider {
public:
    // A thing that only carries the animation's kit timer.
    class CTimer : public peg::PegThing {
    public:
        static constexpr uint16_t kTimerId = 60;
        explicit CTimer(CUIFAnimatedGifProvider* provider) : provider_(provider) {}
        // Arms the one-shot timer for (ms + 49) / 50 ticks, at least one.
        void start(int32_t milliseconds);
        int32_t message(const peg::PegMessage& message) override;
        static int32_t ticksFor(int32_t milliseconds);

    private:
        CUIFAnimatedGifProvider* provider_;
    };

    explicit CUIFAnimatedGifProvider(IUIFBitmapProvider* owner);
    ~CUIFAnimatedGifProvider() override;

    // Takes the reader: reads its bytes and composes frame 0.
    bool loadFromReader(CUIFStreamedBitmapProvider::IStreamReader* reader);

    bool isAnimated() override;
    void draw(peg::PegThing* thing, const CUIFAlignment& alignment, int32_t style, const peg::PegRectangle& area,
              peg::PegRectangle* remaining) override;
    peg::PegBitmap* pegBitmap() override { return canvas_; }
    void startAnimation(IUIFBitmapCB* callback) override;
    void toggleAnimation(IUIFBitmapCB* callback) override;
    virtual void freeAll();

    bool isRunning() const { return timer_ != nullptr; }
    int32_t frameIndex() const { return frameIndex_; }
    CTimer* timer() const { return timer_; }

private:
    bool restart();
    bool onData(uint32_t status);
    void onFrameEvent(uint32_t status);
    void onTimer();
    void startTimer(int32_t milliseconds);
    void destroyTimer();
    void takeTransparency(peg::PegBitmap* image, int32_t frame) const;
    void freeCanvas();
    static void composeBitmap(peg::PegBitmap* canvas, int32_t x, int32_t y, const peg::PegBitmap* image);

    peg::PegBitmap* canvas_ = nullptr;
    std::unique_ptr<peg::PegGifConvert> converter_;
    std::vector<peg::PegColour> palette_;
    size_t position_ = 0;
    std::vector<uint8_t> bytes_;
    CTimer* timer_ = nullptr;
    int32_t frameIndex_ = 0;
    IUIFBitmapProvider* owner_;
    bool endReached_ = false;
};

}  // namespace UIF
