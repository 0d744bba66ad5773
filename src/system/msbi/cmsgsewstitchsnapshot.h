#pragma once
// Carries a copy of the sender's stitch snapshot. The copy shares the sender's
// patterns, so the sender may clear and rebuild its own combination at once.
#include <cstdint>

#include "mmu/crcptr.h"
#include "msbi/tmsg.h"

namespace MSBI {

class CSewCombinationStitches;

class CMsgSewStitchSnapShot
    : public TMsg<CMsgSewStitchSnapShot, 27, "MsgSewStitchSnapShot", &IMsgHandler::onMsgSewStitchSnapShot> {
public:
    CMsgSewStitchSnapShot(const CSewCombinationStitches& combination, bool isComplete);
    ~CMsgSewStitchSnapShot() override;

    // A new reference to the message's copy.
    MMU::CRcPtr<CSewCombinationStitches> getCombination() const;
    bool getIsComplete() const { return isComplete_; }

private:
    MMU::CRcPtr<CSewCombinationStitches> combination_;
    bool isComplete_;
};

}  // namespace MSBI
