// Checks that each picture standing on a button says what the button's help page says it does.
//
//   checkmeanings <picturemeanings.csv> <reviewed.csv> <pages folder> <stamp> <family>...
//
// A family is its layout and looks files joined by ",". Each icon or machine symbol that a
// button with a help id shows (or a widget on such a button) must have a meaning that names a
// word of the page, says "no" or "off" where the page's title does, says them only where the page
// tells that choice, and names no run mode (sewing, embroidery) other than the page's; the reviewed table
// (picture,page,reason; page * for every page of the picture) lists the pairs that stand although their words differ,
// each with its reason. Every disagreeing pair not reviewed, and every reviewed pair that no longer disagrees, is
// listed and stops the build; else <stamp> is touched.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "picturehelp.h"
#include "uipictures.h"

namespace {

bool readText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

// The reviewed pairs (picture, page) with the line that gives them.
bool readReviewed(const std::string& path, std::map<std::pair<std::string, std::string>, std::string>& reviewed) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    for (int32_t number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        const size_t first = line.find(','), second = line.find(',', first + 1);
        if (second == std::string::npos || second + 1 >= line.size()) {
            std::fprintf(stderr, "%s:%d: picture, page and reason expected\n", path.c_str(), number);
            return false;
        }
        reviewed[{line.substr(0, first), line.substr(first + 1, second - first - 1)}] =
            path + ":" + std::to_string(number);
    }
    return true;
}

// The page's words on one line.
std::string collapsed(const std::string& text) {
    std::string line;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (blank && (line.empty() || line.back() == ' ')) continue;
        line += blank ? ' ' : c;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

bool saysAFunction(const uigfx::Meaning& m) {
    return m.drawing.as<uigfx::word::Icon>() || m.drawing.as<uigfx::word::Machine>();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: checkmeanings <picturemeanings.csv> <reviewed.csv> <pages> <stamp> <family>...\n");
        return 1;
    }
    uigfx::Meanings meanings;
    std::string error;
    if (!uigfx::readMeanings(argv[1], meanings, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::map<std::pair<std::string, std::string>, std::string> reviewed;
    if (!readReviewed(argv[2], reviewed)) {
        std::fprintf(stderr, "checkmeanings: %s cannot be read\n", argv[2]);
        return 1;
    }
    const auto meaningOf = [&](const std::string& name) -> const uigfx::Meaning* {
        auto it = meanings.find(name);
        if (it == meanings.end()) it = meanings.find(uigfx::baseName(name));
        return it != meanings.end() && saysAFunction(it->second) ? &it->second : nullptr;
    };
    std::set<std::pair<std::string, std::string>> met;
    std::set<std::string> said;
    int32_t faults = 0;
    for (int i = 5; i < argc; ++i) {
        std::vector<uitables::Source> family;
        std::stringstream files(argv[i]);
        for (std::string file; std::getline(files, file, ',');) {
            family.push_back({file, ""});
            if (!readText(file, family.back().text)) {
                std::fprintf(stderr, "checkmeanings: %s cannot be read\n", file.c_str());
                return 1;
            }
        }
        std::vector<uitables::PictureUse> uses;
        if (!uitables::pictureUsesOf(
                family, [&](const std::string& name) { return meaningOf(name) != nullptr; }, uses, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        for (const uitables::PictureUse& use : uses) {
            std::string html;
            if (!readText((std::filesystem::path(argv[3]) / use.page).string(), html)) continue;
            const uigfx::Meaning& m = *meaningOf(use.picture);
            const std::string base = meanings.count(use.picture) ? use.picture : uigfx::baseName(use.picture);
            const std::string page = use.page.substr(0, use.page.size() - 4);
            const std::string reason = uitables::meaningDisagrees(m.meaning, html);
            if (reason.empty()) continue;
            const std::pair<std::string, std::string> pair =
                reviewed.count({base, page}) || !reviewed.count({base, "*"}) ? std::pair{base, page}
                                                                             : std::pair{base, "*"};
            met.insert(pair);
            if (reviewed.count(pair) || !said.insert(base + "," + page).second) continue;
            std::fprintf(stderr, "%s:%d: %s (row %s) means \"%s\" (%s), its button's help page %s says \"%s\": %s\n",
                         use.source.c_str(), use.line, use.picture.c_str(), base.c_str(), m.meaning.c_str(),
                         m.where.c_str(), page.c_str(), collapsed(uitables::pageText(html)).c_str(), reason.c_str());
            ++faults;
        }
    }
    for (const auto& [pair, where] : reviewed)
        if (!met.count(pair)) {
            std::fprintf(stderr, "%s: %s on %s is reviewed but agrees or is not shown there\n", where.c_str(),
                         pair.first.c_str(), pair.second.c_str());
            ++faults;
        }
    if (faults > 0) {
        std::fprintf(stderr, "checkmeanings: %d picture meanings disagree with their buttons' help pages\n", faults);
        return 1;
    }
    std::ofstream stamp(argv[4], std::ios::trunc);
    return stamp ? 0 : 1;
}
