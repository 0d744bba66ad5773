#include "pdu/cobjectfactory.h"

#include <algorithm>
#include <cstring>

#include "pdu/ccorrectiontable.h"
#include "seri/seritrace.h"

namespace PDU {

CObjectFactory::CObjectFactory() {
    entries_.push_back({"KeyValuePair", []() -> SERI::IComplexType* { return new CCorrectionTable::CKeyValuePair; }});
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return std::strcmp(a.name, b.name) < 0; });
}

CObjectFactory* CObjectFactory::getInstance() {
    static CObjectFactory instance;
    return &instance;
}

SERI::IComplexType* CObjectFactory::create(const std::string& className) {
    // Signed bounds with an explicit empty check: no wrap below index 0.
    int32_t lower = 0;
    int32_t upper = static_cast<int32_t>(entries_.size()) - 1;
    while (lower <= upper) {
        const int32_t middle = (lower + upper) / 2;
        const int c = std::strcmp(entries_[static_cast<size_t>(middle)].name, className.c_str());
        if (c < 0)
            lower = middle + 1;
        else if (c > 0)
            upper = middle - 1;
        else
            return entries_[static_cast<size_t>(middle)].creator();
    }
    SERI::trace(TCSI::TL_ERROR, "PDU::CObjectFactory: no class creator registered for class: " + className);
    return nullptr;
}

}  // namespace PDU
