#pragma once
// "class " followed by the demangled qualified name of a type.
#include <string>
#include <typeinfo>

namespace TCSI {
std::string getTypeName(const std::type_info& type);
}
