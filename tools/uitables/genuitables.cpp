// Writes the sewing screens' constant tables from the text tables of data/ui.
//
//   genuitables <bitmaps> <looks> <views> <layout> <param-catalogue.csv> <pictures.csv> <folder>
//   genuitables --embroidery <bitmaps> <looks> <layout> <sewing-bitmaps> <param-catalogue.csv> <pictures.csv>
//       <folder>
//   genuitables --service <bitmaps> <looks> <tree> <param-catalogue.csv> <pictures.csv> <folder>
//       <service scripts folder>
//   genuitables --dqp <bitmaps> <looks> <sewing-bitmaps> <param-catalogue.csv> <pictures.csv> <folder>
//       <layout> [<layout> ...]
//   genuitables --museguide <bitmaps> <looks> <layout> <param-catalogue.csv> <pictures.csv>
//       <sewpictures.csv> <folder>
//   genuitables --setup <bitmaps-setup.txt> <looks> <layout> <param-catalogue.csv> <pictures.csv> <folder>
//       [<pictures> ...]
//   genuitables --help-pages <pages folder> <stamp> <layout>[,<layout> ...] ...
//   genuitables --formed-names <param-catalogue.csv> <stamp> <parameter folder> <manifest>[,...]
//       <layout>[,<layout> ...] ...
//
// Into <folder>: sewtables.cpp (the tables and the named look helpers), sewinglookhelpers.h
// (their declarations) and sewpictures.csv (manifest rows for the picture generator of the
// bitmaps that <pictures.csv> does not draw) and sewunmatchedlooks.txt (the layout's looks that
// match no helper); for the embroidery screens ebytables.cpp and ebypictures.csv; for the service
// screens srctables.cpp and srcpictures.csv, having checked that each test card that starts, steps
// or stops its test finds its sub-mode's script in the service scripts folder; for the
// stitch-regulator screen dqptables.cpp, dqplooks.h and dqppictures.csv; for the sewing advice
// window museguidetables.cpp, museguidelookhelpers.h and museguidepictures.csv; for the setup
// screens stptables.cpp (their bitmap getters), setuptables.cpp, setuplookhelpers.h and
// setuppictures.csv. With --help-pages it checks that every help id and page link of each
// family's layouts (one argument, its files joined by ",") names a page of the folder and that
// no page writes a space the HTML panel would skip between two words, and touches <stamp>. With
// --formed-names it checks that every picture name the layouts form at run time from a prefix
// and a parameter's value is drawn by one of the manifests for every value the parameter files
// (the *.xml of a folder) give it, and touches <stamp>.
// Every family names its parameters by the catalogue's names. A fault stops it with the file and
// line.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "dqptables.h"
#include "ebytables.h"
#include "formednames.h"
#include "helppages.h"
#include "museguidetables.h"
#include "servicetables.h"
#include "setuptables.h"
#include "symi/erunmodes.h"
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

// Reads each path into its source; false, having said which, for one that cannot be read.
bool readAll(char* const* paths, std::initializer_list<uitables::Source*> sources) {
    for (uitables::Source* source : sources)
        if (!readText(*paths++, *source)) {
            std::fprintf(stderr, "genuitables: %s cannot be read\n", paths[-1]);
            return false;
        }
    return true;
}

// The sources of a list of files joined by ","; false when one cannot be read.
bool readJoined(const char* joined, std::vector<uitables::Source>& sources) {
    std::stringstream files(joined);
    for (std::string file; std::getline(files, file, ',');) {
        sources.emplace_back();
        if (!readText(file.c_str(), sources.back())) {
            std::fprintf(stderr, "genuitables: %s cannot be read\n", file.c_str());
            return false;
        }
    }
    return true;
}

// A family's generator on its inputs; false, having said the fault, for one.
template <class Inputs, class Outputs>
bool generated(bool (*generate)(const Inputs&, Outputs&, std::string&), const Inputs& in, Outputs& out) {
    std::string error;
    if (generate(in, out, error)) return true;
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
}

// Writes the texts into the folder as the files named, in their order; 1, having said so, when
// one cannot be written, else 0.
int writeAll(const std::string& folder, std::initializer_list<std::pair<const char*, const std::string*>> files) {
    for (const auto& [name, text] : files)
        if (!writeText(folder + "/" + name, *text)) {
            std::fprintf(stderr, "genuitables: %s cannot be written\n", folder.c_str());
            return 1;
        }
    return 0;
}

// The embroidery screens' tables from <bitmaps> <looks> <layout> <sewing-bitmaps> <catalogue>
// <pictures> <folder>.
int embroidery(char** argv) {
    uitables::EbyInputs in;
    if (!readAll(argv, {&in.bitmaps, &in.looks, &in.layout, &in.sewingBitmaps, &in.catalogue, &in.pictures})) return 1;
    uitables::EbyOutputs out;
    if (!generated(uitables::generateEmbroidery, in, out)) return 1;
    return writeAll(argv[6], {{"ebytables.cpp", &out.tables}, {"ebypictures.csv", &out.pictures}});
}

