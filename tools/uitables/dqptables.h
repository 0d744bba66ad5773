#pragma once
// The stitch-regulator screen's text tables (bitmaps, looks, the widget tree of its cards):
// read, expanded, resolved and checked, then written as constant tables.
#include <cstdint>
#include <string>
#include <vector>

#include "uitables.h"

namespace uitables {

struct DqpInputs {
    Source bitmaps;
    Source looks;
    std::vector<Source> layout;  // the tree first, then the files of its templates
    Source catalogue;            // the parameter catalogue (CSV, id first)
    Source pictures;             // the picture manifest whose pictures exist already
    Source sewingBitmaps;        // the sewing screens' bitmaps, which have their pictures
};

struct DqpOutputs {
    std::string tables;    // the C++ source of the tables, the getters and the look functions
    std::string looks;     // the header declaring the look functions
    std::string pictures;  // manifest rows of the bitmaps nothing else draws
};

// False with "name:line: reason" on the first fault.
bool generateDqp(const DqpInputs& inputs, DqpOutputs& outputs, std::string& error);

}  // namespace uitables
