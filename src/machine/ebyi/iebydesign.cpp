/*
 * Publishes the design through one atomic pointer, which does not own the design.
 */
#include "ebyi/iebydesign.h"

#include <atomic>

namespace EBYI {

namespace {
std::atomic<IEbyDesign*> gDesign{nullptr};
}

void IEbyDesign::setInstance(IEbyDesign* design) { gDesign.store(design); }

IEbyDesign* IEbyDesign::getInstance() { return gDesign.load(); }

}  // namespace EBYI
