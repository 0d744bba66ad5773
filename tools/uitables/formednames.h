#pragma once
// The picture names the screens form at run time, a prefix followed by a parameter's value: a
// parameter's bitmap (paramToBitmap, paramBitmap) over a name parameter, a list's items (vector,
// vectorParamBitmaps) over a list parameter's elements. Every such name, for every value its
// parameter can take, must be a file that a manifest draws.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "uitables.h"

namespace uitables {

// The values each parameter can take by the parameter files (id: its default, a list's
// elements), a name parameter also each element of a list that a list model chooses it from.
using ParameterValues = std::map<int32_t, std::set<std::string>>;
ParameterValues parameterValuesOf(const std::vector<Source>& parameterFiles);

struct FormedName {
    std::string source;
    int32_t line;
    std::string where;   // the template trail of a line a template made
    std::string prefix;  // the bitmap prefix
    int32_t parameter;   // whose values follow it
};

// The formed names of the layouts (their templates shared), in the files' order; a parameter is
// named, param(NAME) or NAME, by the catalogue. A list model also adds the list's elements to
// the values of the name parameter it chooses.
std::vector<FormedName> formedNamesOf(const std::vector<Source>& layouts, const Source& catalogue,
                                      ParameterValues& values);

// False, with "<file>:<line>: no picture <name> (<prefix> and a value of parameter N)" in error,
// for the first name that no manifest draws, or with the fault of a malformed layout.
bool checkFormedNames(const std::vector<Source>& layouts, const Source& catalogue,
                      const std::vector<Source>& parameterFiles, const std::vector<Source>& manifests,
                      std::string& error);

}  // namespace uitables
