/*
 * Passes the start-up registration on to the script command's class.
 */
#include "vfm/vfmregistration.h"

#include "vfm/ccmdvfmcheckfunction.h"

namespace VFM {

void registerCreators() { CCmdVFMCheckFunction::registerCreator(); }

}  // namespace VFM
