#include "uicsew/cuicsewmuseguide.h"

#include "fatal/assertionfailed.h"

namespace UICSew {

CUICSewMuseGuide::CUICSewMuseGuide(CUICSewControl* control) : control_(control) { TQX_CHECK(control != nullptr); }

bool CUICSewMuseGuide::create() {
    retain();
    return true;
}

void CUICSewMuseGuide::terminate() { release(); }

}  // namespace UICSew
