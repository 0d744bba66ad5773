/*
 * Holds the needle position X manager in one file-local slot behind the static functions;
 * CNeedlePositionXMGR withdraws itself in its destructor.
 */
#include "npxi/ineedlepositionxmgr.h"

#include "symi/cmanagerinstance.h"

namespace NPXI {

namespace {
SYMI::CManagerInstance<INeedlePositionXMGR> gManager("npxi\\defaultconfig\\ineedlepositionxmgr");
}

void INeedlePositionXMGR::setInstance(INeedlePositionXMGR* manager) { gManager.set(manager); }
INeedlePositionXMGR* INeedlePositionXMGR::getInstance() { return gManager.getAndRelate(); }
void INeedlePositionXMGR::clearInstance() { gManager.clear(); }

}  // namespace NPXI
