#pragma once
// The table of the 32 exception types, sorted by name.
#include <cstdint>

namespace EXMI {

class CExceptionInfo {
public:
    static constexpr int32_t COUNT = 32;

    // Name of the type with that number; "UNDEF" when no entry has it.
    static const char* getName(int32_t number);
    // Name at a table position; "UNDEF" outside 0..31.
    static const char* getNameAt(int32_t position);
    // Number at a table position; -1 outside 0..31.
    static int32_t getNumberAt(int32_t position);
    static int32_t getCount();
    // Table position of a name (bisection); -1 when absent.
    static int16_t getPosition(const char* name);
};

}  // namespace EXMI
