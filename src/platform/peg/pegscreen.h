#pragma once
// The screen: a 32-bit frame buffer (0x00RRGGBB) with the invalid area, nested drawing passes,
// every drawing primitive, bitmaps, draw-to-bitmap, captures, the palette and the intensity.
// The linear screens of the other depths derive from it and keep a frame buffer of their own.
#include <cstdint>
#include <vector>

#include "peg/pegconstants.h"
#include "peg/pegrecords.h"

namespace peg {

class PegThing;
struct PegFont;

class PegScreen {
public:
    explicit PegScreen(const PegRectangle& rect);
    PegScreen(const PegScreen&) = delete;
    PegScreen& operator=(const PegScreen&) = delete;
    virtual ~PegScreen();

    // Drawing passes nest; drawing is clipped to the thing's clip rectangle cut to the invalid
    // area and the screen. The outermost end presents the invalid area and clears it.
    virtual void beginDraw(PegThing* thing);
    virtual void endDraw();
    // A pass within another has drawn all of the invalid area that its clip holds: the area waits
    // for the outermost end to be presented, and what is invalidated after it is drawn alone.
    void markDrawn(const PegRectangle& clip);
    bool isDrawing() const { return !clips_.empty(); }
    // Whether drawing goes into a bitmap (beginDrawToBitmap), where things are not clipped.
    bool drawsToBitmap() const { return !saved_.empty(); }
    // The rectangle the current pass draws the thing into; empty outside a pass.
    PegRectangle clipFor(const PegThing* thing) const;
    // The invalid area grows to one bounding rectangle, clipped to the screen.
    virtual void invalidate(const PegRectangle& rect);
    const PegRectangle& invalidArea() const { return invalid_; }
    // Whether drawing of the rectangle can change anything in the current pass.
    bool needsDrawing(const PegRectangle& rect) const {
        if (!saved_.empty()) return true;
        return rect.overlaps(invalid_) && !isDrawingHeld();
    }
    // While drawing is held (the screens go at the end of the program), a pass draws nothing
    // on the screen and leaves the invalid area as it was, and a pass under way when the hold
    // begins draws no further thing. Drawing into a bitmap goes on. The hold may begin on any
    // thread; after its release, the next pass draws everything invalidated meanwhile.
    static void holdDrawing(bool held);
    static bool isDrawingHeld();

    virtual void line(PegThing* thing, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const PegColourSet& colour,
                      int32_t width);
    // Pixels follow the pattern word's bits, most significant first, repeating every 32 steps.
    virtual void patternLine(PegThing* thing, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                             const PegColourSet& colour, int32_t width, uint32_t pattern);
    // Fills with the background by the fill flags, then a frame of the width inside the rectangle.
    virtual void rectangle(PegThing* thing, const PegRectangle& rect, const PegColourSet& colour, int32_t width);
    virtual void ellipse(PegThing* thing, const PegRectangle& rect, const PegColourSet& colour, int32_t width);
    virtual void circle(PegThing* thing, int32_t x, int32_t y, int32_t radius, const PegColourSet& colour,
                        int32_t width);
    // Even-odd scan-line fill, then the closed border when width > 0.
    virtual void polygon(PegThing* thing, const PegPoint* points, int32_t count, const PegColourSet& colour,
                         int32_t width);
    // The bitmap's top-left at the point, clipped to the thing. The on-top flag is taken for the
    // callers' sake; every bitmap is drawn over what the pass drew before it.
    virtual void bitmap(PegThing* thing, PegPoint at, const PegBitmap* bitmap, bool onTop = false);
    virtual void bitmapEffect(PegThing* thing, PegPoint at, const PegBitmap* bitmap, uint8_t effect);

    // Text of 8-bit Windows-1252 bytes with "&#N;" references, count bytes of it or all for -1;
    // the point is the top-left of the first glyph. No font means the system font.
    virtual void drawText(PegThing* thing, PegPoint at, const char* text, const PegColourSet& colour,
                          const PegFont* font, int32_t count);
    virtual int32_t textWidth(const char* text, const PegFont* font, int32_t count = -1);
    virtual int32_t textHeight(const char* text, const PegFont* font);

    // A 32-bit bitmap; every pixel 0xFFFFFE (the transparent colour) when transparent, else 0.
    // Pixels from the bitmap pool; none for a zero size or when memory runs out.
    PegBitmap* createBitmap(int32_t width, int32_t height, bool transparent);
    void freeBitmap(PegBitmap* bitmap);
    // Drawing goes into the 32-bit bitmap (screen coordinates, the bitmap at 0, 0) until the end.
    void beginDrawToBitmap(PegThing* thing, PegBitmap* bitmap);
    void endDrawToBitmap(PegBitmap* bitmap);
    // Copies the rectangle, cut to the screen, from the frame buffer.
    void capture(PegCapture& capture, const PegRectangle& rect) const;

    int32_t horizontalResolution() const { return width_; }
    int32_t verticalResolution() const { return height_; }
    const PegRectangle& screenRect() const { return screenRect_; }
    // One pointer per row to its first pixel.
    PegColour* const* scanLines() const { return rows_.data(); }
    const PegColour* frameBuffer() const { return pixels_.data(); }
    int32_t stride() const { return width_; }  // pixels per row
    static const uint8_t* multiplicationTable();

    // first entry, count, then count RGB triples.
    virtual void setPalette(int32_t first, int32_t count, const uint8_t* rgbTriples);
    const PegColour* palette() const { return palette_; }
    int32_t paletteSize() const { return paletteSize_; }
    static const uint8_t* defaultPalette();  // 256 RGB triples

    // The kit draws no pointer of its own.
    static constexpr bool drawsPointer() { return false; }

    // Percent; applied where the picture leaves the kit, never to the frame buffer. A change
    // invalidates the whole screen and redraws it.
    void setIntensity(int32_t percent);
    int32_t intensity() const { return intensity_; }

protected:
    // The end-draw hook: the outermost pass ended with this area (cut to the screen, not empty).
    virtual void present(const PegRectangle& area);
    // The area of the 32-bit buffer changed; screens of other depths convert it.
    virtual void updateFrameBuffer(const PegRectangle& area);

private:
    struct Target {
        PegColour* pixels;
        int32_t width;
        int32_t height;
    };
    struct Saved {
        Target target;
        std::vector<PegRectangle> clips;
    };

    PegRectangle targetRect() const;
    void put(int32_t x, int32_t y, PegColour c, const PegRectangle& clip);
    void span(int32_t y, int32_t x1, int32_t x2, PegColour c, const PegRectangle& clip);
    void fillRect(const PegRectangle& rect, PegColour c, uint8_t fillFlags, const PegRectangle& clip);
    void drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, PegColour c, int32_t width, uint32_t pattern,
                  const PegRectangle& clip);
    enum class Blit { Plain, Shape, Grey };
    void blit(PegPoint at, const PegBitmap& bitmap, const PegRectangle& clip, Blit mode, int32_t dx, int32_t dy);

    int32_t width_;
    int32_t height_;
    PegRectangle screenRect_;
    std::vector<PegColour> pixels_;
    std::vector<PegColour*> rows_;
    Target target_;
    std::vector<Saved> saved_;
    std::vector<PegRectangle> clips_;
    PegRectangle invalid_;
    PegRectangle drawn_;  // drawn by nested passes, presented at the outermost end
    PegColour palette_[256] = {};
    int32_t paletteSize_ = 0;
    int32_t intensity_ = 100;
};

}  // namespace peg
