// Checks the shipped command scripts at build time and touches <stamp> when they hold; each fault
// as "file:line: text", and the build stops.
//
//   checkscripts <sources folder> <stamp> [--constants <table> | --fields <table>]... <script group> ...
//
// A constants table names script constants the program registers (data/stop-reasons.csv); a fields
// table the fields of the registered commands and messages (listscriptfields). A group is one
// script, or several joined by "," that run in one session (a variable one writes is read by
// another).
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "scriptcheck.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: checkscripts <sources folder> <stamp> [--constants <table> | --fields <table>]... "
                     "<script group> ...\n";
        return 2;
    }
    scriptcheck::Known known = scriptcheck::knownFrom(argv[1]);
    int faults = 0;
    int i = 3;
    for (; i + 1 < argc && (std::string(argv[i]) == "--constants" || std::string(argv[i]) == "--fields"); i += 2) {
        const bool constants = std::string(argv[i]) == "--constants";
        std::ifstream in(argv[i + 1], std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in ||
            !(constants ? scriptcheck::addConstants(text.str(), known) : scriptcheck::addFields(text.str(), known))) {
            std::cerr << argv[i + 1] << ":1: not read as a table of " << (constants ? "script constants" : "fields")
                      << "\n";
            ++faults;
        }
    }
    for (; i < argc; ++i) {
        std::vector<scriptcheck::Script> group;
        std::stringstream paths(argv[i]);
        for (std::string path; std::getline(paths, path, ',');) {
            std::ifstream in(path, std::ios::binary);
            if (!in) {
                std::cerr << path << ":1: cannot be read\n";
                ++faults;
                continue;
            }
            std::stringstream text;
            text << in.rdbuf();
            group.push_back({path, text.str()});
        }
        for (const std::string& fault : scriptcheck::check(group, known)) {
            std::cerr << fault << "\n";
            ++faults;
        }
    }
    if (faults != 0) {
        std::cerr << "checkscripts: " << faults << " fault(s) in the shipped scripts\n";
        return 1;
    }
    std::ofstream(argv[2]) << "checked\n";
    return 0;
}
