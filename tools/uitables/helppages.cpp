/*
 * Checks the help pages in two separate ways. One expands the layouts, collects the pages their
 * words link to and looks for each as a file in the folder. The other walks the folder's pages and
 * scans each as alternating tags and runs of text, looking for white space at the start of a run
 * that the panel would drop. Both stop at the first fault and describe it in the error text.
 */
#include "helppages.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "layouttemplates.h"
#include "tablewords.h"

namespace uitables {

std::vector<PageLink> pageLinksOf(const std::vector<Source>& layouts) {
    LayoutTemplates templates;
    std::vector<std::vector<Line>> rest;
    // Defining comes first for all the layouts, so that the expansion below knows the templates of
    // later files too.
    for (const Source& source : layouts) rest.push_back(templates.define(source, linesOf(source)));
    std::vector<PageLink> links;
    for (size_t i = 0; i < layouts.size(); ++i) {
        const Source& source = layouts[i];
        for (const Line& line : templates.expand(source, rest[i])) {
            for (const std::string& word : wordsOf(line.text)) {
                const bool help = word.rfind("help=", 0) == 0;
                // "help=" and "page=" are both 5 characters long, so one cut at 5 serves either.
                if (!help && word.rfind("page=", 0) != 0) continue;
                std::string page = unquote(source, line.number, word.substr(5));
                if (page.empty()) continue;
                // A name with a dot anywhere is taken as complete: intro becomes intro.htm, while
                // intro.html stays as it is.
                if (page.find('.') == std::string::npos) page += ".htm";
                links.push_back({source.name, line.number, line.where, page});
            }
        }
    }
    return links;
}

bool checkHelpPages(const std::vector<Source>& layouts, const std::string& folder, std::string& error) {
    try {
        for (const PageLink& link : pageLinksOf(layouts)) {
            if (std::filesystem::is_regular_file(std::filesystem::path(folder) / link.page)) continue;
            error = link.source + ":" + std::to_string(link.line) + ": no help page " + link.page + " in " + folder +
                    link.where;
            return false;
        }
    } catch (const Fault& fault) {
        error = fault.text;
        return false;
    }
    return true;
}

namespace {

// Just these four characters count. A run that begins with "&nbsp;" begins with "&", so it is not
// taken for a space the panel skips.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The tag's name as the panel matches it: after "<" and an optional "/", up to white space or ">".
std::string tagName(const std::string& tag) {
    size_t at = 1;
    if (at < tag.size() && tag[at] == '/') ++at;
    size_t end = at;
    while (end < tag.size() && !isSpace(tag[end]) && tag[end] != '>') ++end;
    // Attributes and the slash fall away: <font size="2"> gives font and </b> gives b. The callers
    // compare the name with its case as written.
    return tag.substr(at, end - at);
}

// A tag after which the next item goes on in the same line: the end of b, font or a, or an image.
bool flowsOn(const std::string& tag) {
    const std::string name = tagName(tag);
    // An opening b, font or a does not count here, so white space just inside it is not reported.
    if (tag.size() > 1 && tag[1] == '/') return name == "b" || name == "font" || name == "a";
    return name == "img";
}

// A tag that starts an item in the line it stands in.
bool startsInLine(const std::string& tag) {
    if (tag.size() > 1 && tag[1] == '/') return false;
    const std::string name = tagName(tag);
    return name == "b" || name == "font" || name == "a" || name == "img";
}

}  // namespace

bool checkPageSpaces(const Source& page, std::string& error) {
    const std::string& text = page.text;
    std::string last;  // the tag before the current run of text
    for (size_t at = 0; at < text.size();) {
        if (text[at] == '<') {
            const size_t close = text.find('>', at);
            if (close == std::string::npos) return true;
            last = text.substr(at, close - at + 1);
            at = close + 1;
            continue;
        }
        // find gives npos, the largest value, when no tag follows; min turns that into the end of
        // the text.
        const size_t end = std::min(text.find('<', at), text.size());
        // The run's first character decides: "<b>Stop</b>, then" passes because of the comma,
        // "<b>Stop</b> then" does not.
        if (flowsOn(last) && isSpace(text[at])) {
            const bool words =
                std::any_of(text.begin() + static_cast<std::ptrdiff_t>(at),
                            text.begin() + static_cast<std::ptrdiff_t>(end), [](char c) { return !isSpace(c); });
            const size_t close = end < text.size() ? text.find('>', end) : std::string::npos;
            // White space alone matters when an item of the same line follows: "<b>A</b> <b>B</b>"
            // is a fault, while "<b>A</b> <p>" passes.
            const bool next = close != std::string::npos && startsInLine(text.substr(end, close - end + 1));
            if (words || next) {
                const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
                error = page.name + ":" + std::to_string(line) + ": the space after " + last +
                        " never shows: the panel skips it and runs the words together";
                return false;
            }
        }
        at = end;
    }
    return true;
}

bool checkPageSpacesIn(const std::string& folder, std::string& error) {
    std::vector<std::filesystem::path> files;
    std::error_code failed;
    // Both the start and each step report through the error code instead of throwing. A failure
    // ends the loop just as the end of the folder does, so the code is tested afterwards to tell
    // them apart.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, failed);
         !failed && it != std::filesystem::recursive_directory_iterator(); it.increment(failed))
        if (it->path().extension() == ".htm") files.push_back(it->path());
    if (failed) {
        error = folder + " cannot be read";
        return false;
    }
    // Directory order is unspecified; sorting makes the same pages report the same first fault on
    // each run.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in.is_open()) {
            error = file.string() + " cannot be read";
            return false;
        }
        std::ostringstream text;
        text << in.rdbuf();
        if (!checkPageSpaces(Source{file.string(), text.str()}, error)) return false;
    }
    return true;
}

}  // namespace uitables
