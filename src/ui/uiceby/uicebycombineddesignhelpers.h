#pragma once
// What the combined design's own source files share: the checks naming the combined design and
// small helpers of geometry, thread data and texts.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "fatal/assertionfailed.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "uepi/cueprect.h"
#include "uepi/cueptransform.h"
#include "uepi/idesign.h"
#include "uepi/istitchcoord.h"
#include "uepi/istitchiterator.h"
#include "uepi/istoplayer.h"
#include "uepi/ithreaddata.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uif/cuifcolor.h"
#include "uif/cuifsimpletextprovider.h"

#define TQX_CHECK_DESIGN(cond) TQX_CHECK_AS(cond, "uiceby/cuicebycombineddesign")
#define TQX_CHECK_OWNER(owner) TQX_CHECK_AS((owner) != nullptr, "uiceby/cuicebycombineddesign")

namespace UICEby::combined {

// The centre of an extent: m + (min + max - 2m) / 2 with m the smallest of min, max and 0.
inline int32_t centreOf(int32_t low, int32_t high) {
    const int64_t m = std::min<int64_t>({low, high, 0});
    return static_cast<int32_t>(m + (int64_t{low} + high - 2 * m) / 2);
}

inline int32_t truncated(float value) {
    if (!(value > static_cast<float>(std::numeric_limits<int32_t>::min()))) return std::numeric_limits<int32_t>::min();
    if (!(value < static_cast<float>(std::numeric_limits<int32_t>::max()))) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

inline int32_t countOf(UEPI::CStitchIteratorAccess stitches) {
    return stitches.get() != nullptr ? stitches->getCount() : 0;
}

inline void positionOf(UEPI::IStitchCoord* stitch, int32_t& x, int32_t& y) {
    float fx = 0;
    float fy = 0;
    stitch->getPosition(&fx, &fy);
    x = truncated(fx);
    y = truncated(fy);
}

inline void translate(UEPI::IDesign* design, int32_t dx, int32_t dy) {
    if (design == nullptr || (dx == 0 && dy == 0)) return;
    UEPI::CUepTransform move;
    move.translate(dx, dy);
    design->transform(move);
}

template <size_t N, class... Args>
void format(char (&buffer)[N], const char* form, Args... args) {
    std::snprintf(buffer, N, form, args...);
}

// The first 49 characters of a thread text; empty for none.
template <size_t N>
void copyThreadText(char (&buffer)[N], const char* text) {
    std::snprintf(buffer, N, "%.49s", text != nullptr ? text : "");
}

inline int32_t extentWidth(const UEPI::CUepRect& r) { return static_cast<int32_t>(int64_t{r.xMax} - r.xMin + 1); }
inline int32_t extentHeight(const UEPI::CUepRect& r) { return static_cast<int32_t>(int64_t{r.yMax} - r.yMin + 1); }

inline UEPI::IThreadData* threadOf(UEPI::IStopLayer* layer) {
    return layer != nullptr ? layer->getThreadData() : nullptr;
}

inline int32_t sumOf(UEPI::IThreadData* thread) {
    return int32_t{thread->getRed()} + int32_t{thread->getGreen()} + int32_t{thread->getBlue()};
}

inline UIF::CUIFColor colourOf(UEPI::IThreadData* thread) {
    return UIF::CUIFColor(thread->getRed(), thread->getGreen(), thread->getBlue(), 0);
}

// Minutes are stitches / (EBY_SPEED_LIMIT x 70 / 100), 700 a minute when the
// limit is unknown; at least one stitch a minute and at least one minute.
inline int32_t layerMinutes(int32_t stitches) {
    int32_t speed = 700;
    const MMU::CRcPtrConst<PARI::CParameter> limit =
        PARI::CMsgPARParameterChanged::getCurrentParameter(CUICEbyCombinedDesign::kSpeedLimitParameter);
    const PARI::CVariant* value = limit.isNull() ? nullptr : limit->getValue(PARI::CParameter::TEMP, true);
    if (value != nullptr && value->isNumeric()) {
        speed = std::max<int32_t>(1, static_cast<int32_t>(int64_t{value->asLong()} * 70 / 100));
    }
    return std::max<int32_t>(1, stitches / speed);
}

inline UIF::IUIFTextProvider* newText(const char* text) { return new UIF::CUIFSimpleTextProvider(text, true); }
// A provider that shows the buffer as it stands.
inline UIF::IUIFTextProvider* newTextOver(const char* buffer) { return new UIF::CUIFSimpleTextProvider(buffer, false); }

}  // namespace UICEby::combined
