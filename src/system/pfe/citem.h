#pragma once
// What input and output items share: the item id ("ItemId") and the sender of
// the item's own announcement.
#include <string>

#include "pfei/cmsgpfeiteminitialized.h"

namespace PFE {

class CExpression;

class CItem : public PFEI::CMsgPFEItemInitialized::CMsgPFEItemInitializedSender {
public:
    ~CItem() override = default;
    // Reads "ItemId" from the item's own attributes.
    virtual void readItemId(CExpression& self);
    const std::string& getItemId() const { return itemId_; }

protected:
    void announce(uint32_t itemType, bool output, const std::string& description, double value, double factor,
                  double rangeMin, double rangeMax, const std::string& unit);

private:
    std::string itemId_;
};

}  // namespace PFE
