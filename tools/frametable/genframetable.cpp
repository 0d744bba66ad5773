// Writes the simulation frame's table as a header: genframetable CONTROLS MARKS OUT. A fault of
// the table stops the build with its file and line.
#include <iostream>
#include <string>

#include "frametable.h"
#include "textfile.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: genframetable CONTROLS MARKS OUT\n";
        return 2;
    }
    std::string controls, marks;
    for (const auto& [path, text] : {std::pair<const char*, std::string*>{argv[1], &controls}, {argv[2], &marks}})
        if (!gentools::readText(path, *text)) {
            std::cerr << path << ":1: cannot be read\n";
            return 1;
        }
    frametable::Table table;
    const std::vector<std::string> faults = frametable::read(controls, argv[1], marks, argv[2], table);
    for (const std::string& fault : faults) std::cerr << fault << "\n";
    if (!faults.empty()) return 1;
    return gentools::writeIfChanged(argv[3], frametable::header(table)) ? 0 : 1;
}
