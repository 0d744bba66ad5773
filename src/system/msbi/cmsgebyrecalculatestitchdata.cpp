#include "msbi/cmsgebyrecalculatestitchdata.h"

#include "msbi/cebyrecalculateitem.h"

namespace MSBI {

CMsgEbyRecalculateStitchData::CMsgEbyRecalculateStitchData(int32_t id, const MMU::CRcPtr<CEbyStitchData>& stitchData,
                                                           float second1, float second2, float first1, float first2) {
    items_.push_back(new CEbyRecalculateItem(id, stitchData, second1, second2, first1, first2));
}

CMsgEbyRecalculateStitchData::~CMsgEbyRecalculateStitchData() {
    for (CEbyRecalculateItem* item : items_) delete item;
}

void CMsgEbyRecalculateStitchData::addItem(CEbyRecalculateItem* item) { items_.push_back(item); }

}  // namespace MSBI
