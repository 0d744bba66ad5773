/*
 * Scales the view so that the selected design fills the thing's client area, then has the owner
 * draw into it without the cache.
 */
#include "uiceby/cuicebycombineddesign.h"

#include "peg/pegthing.h"
#include "uiceby/uicebycombineddesignhelpers.h"

namespace UICEby {

CUICEbyCombinedDesign::CDrawer::CDrawer(CUICEbyCombinedDesign* owner) : owner_(owner) { TQX_CHECK_OWNER(owner); }

void CUICEbyCombinedDesign::CDrawer::drawMissing(peg::PegThing* thing) {
    if (thing == nullptr) return;
    const UEPI::CUepRect extent = owner_->getExtent(owner_->getSelectedDesign());
    const peg::PegRectangle& area = thing->clientRect();
    CViewMapping mapping;
    // yMax is paired with the top edge, so design y grows upwards on screen.
    mapping.fit(extent.xMin, extent.yMax, extent.xMax, extent.yMin, area.left, area.top, area.right, area.bottom, true);
    owner_->draw(thing, mapping, false, false, true);
}

}  // namespace UICEby
