#pragma once
// The embroidery screens' text tables (bitmaps, looks, widget tree): read, resolved and checked, then
// written as constant tables, with manifest rows for the pictures of the bitmaps that no other
// manifest draws. Shared by the generator and its tests.
#include <cstdint>
#include <string>

#include "uitables.h"

namespace uitables {

struct EbyInputs {
    Source bitmaps;
    Source looks;
    Source sewingBitmaps;  // the sewing screens' bitmaps, drawn by their own rows
    Source pictures;       // the picture manifest whose pictures exist already
    Source layout;         // the widget tree
    Source catalogue;      // the parameter catalogue (CSV, id first)
};

struct EbyOutputs {
    std::string tables;    // the C++ source of the tables and the tree's rows
    std::string pictures;  // manifest rows of the bitmaps no other manifest draws
};

// False with "name:line: reason" on the first fault.
bool generateEmbroidery(const EbyInputs& inputs, EbyOutputs& outputs, std::string& error);

}  // namespace uitables
