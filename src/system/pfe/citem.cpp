#include "pfe/citem.h"

#include "pfe/cexpression.h"

namespace PFE {

void CItem::readItemId(CExpression& self) { itemId_ = self.readString("ItemId"); }

void CItem::announce(uint32_t itemType, bool output, const std::string& description, double value, double factor,
                     double rangeMin, double rangeMax, const std::string& unit) {
    PFEI::CMsgPFEItemInitialized::CMsgPFEItemInitializedSender::send(itemId_, itemType, output, description, value,
                                                                     factor, rangeMin, rangeMax, unit);
}

}  // namespace PFE
