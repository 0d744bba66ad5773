#pragma once
// The bytes an object holds, to show that something left it as it was.
#include <cstddef>
#include <vector>

namespace testsupport {

template <class T>
std::vector<unsigned char> bytesOf(const T& object) {
    const auto* first = reinterpret_cast<const unsigned char*>(&object);
    return {first, first + sizeof(T)};
}

}  // namespace testsupport
