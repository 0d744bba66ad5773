#pragma once
// The setup screens' tables: their bitmap list, read and checked (each name once unless marked
// "again", one getter without a bitmap, the getters the list's totals line says; its "bitmaps"
// total counts the distinct names) and written as a constant table,
// and their widget tree, read, resolved and checked as the sewing screens' is and written with
// the setup window's own stem.
#include <cstdint>
#include <string>

#include "uitables.h"

namespace uitables {

// False with "name:line: reason" on the first fault.
bool generateSetupBitmaps(const Source& list, std::string& table, std::string& error);

struct SetupInputs {
    Source bitmaps;  // the getters' list of data/ui/bitmaps-setup.txt
    Source looks;
    Source layout;
    Source catalogue;  // the parameter catalogue (CSV, id first)
    Source pictures;   // the picture manifest whose pictures exist already
};

struct SetupOutputs {
    std::string getters;  // the getters' table
    Outputs tree;         // the tree's tables, the helpers' header and the missing pictures
};

// False with "name:line: reason" on the first fault.
bool generateSetup(const SetupInputs& inputs, SetupOutputs& outputs, std::string& error);

}  // namespace uitables
