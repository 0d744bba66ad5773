/*
 * Writes the display constants of the sewing screens into class-wide settings rather than into one
 * widget or window.
 */
#include "uickelto2/uikelto2sewsettings.h"

#include "uici/cuiparamadapter.h"
#include "uicsew/cuicsewdisplaysettings.h"
#include "uicsew/cuicsewstitchsnapshot.h"
#include "uif/cuiflist.h"

namespace UICKelto2 {

namespace {

constexpr int32_t kCombinationHeight = 30;
constexpr int32_t kPatternWidth = 80;
constexpr int32_t kPatternHeight = 60;
constexpr uint32_t kStitchColour = 0xFAFAFA;
constexpr uint32_t kForbiddenColour = 0xFF0000;
constexpr float kScaleXMaximum = 1.0f;

}  // namespace

// The setters are static, so a second call replaces what the first wrote, and the screen that
// initialised last determines the combination width.
void writeSewDisplaySettings(int32_t combinationWidth) {
    using UICSew::CUICSewDisplaySettings;
    CUICSewDisplaySettings::setProductSwitch(true);
    // The height is fixed, giving 270 by 30 for sewing and 550 by 30 for the stitch regulator.
    CUICSewDisplaySettings::setCombinationThumbnailSize(combinationWidth, kCombinationHeight);
    CUICSewDisplaySettings::setPatternThumbnailSize(kPatternWidth, kPatternHeight);
    CUICSewDisplaySettings::setIconPatternSpacing(0);
    UICSew::CUICSewStitchSnapshot::setStitchColour(kStitchColour);
    UICSew::CUICSewStitchSnapshot::setForbiddenColour(kForbiddenColour);
    UIF::CUIFList::setGlobalOption(UIF::CUIFList::kOptionKeepScrollButtons, true);
    UICI::CUIParamAdapter::setScaleXMaximum(kScaleXMaximum);
}

}  // namespace UICKelto2
