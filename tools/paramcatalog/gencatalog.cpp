// Writes the parameter catalogue's headers: gencatalog CATALOGUE TABLES IDS. A fault of the
// catalogue (a row, or a total that differs) stops the build with its file and line.
#include <iostream>

#include "paramcatalog.h"
#include "textfile.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: gencatalog CATALOGUE TABLES IDS\n";
        return 2;
    }
    std::vector<paramcatalog::Row> rows;
    if (!gentools::readTable(argv[1], rows, paramcatalog::read)) return 1;
    return gentools::writeIfChanged(argv[2], paramcatalog::tablesHeader(rows)) &&
                   gentools::writeIfChanged(argv[3], paramcatalog::idsHeader(rows))
               ? 0
               : 1;
}
