#include "pcc/ichildnodefactory.h"

namespace PCC {

void IChildNodeFactory::loadProperty(CCatalogNode*, PARI::CRwParamSet*, int32_t) {}

bool IChildNodeFactory::renameNode(CCatalogNode*, const std::string&) { return false; }

}  // namespace PCC
