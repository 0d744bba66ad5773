#pragma once
#include <cstdint>
#include <list>

#include "msbi/tmsg.h"
#include "mmu/crcptr.h"
#include "msbi/cebystitchdata.h"

namespace MSBI {

class CEbyRecalculateItem;

class CMsgEbyRecalculateStitchData : public TMsg<CMsgEbyRecalculateStitchData, 3, "MsgEbyRecalculateStitchData",
                                                 &IMsgHandler::onMsgEbyRecalculateStitchData> {
public:
    using ItemIterator = std::list<CEbyRecalculateItem*>::const_iterator;

    CMsgEbyRecalculateStitchData() = default;
    // One item built from the arguments.
    CMsgEbyRecalculateStitchData(int32_t id, const MMU::CRcPtr<CEbyStitchData>& stitchData, float second1,
                                 float second2, float first1, float first2);
    // Deletes every item.
    ~CMsgEbyRecalculateStitchData() override;

    // Appends the item and takes ownership.
    void addItem(CEbyRecalculateItem* item);
    ItemIterator getItemIterator() const { return items_.begin(); }
    ItemIterator getItemIteratorEnd() const { return items_.end(); }

private:
    std::list<CEbyRecalculateItem*> items_;
};

}  // namespace MSBI
