// Writes a table of named numbers as a header: gennametable TABLE OUT NAMESPACE TYPE. A fault of the
// table stops the build with its file and line.
#include <iostream>

#include "nametable.h"
#include "textfile.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: gennametable TABLE OUT NAMESPACE TYPE\n";
        return 2;
    }
    std::string text;
    if (!gentools::readText(argv[1], text)) {
        std::cerr << argv[1] << ":1: cannot be read\n";
        return 1;
    }
    std::vector<nametable::Row> rows;
    const std::vector<std::string> faults = nametable::read(text, argv[1], rows);
    for (const std::string& fault : faults) std::cerr << fault << "\n";
    if (!faults.empty()) return 1;
    const std::string source = std::string(argv[1]).substr(std::string(argv[1]).rfind("/data/") + 1);
    return gentools::writeIfChanged(argv[2], nametable::header(rows, source, argv[3], argv[4])) ? 0 : 1;
}
