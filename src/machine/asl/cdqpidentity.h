#pragma once
// The check of an identity answer: the echoed letter, then digits or letters.
#include <cctype>
#include <cstdint>
#include <string>

namespace ASL {

inline bool isIdentityAnswer(const uint8_t* answer, int32_t length, char letter) {
    if (answer[0] != static_cast<uint8_t>(letter)) return false;
    for (int32_t i = 1; i < length; ++i) {
        if (std::isalnum(answer[i]) == 0) return false;
    }
    return true;
}

inline std::string identityText(const uint8_t* answer, int32_t length) {
    return std::string(reinterpret_cast<const char*>(answer) + 1, static_cast<size_t>(length - 1));
}

}  // namespace ASL
