#pragma once
// The bytes of one firmware page and the word address it starts at.
#include <cstdint>
#include <vector>

namespace ASL {

struct CPageData {
    uint16_t wordAddress = 0;
    std::vector<uint8_t> bytes;
};

}  // namespace ASL
