#pragma once
#include <cstdint>
#include <list>

#include "msbi/cmsg.h"
#include "mmu/crcptr.h"
#include "msbi/cebystitchdata.h"

namespace MSBI {

class CEbyRecalculateItem;

class CMsgEbyRecalculateStitchData : public CMsg {
public:
    static constexpr int32_t TYPE = 3;
    using ItemIterator = std::list<CEbyRecalculateItem*>::const_iterator;

    CMsgEbyRecalculateStitchData() = default;
    // One item built from the arguments.
    CMsgEbyRecalculateStitchData(int32_t id, const MMU::CRcPtr<CEbyStitchData>& stitchData, float second1,
                                 float second2, float first1, float first2);
    // Deletes every item.
    ~CMsgEbyRecalculateStitchData() override;

    const char* getName() const override;
    int32_t getType() const override;
    void accept(IMsgHandler* handler) override;

    // Appends the item and takes ownership.
    void addItem(CEbyRecalculateItem* item);
    ItemIterator getItemIterator() const { return items_.begin(); }
    ItemIterator getItemIteratorEnd() const { return items_.end(); }

private:
    std::list<CEbyRecalculateItem*> items_;
};

}  // namespace MSBI
