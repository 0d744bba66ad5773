#pragma once
// A table of named numbers (data/stop-reasons.csv, data/condition-items.csv): a heading, then
// "value,name,meaning" a row, as the enumeration the sources use and the names the program reads
// them by. A name may carry a prefix ("StopReason.OutOfHoop"): the enumeration names the last part
// (eOutOfHoop). The reader checks the table: a number and a name a row, each named once.
#include <cstdint>
#include <string>
#include <vector>

namespace nametable {

struct Row {
    int32_t line = 0;
    int32_t value = 0;
    std::string name;     // as the program reads it
    std::string meaning;  // the enumerator's comment; may be empty
};

// Reads the table's text (faults given with the name); the faults as "NAME:LINE: reason", none
// when the table holds.
std::vector<std::string> read(const std::string& text, const std::string& name, std::vector<Row>& rows);

// The C++ header of the rows for the type "StopReason" in namespace "EBYI": enum EStopReason
// (eOutOfHoop = 5), struct CStopReasonName and kStopReasonNames[] in the table's order.
std::string header(const std::vector<Row>& rows, const std::string& source, const std::string& space,
                   const std::string& type);

}  // namespace nametable
