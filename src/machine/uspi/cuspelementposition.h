#pragma once
// Names an element of the active combination; -1 (any negative value) leaves
// an index out. All four negative name the iterator's current position.
#include <cstdint>

namespace USPI {

class CUspElementPosition {
public:
    bool isUnset() const { return action < 0 && combination < 0 && pattern < 0 && segment < 0; }

    int32_t action = -1;
    int32_t combination = -1;
    int32_t pattern = -1;
    int32_t segment = -1;
};

}  // namespace USPI
