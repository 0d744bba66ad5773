#pragma once
// A bitmap decoded from a tagged memory stream or a stream reader. A decode that fails is
// remembered until the bitmap is freed: the stream is not decoded again, and the kit's error
// text is shown once, after the drawing pass (showPendingDecodeErrors).
#include <cstddef>
#include <cstdint>
#include <string>

#include "uif/iuifbitmapprovider.h"

namespace UIF {

class CUIFAnimatedGifProvider;

class CUIFStreamedBitmapProvider : public IUIFBitmapProvider {
public:
    // A resource's bytes as the stream factory hands them out.
    class IStreamReader {
    public:
        virtual ~IStreamReader() = default;
        virtual size_t size() = 0;
        virtual const char* type() = 0;  // "png", "gif" or "bmp"
        virtual size_t read(uint8_t* buffer, size_t count) = 0;
    };

    CUIFStreamedBitmapProvider() = default;
    ~CUIFStreamedBitmapProvider() override;

    bool isAnimated() override;
    void draw(peg::PegThing* thing, const CUIFAlignment& alignment, int32_t style, const peg::PegRectangle& area,
              peg::PegRectangle* remaining) override;
    // A plain, still picture whose pixels are known opaque, placed over all of rect.
    bool coversOpaque(const CUIFAlignment& alignment, int32_t style, const peg::PegRectangle& area,
                      const peg::PegRectangle& rect) override;
    peg::PegBitmap* pegBitmap() override;
    void startAnimation(IUIFBitmapCB* callback) override;
    void toggleAnimation(IUIFBitmapCB* callback) override;
    bool pointerDragged(IUIFBitmapCB* callback, bool held, int32_t dx) override;
    virtual void freeBitmap();

    // Remembers the stream (not owned) for decoding on first use.
    void setStream(const uint8_t* bytes, size_t length);
    bool initFromStream(const uint8_t* bytes, size_t length);
    bool initFromReader(IStreamReader* reader);  // takes the reader
    // A decoded picture wider or taller than the room gives up its margins of the transparent
    // colour and, when it is still larger, is reduced to fit, its proportions kept. 0 x 0 (the
    // default) keeps every picture as decoded; set it before the picture is decoded.
    void setLargestSize(int32_t width, int32_t height);
    void setTransparentIndex(uint32_t index);
    void setTransparentColor(uint8_t red, uint8_t green, uint8_t blue);
    uint32_t transparentColor() const { return transparent_; }
    bool usesTransparentColor() const { return transparentInUse_; }

    // The decoded bitmap (or the GIF delegate's canvas) without decoding.
    peg::PegBitmap* decodedBitmap() const;
    // Frees the own decoded bitmap; answers whether there was one.
    bool deleteBitmap();
    bool hasFailed() const { return failed_; }
    CUIFAnimatedGifProvider* gifDelegate() const { return gif_; }

    static uint32_t bitmapByteSize(const peg::PegBitmap* bitmap);

    // A kit converter's error: shown once, in the "Error" message window, when the UI thread
    // next gets to it after drawing.
    static void reportDecodeError(const std::string& text);
    static void showPendingDecodeErrors();
    static size_t pendingDecodeErrors();

protected:
    void applyTransparency(peg::PegBitmap* bitmap) const;
    // The decoded 32-bit bitmap fitted into the largest size.
    void fitIntoLargestSize();
    // Whether decoded pictures are fitted (in 32 bits, before they are compacted).
    bool hasLargestSize() const { return largestWidth_ != 0 && largestHeight_ != 0; }

    peg::PegBitmap* bitmap_ = nullptr;
    const uint8_t* stream_ = nullptr;
    size_t length_ = 0;
    uint32_t transparent_ = 0xFFFFFF;
    bool transparentInUse_ = false;
    int32_t largestWidth_ = 0;
    int32_t largestHeight_ = 0;
    CUIFAnimatedGifProvider* gif_ = nullptr;
    bool failed_ = false;
};

}  // namespace UIF
