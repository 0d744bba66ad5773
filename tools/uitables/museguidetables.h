#pragma once
// The sewing advice window's text tables (bitmaps, looks, widget tree), read, resolved and
// checked as the sewing screens' are, then written with the window's own stem.
#include <string>

#include "uitables.h"

namespace uitables {

struct MuseGuideInputs {
    Source bitmaps;
    Source looks;
    Source layout;
    Source catalogue;    // the parameter catalogue (CSV, id first)
    Source pictures;     // the picture manifest whose pictures exist already
    Source sewPictures;  // the sewing screens' manifest rows, which are drawn too
};

// False with "name:line: reason" on the first fault; the outputs' unmatched looks stay empty.
bool generateMuseGuide(const MuseGuideInputs& inputs, Outputs& outputs, std::string& error);

}  // namespace uitables
