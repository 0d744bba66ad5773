#include "pdu/cadjustmenttable.h"

#include <algorithm>

#include "pdu/cadjustmenttableentry.h"
#include "seri/attributes.h"
#include "seri/cglobalfactory.h"
#include "seri/isercontext.h"

namespace PDU {

CAdjustmentTable::CAdjustmentTable() = default;

CAdjustmentTable::~CAdjustmentTable() {
    for (CAdjustmentTableEntry* entry : entries_) delete entry;
}

void CAdjustmentTable::describeAttributes(SERI::ISerContext& context) {
    int32_t resolution = resolution_.value_or(0);
    SERI::addAttribute(context, "Resolution", resolution);
    SERI::addAttribute(context, "Min", min_);
    SERI::addAttribute(context, "Max", max_);
    SERI::addCollection(context, "Table", entries_, SERI::CGlobalFactory::getInstance());
    if (resolution != 0)
        resolution_ = resolution;
    else
        resolution_.reset();
}

bool CAdjustmentTable::computeIndex(int32_t input, int32_t& index) const {
    int64_t x = input;
    if (min_ >= x) {
        index = 0;
        return true;
    }
    if (x > max_) x = max_;
    if (!resolution_) return false;
    if (x < min_ || x > max_) return false;
    // 64 bits: stored ranges may span the whole 32-bit range.
    const int64_t quotient = (x - min_) / *resolution_;
    if (quotient > INT32_MAX || quotient < INT32_MIN) return false;
    index = static_cast<int32_t>(quotient);
    return true;
}

bool CAdjustmentTable::lookup(int32_t input, int32_t& output) const {
    int32_t index = 0;
    if (computeIndex(input, index)) {
        // Stored tables need not hold an entry for every index.
        if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return false;
        output = entries_[static_cast<size_t>(index)]->getOutValue();
        return true;
    }
    for (const CAdjustmentTableEntry* entry : entries_) {
        output = entry->getOutValue();
        if (entry->getInValue() > input) break;
    }
    return true;
}

void CAdjustmentTable::sortEntries() {
    if (!resolution_) {
        std::stable_sort(entries_.begin(), entries_.end(),
                         [](auto* a, auto* b) { return a->getInValue() < b->getInValue(); });
    } else {
        std::stable_sort(entries_.begin(), entries_.end(),
                         [](auto* a, auto* b) { return a->getIndex() < b->getIndex(); });
    }
}

void CAdjustmentTable::registerCreator() {
    SERI::CGlobalFactory::registerCreator(SERI::CGlobalFactory::getInstance(), std::string("CAdjustmentTable"),
                                          []() -> SERI::IComplexType* { return new CAdjustmentTable; });
}

}  // namespace PDU
