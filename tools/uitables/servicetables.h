#pragma once
// The service screens' text tables (bitmap getters, looks, widget tree): read, expanded,
// resolved and checked, then written as constant tables. Shared by the generator and its tests.
#include <cstdint>
#include <string>
#include <vector>

#include "uitables.h"

namespace uitables {

struct ServiceInputs {
    Source bitmaps;
    Source looks;
    Source tree;
    Source catalogue;  // the parameter catalogue (CSV, id first)
    Source pictures;   // the picture manifest whose pictures exist already
    // The service script archive's folder and member names, and the sub-mode names by number:
    // each test card that starts, steps or stops its test needs the member named after its
    // sub-mode. Not checked without the names.
    std::string scriptFolder;
    std::vector<std::string> scripts;
    const char* (*subModeName)(int32_t) = nullptr;
};

struct ServiceOutputs {
    std::string tables;    // the C++ source of the tables
    std::string pictures;  // manifest rows of the bitmaps that the picture manifest lacks
};

// False with "name:line: reason" on the first fault.
bool generateService(const ServiceInputs& inputs, ServiceOutputs& outputs, std::string& error);

}  // namespace uitables
