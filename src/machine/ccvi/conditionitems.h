#pragma once
// The condition items by number, named in data/condition-items.csv ("ccvi/conditionitem.h":
// CCVI::eAttachEmbroideryModule); 0 "UNDEFINED" is no item.
#include <cstdint>
#include <iterator>
#include <string>

#include "ccvi/conditionitem.h"

namespace SERI {
class ISerContext;
}

namespace CCVI {

constexpr int32_t kConditionItemCount = static_cast<int32_t>(std::size(kConditionItemNames));

// The item's name; "" outside 0-68.
const char* getConditionItemName(int32_t item);
// Exact lookup in number order; 0 when no name matches.
int32_t getConditionItemNumber(const std::string& name);
// An item message's "ConditionItemName": written as the name of the item number (the name it
// holds when the number is 0), read into the name.
void addConditionItemAttribute(SERI::ISerContext& context, int32_t item, std::string& name);

}  // namespace CCVI
