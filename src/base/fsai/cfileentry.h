#pragma once
#include <cstdint>
#include <string>

namespace FSAI {

// One directory entry, copied by value.
struct CFileEntry {
    enum : uint32_t { eDirectory = 2, eReadOnly = 4 };
    uint32_t attributes = 0;
    std::string name;
    uint32_t size = 0;  // low 32 bits of the file size
};

}  // namespace FSAI
