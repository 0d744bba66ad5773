/*
 * Restores the shared settings to the values their header initialisers give; a new setting needs a
 * line here too.
 */
#include "uicsew/cuicsewdisplaysettings.h"

namespace UICSew {

void CUICSewDisplaySettings::reset() {
    productSwitch_ = false;
    alternativeSelectionTypeSource_ = false;
    combinationThumbnail_ = kCombinationThumbnailAtStart;
    combinationThumbnailFromScreen_ = false;
    patternThumbnail_ = {0, 0};
    iconPatternSpacing_ = kIconPatternSpacingAtStart;
}

}  // namespace UICSew
