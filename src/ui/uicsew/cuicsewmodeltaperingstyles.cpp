/*
 * Translates between a style number and the two tapering parameters in both directions. setValue()
 * stores the style and requests its pair from the table; modelChanged() reads the current pair
 * back and derives the style from it. Both share style_, so the table and the conditions in
 * modelChanged() must be changed together.
 */
#include "uicsew/cuicsewmodeltaperingstyles.h"

#include "fatal/assertionfailed.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"
#include "uicsew/uicsewparameters.h"

namespace UICSew {

namespace {

struct Style {
    float centerLine;
    float angle;
};

// Indexed by style number.
constexpr Style kStyles[] = {{0.0f, 45.0f}, {-1.0f, 45.0f}, {1.0f, 45.0f}, {-1.0f, 60.0f}};

}  // namespace

CUICSewModelTaperingStyles* CUICSewModelTaperingStyles::instance(UICI::CUIParameters* parameters) {
    if (instance_ == nullptr) instance_ = new CUICSewModelTaperingStyles(parameters);
    return instance_;
}

CUICSewModelTaperingStyles::CUICSewModelTaperingStyles(UICI::CUIParameters* parameters) {
    TQX_CHECK(parameters != nullptr);
    UIF::exchangeObserved(centerLine_, parameters->adapter(kCenterLinePosition), this);
    UIF::exchangeObserved(angle_, parameters->adapter(kAngle), this);
}

CUICSewModelTaperingStyles::~CUICSewModelTaperingStyles() {
    UIF::exchangeObserved(centerLine_, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
    UIF::exchangeObserved(angle_, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
    if (instance_ == this) instance_ = nullptr;
}

void CUICSewModelTaperingStyles::setValue(float value) {
    const int32_t style = static_cast<int32_t>(value);
    if (style == style_) return;
    // Stored even when the table has no entry for it; such a style sends nothing but still
    // notifies.
    style_ = style;
    if (style >= 0 && style < 4) {
        sendFloat(kCenterLinePosition, kStyles[style].centerLine);
        sendFloat(kAngle, kStyles[style].angle);
    }
    notifyObservers();
}

void CUICSewModelTaperingStyles::modelChanged() {
    int32_t centerLine = 0;
    int32_t angle = 0;
    // Style 4 holds until setValue() picks another. If either parameter cannot be read, or the
    // pair matches nothing below, the old style stays, yet the observers are told.
    if (style_ != 4 && currentLong(kCenterLinePosition, centerLine) && currentLong(kAngle, angle)) {
        if (angle == 45 && centerLine >= -1 && centerLine <= 1)
            style_ = centerLine == -1 ? 1 : centerLine == 0 ? 0 : 2;
        else if (angle == 60)
            style_ = 3;
    }
    notifyObservers();
}

}  // namespace UICSew
