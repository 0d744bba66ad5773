#include "helppages.h"

#include <filesystem>

#include "layouttemplates.h"
#include "tablewords.h"

namespace uitables {

std::vector<PageLink> pageLinksOf(const std::vector<Source>& layouts) {
    LayoutTemplates templates;
    std::vector<std::vector<Line>> rest;
    for (const Source& source : layouts) rest.push_back(templates.define(source, linesOf(source)));
    std::vector<PageLink> links;
    for (size_t i = 0; i < layouts.size(); ++i) {
        const Source& source = layouts[i];
        for (const Line& line : templates.expand(source, rest[i])) {
            for (const std::string& word : wordsOf(line.text)) {
                const bool help = word.rfind("help=", 0) == 0;
                if (!help && word.rfind("page=", 0) != 0) continue;
                std::string page = unquote(source, line.number, word.substr(5));
                if (page.empty()) continue;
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

}  // namespace uitables
