/*
 * Reads the catalogue once into two maps, name to number and number to name, and answers every
 * lookup from them. Resolving uses the first; the second only tells which name should replace a
 * written number.
 */
#include "paramcatalogue.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "tablewords.h"

namespace uitables {

ParamCatalogue::ParamCatalogue(const Source& csv) {
    std::istringstream in(csv.text);
    std::string row;
    std::getline(in, row);  // the header
    while (std::getline(in, row)) {
        if (row.empty() || !std::isdigit(static_cast<unsigned char>(row[0]))) continue;
        const std::vector<std::string> fields = splitTop(row, ',');
        if (fields.size() < 2) continue;
        const int32_t id = std::atoi(fields[0].c_str());
        const std::string name = trim(fields[1]);
        // If a name or a number comes twice, the later row replaces the earlier in that map.
        ids_[name] = id;
        names_[id] = name;
    }
}

int32_t ParamCatalogue::number(const Source& source, int32_t line, const std::string& written,
                               const std::string& where) const {
    const std::string name = trim(written);
    if (isNumber(name)) {
        // Only plain digits are looked up: atoi would cut 617.5 to 617 and suggest that
        // parameter's name.
        const bool whole = name.find_first_not_of("0123456789") == std::string::npos;
        const auto known = whole ? names_.find(std::atoi(name.c_str())) : names_.end();
        if (known == names_.end()) fail(source, line, "unknown parameter " + name + where);
        fail(source, line, "parameter " + name + " is written by number: write " + known->second + where);
    }
    const auto found = ids_.find(name);
    if (found == ids_.end()) fail(source, line, "unknown parameter " + name + where);
    return found->second;
}

int32_t ParamCatalogue::numberOrNone(const Source& source, int32_t line, const std::string& written,
                                     const std::string& where) const {
    const std::string name = trim(written);
    // Caught before number(), which would report -1 as an unknown parameter.
    if (name == "-1") fail(source, line, "no parameter is written none, not -1" + where);
    return name == "none" ? -1 : number(source, line, name, where);
}

}  // namespace uitables
