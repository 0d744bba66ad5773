#pragma once
// The text of an identity answer: the payload behind the echoed letter, or
// "Invalid" when a byte of it is not an ASCII digit or letter.
#include <cstdint>
#include <string>

namespace ASL {

inline std::string identityText(uint8_t* answer, int32_t length) {
    answer[length] = 0;
    for (int32_t i = 1; i < length; ++i) {
        const uint8_t c = answer[i];
        const bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!alnum) return "Invalid";
    }
    return std::string(reinterpret_cast<const char*>(answer) + 1, static_cast<size_t>(length - 1));
}

}  // namespace ASL