// The service screens' tables from <bitmaps> <looks> <tree> <catalogue> <pictures> <folder> <scripts>.
int serviceTables(int argc, char** argv) {
    if (argc != 9) {
        std::fprintf(stderr,
                     "usage: genuitables --service <bitmaps> <looks> <tree> <catalogue> <pictures> <folder> "
                     "<scripts>\n");
        return 1;
    }
    uitables::ServiceInputs in;
    if (!readAll(argv + 2, {&in.bitmaps, &in.looks, &in.tree, &in.catalogue, &in.pictures})) return 1;
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(argv[8], failed))
        in.scripts.push_back(entry.path().filename().string());
    if (failed) {
        std::fprintf(stderr, "genuitables: %s cannot be read\n", argv[8]);
        return 1;
    }
    in.scriptFolder = argv[8];
    in.subModeName = SYMI::getSubModeName;
    uitables::ServiceOutputs out;
    if (!generated(uitables::generateService, in, out)) return 1;
    return writeAll(argv[7], {{"srctables.cpp", &out.tables}, {"srcpictures.csv", &out.pictures}});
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
    if (!readAll(argv + 2, {&in.bitmaps, &in.looks, &in.sewingBitmaps, &in.catalogue, &in.pictures})) return 1;
    in.layout.resize(static_cast<size_t>(argc - 8));
    for (int i = 8; i < argc; ++i)
        if (!readAll(argv + i, {&in.layout[static_cast<size_t>(i - 8)]})) return 1;
    uitables::DqpOutputs out;
    if (!generated(uitables::generateDqp, in, out)) return 1;
    return writeAll(argv[7],
                    {{"dqptables.cpp", &out.tables}, {"dqplooks.h", &out.looks}, {"dqppictures.csv", &out.pictures}});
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
    if (!readAll(argv + 2, {&in.bitmaps, &in.looks, &in.layout, &in.catalogue, &in.pictures, &in.sewPictures}))
        return 1;
    uitables::Outputs out;
    if (!generated(uitables::generateMuseGuide, in, out)) return 1;
    return writeAll(argv[8], {{"museguidetables.cpp", &out.tables},
                              {"museguidelookhelpers.h", &out.helpers},
                              {"museguidepictures.csv", &out.pictures}});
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
    if (!readAll(argv + 2, {&in.bitmaps, &in.looks, &in.layout, &in.catalogue, &in.pictures})) return 1;
    for (int i = 8; i < argc; ++i) {
        uitables::Source more;
        if (!readAll(argv + i, {&more})) return 1;
        in.pictures.text += "\n" + more.text;
    }
    uitables::SetupOutputs out;
    if (!generated(uitables::generateSetup, in, out)) return 1;
    return writeAll(argv[7], {{"stptables.cpp", &out.getters},
                              {"setuptables.cpp", &out.tree.tables},
                              {"setuplookhelpers.h", &out.tree.helpers},
                              {"setuppictures.csv", &out.tree.pictures}});
}

// Each family (an argument from `first` on, its files joined by ",") through the check, which
// says its fault; the stamp is written when all hold.
int checkEachFamily(int argc, char** argv, int first, const char* stamp,
                    const std::function<bool(const std::vector<uitables::Source>&, std::string&)>& check) {
    for (int i = first; i < argc; ++i) {
        std::vector<uitables::Source> family;
        if (!readJoined(argv[i], family)) return 1;
        std::string error;
        if (!check(family, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    if (!writeText(stamp, "")) {
        std::fprintf(stderr, "genuitables: %s cannot be written\n", stamp);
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
    std::string spaces;
    if (!uitables::checkPageSpacesIn(argv[2], spaces)) {
        std::fprintf(stderr, "%s\n", spaces.c_str());
        return 1;
    }
    return checkEachFamily(argc, argv, 4, argv[3],
                           [&](const std::vector<uitables::Source>& family, std::string& error) {
                               return uitables::checkHelpPages(family, argv[2], error);
                           });
}

// The picture names each family's layouts form at run time against the manifests; the stamp is
// written when all are drawn.
int formedNames(int argc, char** argv) {
    if (argc < 7) {
        std::fprintf(stderr,
                     "usage: genuitables --formed-names <catalogue> <stamp> <parameter folder> "
                     "<manifest>[,...] <layout>[,<layout> ...] ...\n");
        return 1;
    }
    uitables::Source catalogue;
    std::vector<uitables::Source> parameters, manifests;
    if (!readAll(argv + 2, {&catalogue}) || !readJoined(argv[5], manifests)) return 1;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(argv[4], error)) {
        if (entry.path().extension() != ".xml") continue;
        parameters.emplace_back();
        if (!readText(entry.path().c_str(), parameters.back())) {
            std::fprintf(stderr, "genuitables: %s cannot be read\n", entry.path().c_str());
            return 1;
        }
    }
    if (error) {
        std::fprintf(stderr, "genuitables: %s cannot be read\n", argv[4]);
        return 1;
    }
    return checkEachFamily(argc, argv, 6, argv[3],
                           [&](const std::vector<uitables::Source>& family, std::string& error) {
                               return uitables::checkFormedNames(family, catalogue, parameters, manifests, error);
                           });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--help-pages") return helpPages(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--formed-names") return formedNames(argc, argv);
    if (argc == 9 && std::string(argv[1]) == "--embroidery") return embroidery(argv + 2);
    if (argc > 1 && std::string(argv[1]) == "--service") return serviceTables(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--dqp") return generateDqp(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--museguide") return museGuideTables(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--setup") return setupTables(argc, argv);
    if (argc != 8) {
        std::fprintf(stderr, "usage: genuitables <bitmaps> <looks> <views> <layout> <catalogue> <pictures> <folder>\n");
        return 1;
    }
    uitables::Inputs in;
    if (!readAll(argv + 1, {&in.bitmaps, &in.looks, &in.views, &in.layout, &in.catalogue, &in.pictures})) return 1;
    uitables::Outputs out;
    if (!generated<uitables::Inputs, uitables::Outputs>(uitables::generate, in, out)) return 1;
    return writeAll(argv[7], {{"sewtables.cpp", &out.tables},
                              {"sewinglookhelpers.h", &out.helpers},
                              {"sewpictures.csv", &out.pictures},
                              {"sewunmatchedlooks.txt", &out.unmatchedLooks}});
}
