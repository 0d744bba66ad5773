#include "usp/cdefaultpropertydescriptiontable.h"

namespace USP {

const std::string& CDefaultPropertyDescriptionTable::getPropertyDescription(int32_t parameterId) {
    auto it = descriptions_.find(parameterId);
    return it != descriptions_.end() ? it->second : defaultText_;
}

void CDefaultPropertyDescriptionTable::setPropertyDescription(int32_t parameterId, const char* text) {
    descriptions_.erase(parameterId);
    descriptions_.emplace(parameterId, text);
}

}  // namespace USP
