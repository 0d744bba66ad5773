#pragma once
// How the recalculation reads the stitches of a design and writes the new ones.
#include <cstdint>

namespace ESP {

class IEspDataProvider {
public:
    virtual ~IEspDataProvider() = default;
    // The next record as a relative move (0.1 mm) and up to five codes; false
    // when there is none (then x, y and the codes may stay untouched).
    virtual bool getNextStitch(int32_t& x, int32_t& y, int32_t codes[5]) = 0;
    // One output record: the low bytes of the move and the function code.
    virtual void putStitch(int8_t x, int8_t y, int32_t code) = 0;
};

}  // namespace ESP
