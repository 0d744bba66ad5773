#pragma once
// The parameter catalogue (data/param-catalogue.csv: a heading "id,name,type,flags", then a row a
// parameter) as the constant lookup tables of PARI::CParamInfo and the named ids the sources use
// (PARI::SEW_MAX_SPEED). The reader checks each row and the catalogue's totals.
#include <cstdint>
#include <string>
#include <vector>

namespace paramcatalog {

struct Row {
    int32_t id = 0;
    std::string name;
    int32_t type = 0;
    uint32_t flags = 0;
};

// Reads the catalogue's text (faults given with the name); the faults as "NAME:LINE: reason", none
// when the catalogue holds.
std::vector<std::string> read(const std::string& text, const std::string& name, std::vector<Row>& rows);

// The tables header cparaminfo.cpp includes once, and the ids header "pari/paramids.h".
std::string tablesHeader(const std::vector<Row>& rows);
std::string idsHeader(const std::vector<Row>& rows);

}  // namespace paramcatalog
