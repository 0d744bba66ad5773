#pragma once
// The designs placed together: an owned chain of designs.
#include "uepexp/cdesign.h"

namespace UEPExp {

class CCombinedDesign {
public:
    CCombinedDesign() = default;
    ~CCombinedDesign();
    CCombinedDesign(const CCombinedDesign&) = delete;
    CCombinedDesign& operator=(const CCombinedDesign&) = delete;

    CDesign* getFirstDesign() const { return designs_; }
    // Takes the design (and the designs chained after it) in at a position of
    // the chain; a position past the end or below 0 appends.
    void addDesign(CDesign* design, int position);
    // Splits the long moves of all designs, with hidden jumps at layer borders.
    void prepareStitches();

private:
    CDesign* designs_ = nullptr;
};

}  // namespace UEPExp
