#include "mac/cmodechangerestrictor.h"

#include "seri/ccomplexmap.h"
#include "seri/csimplecollection.h"
#include "seri/isercontext.h"

namespace MAC {

void CModeChangeRestrictor::CWhiteListEntry::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleCollection<std::vector<uint16_t>> toModes("ToModes", &toModes_);
    context.addCollection(toModes);
}

CModeChangeRestrictor::~CModeChangeRestrictor() { clear(); }

void CModeChangeRestrictor::clear() {
    for (auto& entry : whiteMap_) delete entry.second;
    whiteMap_.clear();
}

bool CModeChangeRestrictor::isChangeAllowed(int32_t, int32_t) const { return true; }

void CModeChangeRestrictor::describeAttributes(SERI::ISerContext& context) {
    SERI::CComplexMap<uint16_t, CWhiteListEntry> whiteMap("WhiteMap", &whiteMap_, this);
    context.addCollection(whiteMap);
}

SERI::IComplexType* CModeChangeRestrictor::create(const std::string& className) {
    if (className == CWhiteListEntry::kClassName) return new CWhiteListEntry();
    return nullptr;
}

}  // namespace MAC
