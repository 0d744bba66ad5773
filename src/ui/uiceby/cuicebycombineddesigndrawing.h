#pragma once
// The combined design's drawing parts: the cached drawings, the bitmap provider
// that paints the selection and the timer after which the artistic view is ready.
#include <cstdint>

#include "msgi/cmsgtimer.h"
#include "peg/pegrecords.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/cviewmapping.h"
#include "uif/iuifbitmapprovider.h"

namespace UICEby {

// The drawing of the combination for one area and one mapping, kept in a
// bitmap lent by gEbyBitmapCache so that it can be put on the screen again.
class CUICEbyCombinedDesign::CCachedDrawing {
public:
    CCachedDrawing() = default;
    virtual ~CCachedDrawing();
    CCachedDrawing(const CCachedDrawing&) = delete;
    CCachedDrawing& operator=(const CCachedDrawing&) = delete;

    // Takes a fresh bitmap for the area and remembers the mapping, then
    // shifts the caller's mapping so that drawing goes into the bitmap.
    peg::PegBitmap* prepare(const peg::PegRectangle& area, CViewMapping& mapping);
    // Puts the bitmap at the area's top-left corner; nothing without an area or a bitmap.
    void draw(peg::PegThing* thing, const peg::PegRectangle* area) const;
    // Whether the drawing stands in for drawing into the area with the (unshifted) mapping.
    bool matches(const peg::PegRectangle* area, const CViewMapping& mapping) const;

    const peg::PegBitmap* getBitmap() const { return bitmap_; }
    const CViewMapping& getMapping() const { return mapping_; }

private:
    peg::PegBitmap* bitmap_ = nullptr;
    CViewMapping mapping_;
};

// Paints the selected design (the whole combination when none is
// selected) straight into the widget's area.
class CUICEbyCombinedDesign::CDrawer : public UIF::IUIFBitmapProvider {
public:
    explicit CDrawer(CUICEbyCombinedDesign* owner);
    void drawMissing(peg::PegThing* thing) override;
    peg::PegBitmap* pegBitmap() override { return nullptr; }

private:
    CUICEbyCombinedDesign* owner_;
};

// 700 ms after the last geometric change: the artistic view becomes ready
// and "EBYDesign.svg" is written with the hoop outline.
class CUICEbyCombinedDesign::CArtisticViewRedrawTimer : public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    static constexpr uint32_t kDelayMs = 700;
    static constexpr const char* kPictureFile = "EBYDesign.svg";
    explicit CArtisticViewRedrawTimer(CUICEbyCombinedDesign* owner);
    // Stopped before this part is gone, as a tick may be running meanwhile.
    ~CArtisticViewRedrawTimer() override { stop(); }
    void restart();
    void onMsgTimer(const MSGI::CMsgTimer& message) override;
    void onTimeout();

private:
    CUICEbyCombinedDesign* owner_;
};

}  // namespace UICEby
