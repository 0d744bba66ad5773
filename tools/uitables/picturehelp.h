#pragma once
// The pictures that stand on buttons, against the help pages of those buttons: the picture's
// meaning must name something the page names. A widget row's pictures are the names its line
// gives (quoted, or as look codes' arguments) and those of the looks it names; a row without a
// help id takes its nearest parent's.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "uitables.h"

namespace uitables {

// A picture on a widget with a help page: the name as written, the page, and where.
struct PictureUse {
    std::string picture;
    std::string page;  // with ".htm" added to a bare id
    std::string source;
    int32_t line = 0;
};

// The pictures of one family's files (layouts with their looks, templates shared) that stand on
// widgets with a help id, in the files' order; the names are those that known() takes. False,
// with the file and line in error, for a malformed layout.
bool pictureUsesOf(const std::vector<Source>& files, const std::function<bool(const std::string&)>& known,
                   std::vector<PictureUse>& uses, std::string& error);

// A help page's words without its tags.
std::string pageText(const std::string& html);

// Whether the meaning names what the page says: a word of the page (not a joining word nor one
// that every page says) that the meaning holds too, in any of its forms (balance, balanced; cut,
// cutter; crumb, breadcrumb).
bool meaningAgrees(const std::string& meaning, const std::string& page);

// Why the picture's meaning does not say what the help page (its HTML) says, or empty when it
// does: it names no word of the page (meaningAgrees); the page's title says "No ..." or "off" and
// the meaning says neither no, off, not, none nor without; or the page names one run mode
// (sewing, embroidery) and the meaning names the other.
std::string meaningDisagrees(const std::string& meaning, const std::string& html);

}  // namespace uitables
