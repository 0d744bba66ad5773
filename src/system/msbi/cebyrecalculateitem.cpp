#include "msbi/cebyrecalculateitem.h"

namespace MSBI {

CEbyRecalculateItem::CEbyRecalculateItem(int32_t id, const MMU::CRcPtr<CEbyStitchData>& stitchData, float second1,
                                         float second2, float first1, float first2)
    : id_(id), stitchData_(stitchData), first1_(first1), first2_(first2), second1_(second1), second2_(second2) {}

}  // namespace MSBI
