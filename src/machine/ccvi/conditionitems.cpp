#include "ccvi/conditionitems.h"

#include "seri/attributes.h"

namespace CCVI {

namespace {

// The table holds the items in number order, from 0.
constexpr bool inNumberOrder() {
    for (int32_t i = 0; i < kConditionItemCount; ++i)
        if (kConditionItemNames[i].value != i) return false;
    return true;
}
static_assert(inNumberOrder(), "data/condition-items.csv lists the items in number order, from 0");

}  // namespace

const char* getConditionItemName(int32_t item) {
    return item >= 0 && item < kConditionItemCount ? kConditionItemNames[item].name : "";
}

int32_t getConditionItemNumber(const std::string& name) {
    for (int32_t i = 0; i < kConditionItemCount; ++i) {
        if (name == kConditionItemNames[i].name) return i;
    }
    return 0;
}

void addConditionItemAttribute(SERI::ISerContext& context, int32_t item, std::string& name) {
    if (item == 0) {
        SERI::addAttribute(context, "ConditionItemName", name);
        return;
    }
    const std::string written = getConditionItemName(item);
    SERI::addDerivedAttribute(context, "ConditionItemName", name, written);
}

}  // namespace CCVI
