// Writes the sewing screens' constant tables from the text tables of data/ui.
//
//   genuitables <bitmaps> <looks> <views> <layout> <param-catalogue.csv> <pictures.csv> <folder>
//   genuitables --embroidery <bitmaps> <looks> <layout> <sewing-bitmaps> <pictures.csv> <folder>
//   genuitables --service <bitmaps> <looks> <tree> <pictures.csv> <folder>
//   genuitables --dqp <bitmaps> <looks> <sewing-bitmaps> <param-catalogue.csv> <pictures.csv> <folder>
//       <layout> [<layout> ...]
//   genuitables --museguide <bitmaps> <looks> <layout> <param-catalogue.csv> <pictures.csv>
//       <sewpictures.csv> <folder>
//   genuitables --setup <bitmaps-setup.txt> <looks> <layout> <param-catalogue.csv> <pictures.csv> <folder>
//       [<pictures> ...]
//   genuitables --help-pages <pages folder> <stamp> <layout>[,<layout> ...] ...
//
// Into <folder>: sewtables.cpp (the tables and the named look helpers), sewinglookhelpers.h
// (their declarations) and sewpictures.csv (manifest rows for the picture generator of the
// bitmaps that <pictures.csv> does not draw) and sewunmatchedlooks.txt (the layout's looks that
// match no helper); for the embroidery screens ebytables.cpp and ebypictures.csv; for the service
// screens srctables.cpp and srcpictures.csv; for the stitch-regulator screen dqptables.cpp,
// dqplooks.h and dqppictures.csv; for the sewing advice window museguidetables.cpp,
// museguidelookhelpers.h and museguidepictures.csv; for the setup screens stptables.cpp (their
// bitmap getters), setuptables.cpp, setuplookhelpers.h and setuppictures.csv. With --help-pages it
// checks that every help id and page link of each family's layouts (one argument, its files
// joined by ",") names a page of the folder, and touches <stamp>. A fault stops it with the file
// and line.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dqptables.h"
#include "ebytables.h"
#include "helppages.h"
#include "museguidetables.h"
#include "servicetables.h"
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

