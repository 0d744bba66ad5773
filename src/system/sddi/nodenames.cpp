#include "sddi/nodenames.h"

namespace SDDI {

bool isValidNodeName(const std::string& name) {
    if (name.empty() || name.size() > 127 || name == "." || name == "..") return false;
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?') return false;
    }
    return true;
}

}  // namespace SDDI
