#pragma once
// The sewing screens' text tables (bitmaps, looks, stitch views, widget tree): read, expanded,
// resolved and checked, then written as constant tables. Shared by the generator and its tests.
#include <cstdint>
#include <string>
#include <vector>

namespace uitables {

// One input: its name for the messages and its text.
struct Source {
    std::string name;
    std::string text;
};

struct Inputs {
    Source bitmaps;
    Source looks;
    Source views;
    Source layout;
    Source catalogue;  // the parameter catalogue (CSV, id first)
    Source pictures;   // the picture manifest whose pictures exist already
};

struct Outputs {
    std::string tables;          // the C++ source of the tables and the named helpers
    std::string helpers;         // the header declaring the named helpers
    std::string pictures;        // manifest rows of the bitmaps that the picture manifest lacks
    std::string unmatchedLooks;  // the layout rows' looks that match no helper, one a line
};

// A window whose tables are written in the sewing screens' forms (its own stem, looks and
// totals), for the generators of such families.
struct Family {
    std::string symbol;      // the tables' stem: kSewNodes, kMuseGuideNodes ...
    std::string helperStem;  // the looks' generated helpers: applySewing for applySewingAspect9
                             // (aspect9) and applySewingPlainAspect (aspectPlain)
    std::string plainLooks;  // the looks without a number, blank-separated: aspectPlain ...
    std::string helpers;     // the header of the helpers' declarations
    bool views;              // the family has stitch views and a views source
    // The totals are the table files' own (a line "totals NAME=N ..." in each): the bitmaps'
    // "bitmaps", the looks' "numbered" (the numbered helpers), the views' "views", and the
    // layout's any of the tree's kinds, "card", "fader" and verbs.
    int32_t numberedLooks = 0;  // from the looks' totals
};

// False with "name:line: reason" on the first fault.
bool generate(const Inputs& inputs, Outputs& outputs, std::string& error);
bool generate(const Inputs& inputs, const Family& family, Outputs& outputs, std::string& error);

}  // namespace uitables
