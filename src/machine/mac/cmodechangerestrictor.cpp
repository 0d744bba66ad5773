#include "mac/cmodechangerestrictor.h"

#include "seri/attributes.h"
#include "seri/isercontext.h"

namespace MAC {

namespace {

// Stands for a stored item of another class: it takes the item's element, and
// the map then drops it with an error trace instead of failing the whole list.
class CSkippedItem : public SERI::IComplexType {
public:
    const char* getClassName() override { return "SkippedItem"; }
    void describeAttributes(SERI::ISerContext&) override {}
    uint16_t getObjectId() override { return 0; }
    void setObjectId(uint16_t) override {}
};

class CReadingFactory : public SERI::IComplexTypeFactory {
public:
    explicit CReadingFactory(SERI::IComplexTypeFactory& factory) : factory_(factory) {}
    SERI::IComplexType* create(const std::string& className) override {
        SERI::IComplexType* object = factory_.create(className);
        return object != nullptr ? object : new CSkippedItem();
    }

private:
    SERI::IComplexTypeFactory& factory_;
};

}  // namespace

void CModeChangeRestrictor::CWhiteListEntry::describeAttributes(SERI::ISerContext& context) {
    SERI::addCollection(context, "ToModes", toModes_);
}

CModeChangeRestrictor::~CModeChangeRestrictor() { clear(); }

void CModeChangeRestrictor::clear() {
    for (auto& entry : whiteMap_) delete entry.second;
    whiteMap_.clear();
}

bool CModeChangeRestrictor::isChangeAllowed(int32_t, int32_t) const { return true; }

void CModeChangeRestrictor::describeAttributes(SERI::ISerContext& context) {
    CReadingFactory factory(*this);
    SERI::addCollection(context, "WhiteMap", whiteMap_, &factory);
}

SERI::IComplexType* CModeChangeRestrictor::create(const std::string& className) {
    if (className == CWhiteListEntry::kClassName) return new CWhiteListEntry();
    return nullptr;
}

}  // namespace MAC
