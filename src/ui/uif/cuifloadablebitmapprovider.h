#pragma once
// A named resource, found through the bitmap stream factory and decoded on first use. Every
// loadable provider in use is in one most-recently-used list: equal names share one decoded
// bitmap, and under memory pressure the least recently used bitmaps are freed first.
#include <cstdint>
#include <string>

#include "uif/cuifstreamedbitmapprovider.h"

namespace UIF {

class CUIFLoadableBitmapProvider : public CUIFStreamedBitmapProvider {
public:
    CUIFLoadableBitmapProvider(const char* name, IUIFBitmapProvider* fallback);
    ~CUIFLoadableBitmapProvider() override;

    peg::PegBitmap* pegBitmap() override;
    void freeResources() override;

    const std::string& name() const { return name_; }
    // Moves the provider to the front of the list.
    void touch();

    static CUIFLoadableBitmapProvider* front();
    static CUIFLoadableBitmapProvider* back();
    CUIFLoadableBitmapProvider* next() const { return next_; }
    CUIFLoadableBitmapProvider* previous() const { return previous_; }

private:
    void unlink();

    IUIFBitmapProvider* fallback_ = nullptr;
    std::string name_;
    CUIFLoadableBitmapProvider* next_ = nullptr;      // toward the least recently used end
    CUIFLoadableBitmapProvider* previous_ = nullptr;  // toward the front
    bool listed_ = false;
};

// The provider of that name in the list, else a new one at its front (not retained).
CUIFLoadableBitmapProvider* getStreamedBitmap(const char* name);
// Every listed provider drops its decoded bitmap; the whole screen is marked for redraw.
void freeAllStreamedBitmaps();
// The kit's pool callbacks: free bitmaps of at least needed bytes, least recently used first.
bool releaseBitmapMemory(uint32_t needed);
void bitmapPoolTrace(int32_t event, uint32_t bytes);

}  // namespace UIF
