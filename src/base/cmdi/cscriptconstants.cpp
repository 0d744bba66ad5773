#include "cmdi/cscriptconstants.h"

namespace CMDI {

CScriptConstants& CScriptConstants::getInstance() {
    static CScriptConstants instance;
    return instance;
}

void CScriptConstants::add(const std::string& name, double value) { constants_[name] = value; }

bool CScriptConstants::find(const std::string& name, double& value) const {
    const auto it = constants_.find(name);
    if (it == constants_.end()) return false;
    value = it->second;
    return true;
}

}  // namespace CMDI
