#pragma once
// The parameter catalogue (data/param-catalogue.csv: id,name,type,flags) and the one reader of a
// parameter argument of the tables: every family names a parameter by its catalogue name
// (param(SEW_DISTORTION_X), pushParam(1, SEW_THREAD_TENSION, 0, 0.025)), checked at build time.
#include <cstdint>
#include <map>
#include <string>

#include "uitables.h"

namespace uitables {

class ParamCatalogue {
public:
    // The catalogue's rows after its header; a row that does not begin with its number is skipped.
    explicit ParamCatalogue(const Source& csv);

    // The number of the parameter an argument names. A fault on the line, its reason followed by
    // where (the templates it came from), for a name the catalogue lacks and for a number, which
    // names the name to write: "parameter 617 is written by number: write SEW_DISTORTION_X".
    int32_t number(const Source& source, int32_t line, const std::string& written, const std::string& where = "") const;
    // The same where a verb may go without the parameter: "none" is -1.
    int32_t numberOrNone(const Source& source, int32_t line, const std::string& written,
                         const std::string& where = "") const;

private:
    std::map<std::string, int32_t> ids_;
    std::map<int32_t, std::string> names_;
};

}  // namespace uitables
