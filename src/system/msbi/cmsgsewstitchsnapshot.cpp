#include "msbi/cmsgsewstitchsnapshot.h"

#include "msbi/csewcombinationstitches.h"

namespace MSBI {

CMsgSewStitchSnapShot::CMsgSewStitchSnapShot(const CSewCombinationStitches& combination, bool isComplete)
    : combination_(new CSewCombinationStitches()), isComplete_(isComplete) {
    combination.copyTo(*combination_);
}

CMsgSewStitchSnapShot::~CMsgSewStitchSnapShot() = default;

MMU::CRcPtr<CSewCombinationStitches> CMsgSewStitchSnapShot::getCombination() const { return combination_; }

}  // namespace MSBI
