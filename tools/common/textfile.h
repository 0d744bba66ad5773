#pragma once
// The files of the build's generators: a source read whole, and a header written only when its text
// changed, so that what includes it is not built again.
#include <fstream>
#include <iterator>
#include <string>

namespace gentools {

inline bool readText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

inline bool writeIfChanged(const std::string& path, const std::string& text) {
    std::string before;
    if (readText(path, before) && before == text) return true;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace gentools
