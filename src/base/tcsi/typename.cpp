#include "tcsi/typename.h"

#include <cxxabi.h>

#include <cstdlib>

namespace TCSI {

std::string getTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = "class ";
    name += (status == 0 && demangled != nullptr) ? demangled : type.name();
    std::free(demangled);
    return name;
}

}  // namespace TCSI
