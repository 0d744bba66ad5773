#pragma once
// The files of the build's generators: a source read whole, and a header written only when its text
// changed, so that what includes it is not built again.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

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

// Reads the table at path into rows with read(text, path, rows), which answers the table's faults
// ("file:line: reason"); false, with each fault on standard error, when the file cannot be read or
// has one.
template <class Row, class Read>
bool readTable(const char* path, std::vector<Row>& rows, Read read) {
    std::string text;
    if (!readText(path, text)) {
        std::cerr << path << ":1: cannot be read\n";
        return false;
    }
    const std::vector<std::string> faults = read(text, path, rows);
    for (const std::string& fault : faults) std::cerr << fault << "\n";
    return faults.empty();
}

}  // namespace gentools
