/*
 * Looks the hoop up on each call and keeps no pointer, so a hoop published later is picked up.
 */
#include "emmcmd/iebystartpositionisinhooparea.h"

#include "ebyi/iebyhoop.h"

namespace EMMCmd {

bool IEbyStartPositionIsInHoopArea::isPositionInAttachedHoop(int32_t x, int32_t y) {
    EBYI::IEbyHoop* hoop = EBYI::IEbyHoop::getInstance();
    return hoop != nullptr && hoop->isPositionInAttachedHoop(x, y);
}

}  // namespace EMMCmd
