#pragma once
// A class name as a template argument of the message templates.
#include <algorithm>
#include <cstddef>

namespace MSGI {

template <std::size_t N>
struct CClassName {
    constexpr CClassName(const char (&text)[N]) { std::copy_n(text, N, value); }
    char value[N];
};

}  // namespace MSGI
