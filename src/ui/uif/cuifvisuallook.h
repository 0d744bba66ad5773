#pragma once
// CUIFVisualAspect, a widget's look: one complete appearance of a widget for one visual state:
// fill and frame colours, the frame kind, a background bitmap, an icon, a text and a caption.
#include <cstddef>
#include <cstdint>

#include "uif/cuifcolor.h"
#include "uif/iuifreferencecounted.h"

namespace UIF {

class CUIFBitmapDescriptor;
class CUIFTextDescriptor;

class CUIFVisualAspect : public IUIFReferenceCounted {
public:
    // Frame kinds; every other value draws a one-pixel rectangle.
    enum : int32_t {
        kFrameNone = 1,
        kFrameDouble = 3,
        kFrameRaised = 4,
        kFrameFlat = 5,
        kFrame3D = 6,
        kFrameRounded = 7,
        kFrameEllipse = 8
    };

    // From a pool of blocks of the class's own size; any other size is fatal.
    static void* operator new(size_t size);
    static void operator delete(void* address);
    explicit CUIFVisualAspect(int32_t state);
    // A copy sharing the other's providers, not its descriptors.
    explicit CUIFVisualAspect(const CUIFVisualAspect& other);
    ~CUIFVisualAspect() override;

    // Created empty on first use.
    CUIFBitmapDescriptor* bitmap();
    CUIFBitmapDescriptor* icon();
    CUIFTextDescriptor* text();
    CUIFTextDescriptor* caption();
    CUIFBitmapDescriptor* bitmapIfAny() const { return bitmap_; }
    CUIFBitmapDescriptor* iconIfAny() const { return icon_; }
    CUIFTextDescriptor* textIfAny() const { return text_; }
    CUIFTextDescriptor* captionIfAny() const { return caption_; }
    void setBitmap(CUIFBitmapDescriptor* descriptor);
    void setIcon(CUIFBitmapDescriptor* descriptor);
    void setTextDescriptor(CUIFTextDescriptor* descriptor);
    void setCaptionDescriptor(CUIFTextDescriptor* descriptor);

    int32_t state() const { return state_; }
    void setState(int32_t state) { state_ = state; }
    CUIFColor& fillColor() { return fill_; }
    CUIFColor& frameColor() { return frame_; }
    int32_t& frameKind() { return frameKind_; }

    void freeBitmaps();
    bool drawsNothing() const;
    bool isTransparent() const { return !fill_.isSet(); }

private:
    CUIFColor fill_;
    CUIFColor frame_;
    int32_t frameKind_ = 0;
    int32_t state_;
    CUIFBitmapDescriptor* bitmap_ = nullptr;
    CUIFBitmapDescriptor* icon_ = nullptr;
    CUIFTextDescriptor* text_ = nullptr;
    CUIFTextDescriptor* caption_ = nullptr;
};

}  // namespace UIF
