// Writes the sewing screens' constant tables from the text tables of data/ui.
//
//   genuitables <bitmaps> <looks> <views> <layout> <param-catalogue.csv> <pictures.csv> <folder>
//
// Into <folder>: sewtables.cpp (the tables and the named look helpers), sewinglookhelpers.h
// (their declarations) and sewpictures.csv (manifest rows for the picture generator of the
// bitmaps that <pictures.csv> does not draw) and sewunmatchedlooks.txt (the layout's looks that
// match no helper). A fault stops it with the file and line.
//
//   genuitables --setup <bitmaps-setup.txt> <folder>
//
// writes stptables.cpp, the setup screens' bitmap getters, into <folder>.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "setuptables.h"
#include "uitables.h"

namespace {

bool readText(const char* path, uitables::Source& source) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    source = {path, text.str()};
    return true;
}

// Rewrites a file only when its content changes, so that an unchanged table compiles nothing.
bool writeText(const std::string& path, const std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (in) {
        std::ostringstream old;
        old << in.rdbuf();
        if (old.str() == text) return true;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--setup") {
        uitables::Source list;
        std::string table;
        std::string error;
        if (!readText(argv[2], list)) {
            std::fprintf(stderr, "genuitables: %s cannot be read\n", argv[2]);
            return 1;
        }
        if (!uitables::generateSetupBitmaps(list, table, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        if (!writeText(std::string(argv[3]) + "/stptables.cpp", table)) {
            std::fprintf(stderr, "genuitables: %s cannot be written\n", argv[3]);
            return 1;
        }
        return 0;
    }
    if (argc != 8) {
        std::fprintf(stderr, "usage: genuitables <bitmaps> <looks> <views> <layout> <catalogue> <pictures> <folder>\n");
        return 1;
    }
    uitables::Inputs in;
    uitables::Source* sources[] = {&in.bitmaps, &in.looks, &in.views, &in.layout, &in.catalogue, &in.pictures};
    for (int i = 0; i < 6; ++i)
        if (!readText(argv[i + 1], *sources[i])) {
            std::fprintf(stderr, "genuitables: %s cannot be read\n", argv[i + 1]);
            return 1;
        }
    uitables::Outputs out;
    std::string error;
    if (!uitables::generate(in, out, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const std::string folder = argv[7];
    if (!writeText(folder + "/sewtables.cpp", out.tables) || !writeText(folder + "/sewinglookhelpers.h", out.helpers) ||
        !writeText(folder + "/sewpictures.csv", out.pictures) ||
        !writeText(folder + "/sewunmatchedlooks.txt", out.unmatchedLooks)) {
        std::fprintf(stderr, "genuitables: %s cannot be written\n", folder.c_str());
        return 1;
    }
    return 0;
}
