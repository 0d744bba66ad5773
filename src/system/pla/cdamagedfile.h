#pragma once
// Keeps a damaged file of the working folder aside under a new name beside it,
// so that it is never deleted or overwritten while the program goes on
// without it.
#include <string>

#include "fsai/iabstractfactory.h"

namespace PLA {

class CDamagedFile {
public:
    // Suffix of the names damaged files are kept under: "<name>.damaged", then
    // "<name>.damaged-2" and so on.
    static constexpr const char* SUFFIX = FSAI::IAbstractFactory::KEPT_ASIDE_SUFFIX;

    // Moves the file to a free name beside it; the name, or empty when it could not be moved.
    static std::string moveAside(const std::string& name);
    // Copies the file to a free name beside it and leaves it in place; the name, or empty.
    static std::string copyAside(const std::string& name);
    // Writes bytes to a free name beside name; the name, or empty. When the
    // newest copy kept beside name holds the same bytes, no other is made and
    // that copy's name is answered.
    static std::string keepCopy(const std::string& name, const std::string& bytes);
    // The first name beside name that no file has, or empty.
    static std::string freeName(const std::string& name);
};

}  // namespace PLA
