#pragma once
// A named resource, found through the bitmap stream factory and decoded on first use. Every
// loadable provider in use is in one most-recently-used list, indexed by name: equal names share
// one decoded bitmap, and under memory pressure the least recently used bitmaps are freed first.
// Below the providers lies a cache of pictures by name: a provider that goes keeps the picture it
// read from the factory there, and the next provider of that name takes it instead of decoding
// again, until memory runs short (the cache is emptied first), the pictures are freed or the
// factory changes.
//
// A picture shown in areas of several sizes is drawn for each: the factory holds it as
// "<name>@<width>x<height>" for the room an area leaves it (its alignment's room), and a provider
// drawn into a room its own bitmap does not match draws that picture instead when there is one
// (a still picture; an animation and a tiled one keep their own).
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "uif/cuifstreamedbitmapprovider.h"

namespace UIF {

class CUIFLoadableBitmapProvider : public CUIFStreamedBitmapProvider {
public:
    CUIFLoadableBitmapProvider(const char* name, IUIFBitmapProvider* fallback);
    ~CUIFLoadableBitmapProvider() override;

    void draw(peg::PegThing* thing, const CUIFAlignment& alignment, int32_t style, const peg::PegRectangle& area,
              peg::PegRectangle* remaining) override;
    // Only a picture drawn at its own size: one drawn again for another room is not looked at.
    bool coversOpaque(const CUIFAlignment& alignment, int32_t style, const peg::PegRectangle& area,
                      const peg::PegRectangle& rect) override;
    peg::PegBitmap* pegBitmap() override;
    // The picture drawn for a room of that size where the own bitmap does not match it and there
    // is one, else the own bitmap.
    peg::PegBitmap* pegBitmapFor(int32_t width, int32_t height) override;
    void freeResources() override;
    void freeBitmap() override;

    const std::string& name() const { return name_; }
    // Moves the provider to the front of the list.
    void touch();

    static CUIFLoadableBitmapProvider* front();
    static CUIFLoadableBitmapProvider* back();
    CUIFLoadableBitmapProvider* next() const { return next_; }
    CUIFLoadableBitmapProvider* previous() const { return previous_; }

    // The most recently used listed provider of that name, or none.
    static CUIFLoadableBitmapProvider* find(const std::string& name);

private:
    void unlink();
    // Takes the cached picture of the name, when there is one.
    bool takeCached();
    // The provider of the picture drawn for a room of that size, or none; asked once a size
    // until the factory's pictures may have changed (the cache of pictures is dropped).
    CUIFLoadableBitmapProvider* drawnFor(int32_t width, int32_t height);
    // The provider of the picture drawn for the room, with this one's transparency, when the own
    // bitmap does not match the room and that picture has a bitmap; else none.
    CUIFLoadableBitmapProvider* shownFor(int32_t width, int32_t height, int32_t style);
    void forgetSizes();

    IUIFBitmapProvider* fallback_ = nullptr;
    std::string name_;
    CUIFLoadableBitmapProvider* next_ = nullptr;      // toward the least recently used end
    CUIFLoadableBitmapProvider* previous_ = nullptr;  // toward the front
    uint64_t touched_ = 0;                            // the order of the last touch
    bool listed_ = false;
    bool cacheable_ = false;                                    // the own bitmap is the factory's picture of the name
    std::map<uint32_t, CUIFLoadableBitmapProvider*> drawnFor_;  // by width << 16 | height; retained
    uint64_t sizesAsked_ = 0;                                   // the factory's pictures they were asked of
};

// The provider of that name in the list, else a new one at its front (not retained).
CUIFLoadableBitmapProvider* getStreamedBitmap(const char* name);
// Every listed provider drops its decoded bitmap, and the cache its pictures; the whole screen
// is marked for redraw.
void freeAllStreamedBitmaps();
// Empties the cache of pictures; answers whether it held one.
bool dropCachedPictures();
// Counts the times the factory's pictures may have changed: the factory was replaced, the cache of
// pictures dropped.
uint64_t pictureSources();
size_t cachedPictureCount();
// The kit's pool callbacks: free bitmaps of at least needed bytes, least recently used first.
bool releaseBitmapMemory(uint32_t needed);
void bitmapPoolTrace(int32_t event, uint32_t bytes);

}  // namespace UIF
