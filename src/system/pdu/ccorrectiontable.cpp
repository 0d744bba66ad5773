#include "pdu/ccorrectiontable.h"

#include <algorithm>

#include "pdu/cobjectfactory.h"
#include "seri/attributes.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace PDU {

void CCorrectionTable::CKeyValuePair::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "SOLL_WERT", target_);
    SERI::addAttribute(context, "EINSTELL_WERT", setting_);
}

CCorrectionTable::CCorrectionTable() = default;

CCorrectionTable::CCorrectionTable(const std::string& name) : name_(name) {}

CCorrectionTable::CCorrectionTable(const std::string& name, uint16_t id) : name_(name), id_(id) { TQX_CHECK(id != 0); }

CCorrectionTable::~CCorrectionTable() {
    for (CKeyValuePair* pair : pairs_) delete pair;
}

void CCorrectionTable::describeAttributes(SERI::ISerContext& context) {
    SERI::addCollection(context, "VALUE_TABLE", pairs_, CObjectFactory::getInstance());
    valid_ = true;
}

int32_t CCorrectionTable::findSegment(double x) const {
    const int32_t count = getCount();
    if (x < 0.0 || count <= 2) {
        for (int32_t i = 0; i < count; ++i)
            if (pairs_[static_cast<size_t>(i)]->getTarget() > x) return i - 1;
        return count - 1;
    }
    for (int32_t i = count - 1; i >= 0; --i)
        if (pairs_[static_cast<size_t>(i)]->getTarget() <= x) return i;
    return -1;
}

const CCorrectionTable::CKeyValuePair& CCorrectionTable::getPair(int32_t index) const {
    TQX_CHECK(index >= 0 && index < getCount());
    return *pairs_[static_cast<size_t>(index)];
}

void CCorrectionTable::sortByTarget() {
    std::stable_sort(pairs_.begin(), pairs_.end(), [](auto* a, auto* b) { return a->getTarget() < b->getTarget(); });
}

}  // namespace PDU
