// Writes the sewing screens' constant tables from the text tables of data/ui.
//
//   genuitables <bitmaps> <looks> <views> <layout> <param-catalogue.csv> <pictures.csv> <folder>
//   genuitables museguide <bitmaps> <looks> <layout> <param-catalogue.csv> <pictures.csv>
//               <sewpictures.csv> <folder>
//
// The second form writes the sewing advice window's tables (museguidetables.cpp,
// museguidelookhelpers.h, museguidepictures.csv).
// Into <folder>: sewtables.cpp (the tables and the named look helpers), sewinglookhelpers.h
// (their declarations) and sewpictures.csv (manifest rows for the picture generator of the
// bitmaps that <pictures.csv> does not draw). A fault stops it with the file and line.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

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
    // "museguide" first: the sewing advice window's tables, which have no stitch views.
    const bool museGuide = argc > 1 && std::string(argv[1]) == "museguide";
    if (museGuide) {
        --argc;
        ++argv;
    }
    const int sourceCount = 6;
    if (argc != sourceCount + 2) {
        std::fprintf(stderr,
                     "usage: genuitables <bitmaps> <looks> <views> <layout> <catalogue> <pictures> <folder>\n"
                     "       genuitables museguide <bitmaps> <looks> <layout> <catalogue> <pictures> <sewpictures> "
                     "<folder>\n");
        return 1;
    }
    uitables::Inputs in;
    uitables::Source* sewing[] = {&in.bitmaps, &in.looks, &in.views, &in.layout, &in.catalogue, &in.pictures};
    uitables::Source sewPictures;
    uitables::Source* advice[] = {&in.bitmaps, &in.looks, &in.layout, &in.catalogue, &in.pictures, &sewPictures};
    for (int i = 0; i < sourceCount; ++i)
        if (!readText(argv[i + 1], *(museGuide ? advice : sewing)[i])) {
            std::fprintf(stderr, "genuitables: %s cannot be read\n", argv[i + 1]);
            return 1;
        }
    // The sewing screens' pictures are drawn already: the advice draws only the rest.
    if (museGuide) in.pictures.text += "\n" + sewPictures.text;
    uitables::Outputs out;
    std::string error;
    const uitables::Family& family = museGuide ? uitables::museGuideFamily() : uitables::sewingFamily();
    if (!uitables::generate(in, family, out, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const std::string folder = argv[sourceCount + 1];
    const std::string stem = museGuide ? "museguide" : "sew";
    if (!writeText(folder + "/" + stem + "tables.cpp", out.tables) ||
        !writeText(folder + "/" + family.helpers, out.helpers) ||
        !writeText(folder + "/" + stem + "pictures.csv", out.pictures)) {
        std::fprintf(stderr, "genuitables: %s cannot be written\n", folder.c_str());
        return 1;
    }
    return 0;
}
