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
    std::vector<nametable::Row> rows;
    if (!gentools::readTable(argv[1], rows, nametable::read)) return 1;
    const std::string source = std::string(argv[1]).substr(std::string(argv[1]).rfind("/data/") + 1);
    return gentools::writeIfChanged(argv[2], nametable::header(rows, source, argv[3], argv[4])) ? 0 : 1;
}
