#pragma once
// The sewing UI's process-wide display settings: the product sub-applications write them when
// they initialise, the sewing control, its models and the stitch pictures read them. Setting
// one tells nobody, so it must be written before the objects that read it are made or drawn.
// UI thread only.
#include <cstdint>

namespace UICSew {

class CUICSewDisplaySettings {
public:
    struct Size {
        int32_t width;
        int32_t height;
    };

    static constexpr Size kCombinationThumbnailAtStart{50, 50};
    static constexpr int32_t kIconPatternSpacingAtStart = 9;

    // Picks the product's behaviour where the sewing UI knows two.
    static bool productSwitch() { return productSwitch_; }
    static void setProductSwitch(bool on) { productSwitch_ = on; }
    // The pattern-selection-type model shows the effective type instead of the stored one.
    static bool alternativeSelectionTypeSource() { return alternativeSelectionTypeSource_; }
    static void setAlternativeSelectionTypeSource(bool on) { alternativeSelectionTypeSource_ = on; }
    // The picture of a whole combination, in pixels.
    static Size combinationThumbnailSize() { return combinationThumbnail_; }
    static void setCombinationThumbnailSize(int32_t width, int32_t height) { combinationThumbnail_ = {width, height}; }
    // Whether the sewing sub-application has sized that picture from its screen (once a run).
    static bool combinationThumbnailFromScreen() { return combinationThumbnailFromScreen_; }
    static void setCombinationThumbnailFromScreen() { combinationThumbnailFromScreen_ = true; }
    // The picture of one pattern; 0 in either side stores none with a personal pattern.
    static Size patternThumbnailSize() { return patternThumbnail_; }
    static void setPatternThumbnailSize(int32_t width, int32_t height) { patternThumbnail_ = {width, height}; }
    // Millimetres between icon patterns while the product switch is on; 0 switches it off.
    static int32_t iconPatternSpacing() { return iconPatternSpacing_; }
    static void setIconPatternSpacing(int32_t millimetres) { iconPatternSpacing_ = millimetres; }

    // Every setting back to its value at start.
    static void reset();

private:
    static inline bool productSwitch_ = false;
    static inline bool alternativeSelectionTypeSource_ = false;
    static inline Size combinationThumbnail_ = kCombinationThumbnailAtStart;
    static inline bool combinationThumbnailFromScreen_ = false;
    static inline Size patternThumbnail_{0, 0};
    static inline int32_t iconPatternSpacing_ = kIconPatternSpacingAtStart;
};

}  // namespace UICSew
