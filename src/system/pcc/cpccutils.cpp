#include "pcc/cpccutils.h"

#include "fatal/assertionfailed.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"

namespace PCC {

uint16_t CPCCUtils::valueIdOf(const CCatalogNode& node) {
    MMU::CRcPtr<PARI::CParameter> type = node.getProperty(TQX_FEATURE_TYPE);
    TQX_CHECK(!type.isNull());
    const PARI::CVariant* value = type->getValue(PARI::CParameter::TEMP, true);
    switch (value != nullptr ? value->asLong() : 0) {
        case 1:
        case 3:
            return TQX_FEATURE_LONG_VALUE;
        case 2:
        case 4:
            return TQX_FEATURE_STRING_VALUE;
        case 5:
        case 6:
            return TQX_FEATURE_BOOL_VALUE;
        default:
            return 0;
    }
}

MMU::CRcPtr<PARI::CParameter> CPCCUtils::getFeatureValue(const NodeConstPtr& node) {
    if (node.isNull()) return {};
    const uint16_t id = valueIdOf(*node);
    return id != 0 ? node->getProperty(id) : MMU::CRcPtr<PARI::CParameter>();
}

void CPCCUtils::setFeatureValue(const NodeConstPtr& node, const PARI::CVariant* value) {
    if (node.isNull()) return;
    const uint16_t id = valueIdOf(*node);
    if (id == 0) return;
    auto* copy = value != nullptr ? PARI::CVariant::clone(value) : new PARI::CVariant();
    const_cast<CCatalogNode*>(node.get())->setProperty(MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(id, copy)));
}

}  // namespace PCC
