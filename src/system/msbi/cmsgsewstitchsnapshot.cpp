#include "msbi/cmsgsewstitchsnapshot.h"

#include "msbi/csewcombinationstitches.h"
#include "msbi/imsghandler.h"

namespace MSBI {

CMsgSewStitchSnapShot::CMsgSewStitchSnapShot(const CSewCombinationStitches& combination, bool isComplete)
    : combination_(new CSewCombinationStitches()), isComplete_(isComplete) {
    combination.copyTo(*combination_);
}

CMsgSewStitchSnapShot::~CMsgSewStitchSnapShot() = default;

const char* CMsgSewStitchSnapShot::getName() const { return "MsgSewStitchSnapShot"; }

int32_t CMsgSewStitchSnapShot::getType() const { return TYPE; }

void CMsgSewStitchSnapShot::accept(IMsgHandler* handler) { handler->onMsgSewStitchSnapShot(this); }

MMU::CRcPtr<CSewCombinationStitches> CMsgSewStitchSnapShot::getCombination() const { return combination_; }

}  // namespace MSBI
