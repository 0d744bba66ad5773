#include "cmdi/csessionfunctiontable.h"

#include "cmdi/ccmdfunctiondefine.h"

namespace CMDI {

bool CSessionFunctionTable::add(const std::string& name, CCmdFunctionDefine* define) {
    auto [it, inserted] = functions_.emplace(name, define);
    return inserted || it->second == define;
}

ICmd* CSessionFunctionTable::find(const std::string& name) const {
    auto it = functions_.find(name);
    return it != functions_.end() ? it->second->getBody() : nullptr;
}

void CSessionFunctionTable::remove(const std::string& name, const CCmdFunctionDefine* define) {
    auto it = functions_.find(name);
    if (it != functions_.end() && it->second == define) functions_.erase(it);
}

}  // namespace CMDI
