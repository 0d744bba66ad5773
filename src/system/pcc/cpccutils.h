#pragma once
// The value of a node's feature: "TQX_FEATURE_TYPE" selects the property that holds it.
#include "mmu/crcptr.h"
#include "pcc/ccatalognode.h"

namespace PARI {
class CParameter;
class CVariant;
}  // namespace PARI

namespace PCC {

class CPCCUtils {
public:
    enum : uint16_t {
        TQX_FEATURE_STRING_VALUE = 234,
        TQX_FEATURE_BOOL_VALUE = 235,
        TQX_FEATURE_LONG_VALUE = 236,
        TQX_FEATURE_TYPE = 242,
    };

    // Null for a null node or a feature type outside 1..6.
    static MMU::CRcPtr<PARI::CParameter> getFeatureValue(const NodeConstPtr& node);
    // A null value sets an empty variant.
    static void setFeatureValue(const NodeConstPtr& node, const PARI::CVariant* value);

private:
    // The value property of a feature type, 0 for none.
    static uint16_t valueIdOf(const CCatalogNode& node);
};

}  // namespace PCC
