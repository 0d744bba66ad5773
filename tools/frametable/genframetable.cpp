// Writes the simulation frame's table as a header: genframetable CONTROLS MARKS OUT. A fault of
// the table stops the build with its file and line.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "frametable.h"

namespace {

bool slurp(const char* path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: genframetable CONTROLS MARKS OUT\n";
        return 2;
    }
    std::string controls, marks;
    for (const auto& [path, text] : {std::pair<const char*, std::string*>{argv[1], &controls}, {argv[2], &marks}})
        if (!slurp(path, *text)) {
            std::cerr << path << ": cannot be read\n";
            return 1;
        }
    frametable::Table table;
    const std::vector<std::string> faults = frametable::read(controls, argv[1], marks, argv[2], table);
    for (const std::string& fault : faults) std::cerr << fault << "\n";
    if (!faults.empty()) return 1;
    const std::string text = frametable::header(table);
    std::string before;
    if (slurp(argv[3], before) && before == text) return 0;  // unchanged: its users are not built again
    std::ofstream out(argv[3], std::ios::binary);
    out << text;
    return out ? 0 : 1;
}
