/*
 * Reads a comma-separated list of pictures, one row at a time, into Picture records. Each row is
 * split into fields, its numbers and colours are converted, and a chain of checks then accepts it
 * or ends the reading with a message naming path and line. Rows accepted before a failure stay in
 * the caller's vector, so its contents count only when the result is true.
 */
#include "manifest.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "owndrawings.h"
#include "rowsymbols.h"

namespace uigfx {

using peg::PegColour;

namespace {

// The least number of colours for a kind; further ones are accepted. Zero doubles as the mark of
// an unknown kind.
size_t coloursNeeded(const std::string& kind) {
    if (kind == "panel" || kind == "wallpaper" || kind == "animation") return 2;
    if (kind == "button") return 3;
    if (kind == "icon" || kind == "target") return 1;
    return 0;
}

}  // namespace

std::vector<std::string> splitFields(const std::string& line, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, by)) parts.push_back(part);
    // getline yields nothing after a final separator, so the empty last field is added here:
    // "a,b," gives three fields, while an empty line gives none.
    if (!line.empty() && line.back() == by) parts.emplace_back();
    return parts;
}

// The error must come in empty: after each row's checks, any text in it counts as that row's
// failure.
bool readManifest(const std::string& path, std::vector<Picture>& pictures, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::string line, from;
    for (int32_t number = 1; std::getline(in, line); ++number) {
        // With CRLF line ends the carriage return would otherwise stick to the last field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A generated manifest names the source line of its next row: "# from FILE:LINE".
        if (line.compare(0, 7, "# from ") == 0) from = line.substr(7);
        if (line.empty() || line[0] == '#') continue;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        const std::vector<std::string> f = splitFields(line, ',');
        if (f.size() != 7 && f.size() != 8) {
            error = where + "seven fields expected, and maybe the ground";
            return false;
        }
        Picture p;
        p.name = f[0];
        // Text that is no number becomes 0 here, which the size check below turns away.
        p.width = std::atoi(f[1].c_str());
        p.height = std::atoi(f[2].c_str());
        p.kind = f[3];
        p.label = f[5];
        p.archive = f[6];
        if (f.size() == 8) {
            char* end = nullptr;
            p.ground = static_cast<PegColour>(std::strtoul(f[7].c_str(), &end, 16));
            if (f[7].size() != 6 || *end != '\0') {
                error = where + "the ground is a colour RRGGBB";
                return false;
            }
        }
        p.where = from.empty() ? path + ":" + std::to_string(number)
                               : from + " (" + path + ":" + std::to_string(number) + ")";
        // A source line holds for one row only; the next row without its own falls back to path
        // and number.
        from.clear();
        bool coloursRead = true;
        for (const std::string& c : splitFields(f[4], ' ')) {
            // Doubled spaces between colours give empty parts, which don't count as colours.
            if (c.empty()) continue;
            char* end = nullptr;
            const unsigned long value = std::strtoul(c.c_str(), &end, 16);
            coloursRead = coloursRead && (c == "none" || (c.size() == 6 && *end == '\0'));
            p.colours.push_back(c == "none" ? kNoColour : static_cast<PegColour>(value));
        }
        const size_t needed = coloursNeeded(p.kind);
        if (!coloursRead) {
            error = where + "colours are six hexadecimal digits or none";
        } else if (p.name.empty() || p.width < 1 || p.height < 1 || p.width > 4096 || p.height > 4096) {
            error = where + "a name and a size of 1 to 4096 pixels expected";
        } else if (needed == 0) {
            // This must precede the count of colours, since no row has fewer than zero and an
            // unknown kind would pass it.
            error = where + "unknown kind " + p.kind;
        } else if (p.colours.size() < needed) {
            error = where + std::to_string(needed) + " colours expected";
        } else if (p.kind == "wallpaper" ? !isPattern(p.label) : !isRowSymbol(p.symbol())) {
            error = where + "unknown symbol or pattern " + p.label;
        } else if (p.kind == "animation" && (frameCount(p) < 2 || frameCount(p) > 4)) {
            error = where + "an animation has two to four frames";
        }
        if (!error.empty()) return false;
        pictures.push_back(std::move(p));
    }
    return true;
}

}  // namespace uigfx
