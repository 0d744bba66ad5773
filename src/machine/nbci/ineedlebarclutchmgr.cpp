/*
 * Keeps the package's one clutch manager in a file-local holder, which setInstance fills,
 * getInstance reads and clearInstance empties again.
 */
#include "nbci/ineedlebarclutchmgr.h"

#include "symi/cmanagerinstance.h"

namespace NBCI {

namespace {
SYMI::CManagerInstance<INeedleBarClutchMGR> gManager("nbci\\defaultconfig\\ineedlebarclutchmgr");
}

void INeedleBarClutchMGR::setInstance(INeedleBarClutchMGR* manager) { gManager.set(manager); }
INeedleBarClutchMGR* INeedleBarClutchMGR::getInstance() { return gManager.getAndRelate(); }
void INeedleBarClutchMGR::clearInstance() { gManager.clear(); }

}  // namespace NBCI