// The embroidery screens' tables from <bitmaps> <looks> <layout> <sewing-bitmaps> <pictures> <folder>.
int embroidery(char** argv) {
    uitables::EbyInputs in;
    uitables::Source* sources[] = {&in.bitmaps, &in.looks, &in.layout, &in.sewingBitmaps, &in.pictures};
    for (int i = 0; i < 5; ++i)
        if (!readText(argv[i], *sources[i])) {
            std::fprintf(stderr, "genuitables: %s cannot be read\n", argv[i]);
            return 1;
        }
    uitables::EbyOutputs out;
    std::string error;
    if (!uitables::generateEmbroidery(in, out, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const std::string folder = argv[5];
    if (!writeText(folder + "/ebytables.cpp", out.tables) || !writeText(folder + "/ebypictures.csv", out.pictures)) {
        std::fprintf(stderr, "genuitables: %s cannot be written\n", folder.c_str());
        return 1;
    }
    return 0;
}

// The service screens' tables from <bitmaps> <looks> <tree> <pictures> <folder>.
int serviceTables(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: genuitables --service <bitmaps> <looks> <tree> <pictures> <folder>\n");
        return 1;
    }
    uitables::ServiceInputs in;
    uitables::Source* sources[] = {&in.bitmaps, &in.looks, &in.tree, &in.pictures};
    for (int i = 0; i < 4; ++i)
        if (!readText(argv[i + 2], *sources[i])) {
            std::fprintf(stderr, "genuitables: %s cannot be read\n", argv[i + 2]);
            return 1;
        }
    uitables::ServiceOutputs out;
    std::string error;
    if (!uitables::generateService(in, out, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const std::string folder = argv[6];
    if (!writeText(folder + "/srctables.cpp", out.tables) || !writeText(folder + "/srcpictures.csv", out.pictures)) {
        std::fprintf(stderr, "genuitables: %s cannot be written\n", folder.c_str());
        return 1;
    }
    return 0;
}

// The stitch-regulator screen's tables.
int generateDqp(int argc, char** argv) {
    if (argc < 9) {
        std::fprintf(stderr,
                     "usage: genuitables --dqp <bitmaps> <looks> <sewing-bitmaps> <catalogue> <pictures> "
                     "<folder> <layout> ...\n");
        return 1;
    }
    uitables::DqpInputs in;
    uitables::Source* sources[] = {&in.bitmaps, &in.looks, &in.sewingBitmaps, &in.catalogue, &in.pictures};
    for (int i = 0; i < 5; ++i)
        if (!readText(argv[i + 2], *sources[i])) {
            std::fprintf(stderr, "genuitables: %s cannot be read\n", argv[i + 2]);
            return 1;
        }
    for (int i = 8; i < argc; ++i) {
        in.layout.emplace_back();
        if (!readText(argv[i], in.layout.back())) {
            std::fprintf(stderr, "genuitables: %s cannot be read\n", argv[i]);
            return 1;
        }
    }
    uitables::DqpOutputs out;
    std::string error;
    if (!uitables::generateDqp(in, out, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const std::string folder = argv[7];
    if (!writeText(folder + "/dqptables.cpp", out.tables) || !writeText(folder + "/dqplooks.h", out.looks) ||
        !writeText(folder + "/dqppictures.csv", out.pictures)) {
        std::fprintf(stderr, "genuitables: %s cannot be written\n", folder.c_str());
        return 1;
    }
    return 0;
}

// The sewing advice window's tables; its pictures are those that neither <pictures> nor
// <sewpictures> draws.
int museGuideTables(int argc, char** argv) {
    if (argc != 9) {
        std::fprintf(stderr,
                     "usage: genuitables --museguide <bitmaps> <looks> <layout> <catalogue> <pictures> <sewpictures> "
                     "<folder>\n");
        return 1;
    }
    uitables::MuseGuideInputs in;
    uitables::Source* sources[] = {&in.bitmaps, &in.looks, &in.layout, &in.catalogue, &in.pictures, &in.sewPictures};
    for (int i = 0; i < 6; ++i)
        if (!readText(argv[i + 2], *sources[i])) {
            std::fprintf(stderr, "genuitables: %s cannot be read\n", argv[i + 2]);
            return 1;
        }
    uitables::Outputs out;
    std::string error;
    if (!uitables::generateMuseGuide(in, out, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const std::string folder = argv[8];
    if (!writeText(folder + "/museguidetables.cpp", out.tables) ||
        !writeText(folder + "/museguidelookhelpers.h", out.helpers) ||
        !writeText(folder + "/museguidepictures.csv", out.pictures)) {
        std::fprintf(stderr, "genuitables: %s cannot be written\n", folder.c_str());
        return 1;
    }
    return 0;
}

// The setup screens' bitmap getters and tree from <bitmaps> <looks> <layout> <catalogue>
// <pictures> <folder> [<pictures> ...]: the pictures of all the manifests are drawn already.
int setupTables(int argc, char** argv) {
    if (argc < 8) {
        std::fprintf(stderr,
                     "usage: genuitables --setup <bitmaps> <looks> <layout> <catalogue> <pictures> <folder> "
                     "[<pictures> ...]\n");
        return 1;
    }
    uitables::SetupInputs in;
    uitables::Source* sources[] = {&in.bitmaps, &in.looks, &in.layout, &in.catalogue, &in.pictures};
    for (int i = 0; i < 5; ++i)
        if (!readText(argv[i + 2], *sources[i])) {
            std::fprintf(stderr, "genuitables: %s cannot be read\n", argv[i + 2]);
            return 1;
        }
    for (int i = 8; i < argc; ++i) {
        uitables::Source more;
        if (!readText(argv[i], more)) {
            std::fprintf(stderr, "genuitables: %s cannot be read\n", argv[i]);
            return 1;
        }
        in.pictures.text += "\n" + more.text;
    }
    uitables::SetupOutputs out;
    std::string error;
    if (!uitables::generateSetup(in, out, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const std::string folder = argv[7];
    if (!writeText(folder + "/stptables.cpp", out.getters) ||
        !writeText(folder + "/setuptables.cpp", out.tree.tables) ||
        !writeText(folder + "/setuplookhelpers.h", out.tree.helpers) ||
        !writeText(folder + "/setuppictures.csv", out.tree.pictures)) {
        std::fprintf(stderr, "genuitables: %s cannot be written\n", folder.c_str());
        return 1;
    }
    return 0;
}

// Each family's layouts against the authored help pages; the stamp is written when all hold.
int helpPages(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: genuitables --help-pages <pages folder> <stamp> <layout>[,<layout> ...] ...\n");
        return 1;
    }
    for (int i = 4; i < argc; ++i) {
        std::vector<uitables::Source> family;
        std::stringstream files(argv[i]);
        for (std::string file; std::getline(files, file, ',');) {
            family.emplace_back();
            if (!readText(file.c_str(), family.back())) {
                std::fprintf(stderr, "genuitables: %s cannot be read\n", file.c_str());
                return 1;
            }
        }
        std::string error;
        if (!uitables::checkHelpPages(family, argv[2], error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    if (!writeText(argv[3], "")) {
        std::fprintf(stderr, "genuitables: %s cannot be written\n", argv[3]);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--help-pages") return helpPages(argc, argv);
    if (argc == 8 && std::string(argv[1]) == "--embroidery") return embroidery(argv + 2);
    if (argc > 1 && std::string(argv[1]) == "--service") return serviceTables(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--dqp") return generateDqp(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--museguide") return museGuideTables(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--setup") return setupTables(argc, argv);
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
