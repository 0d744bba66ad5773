#pragma once
// The pages the tables link: every help id (help="w0243") and page link (page="sewing.htm") of a
// family's layout files, templates expanded, must name a page of the authored help pages.
#include <cstdint>
#include <string>
#include <vector>

#include "uitables.h"

namespace uitables {

struct PageLink {
    std::string source;
    int32_t line;
    std::string where;  // the template trail of a line a template made
    std::string page;   // with ".htm" added to a bare id
};

// The links of one family's layouts (their templates shared), in the files' order; a malformed
// layout is the fault its reader reports.
std::vector<PageLink> pageLinksOf(const std::vector<Source>& layouts);
// False, with "<file>:<line>: no help page <page> in <folder>" in error, for the first link whose
// page the folder lacks.
bool checkHelpPages(const std::vector<Source>& layouts, const std::string& folder, std::string& error);

// The HTML panel skips the white space before every item, so a space written after the end of an
// element that flows in its line (b, font, a) or after an image, before the next text or element
// of that line, never shows: the words run together. False, with "<page>:<line>: ..." in error,
// for the first such space in one page's text.
bool checkPageSpaces(const Source& page, std::string& error);
// The same for every page of the folder and of its subfolders, in the order of their names.
bool checkPageSpacesIn(const std::string& folder, std::string& error);

}  // namespace uitables
