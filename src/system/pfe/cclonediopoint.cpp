/*
 * Resolves the target expression and its point id while binding, then looks that id up in the
 * point manager on activation. The target's point must therefore be registered before this object
 * is activated.
 */
#include "pfe/cclonediopoint.h"

#include "fatal/assertionfailed.h"
#include "iopi/iiopointmgr.h"
#include "pfe/pfetrace.h"

namespace PFE {

void CClonedIOPoint::bindInputs() {
    pointId_ = readString("PointId");
    cloneOf_ = readString("CloneOf");
    CExpression* target = lookUp(cloneOf_);
    TQX_CHECK(target != nullptr);
    clonedPointId_ = target->readString("PointId");
}

void CClonedIOPoint::activate() {
    // Without a manager the registration is skipped and the expression is still activated.
    if (IOPI::IIOPointMGR* manager = IOPI::IIOPointMGR::getInstance()) {
        IOPI::IIOPoint* point = manager->getIOPoint(clonedPointId_);
        if (point == nullptr) {
            pfeTrace(TCSI::TL_ERROR,
                     "cloned point '" + pointId_ + "' copies '" + clonedPointId_ + "', which is not registered");
            TQX_FATAL();
        }
        // Both ids now lead to the same object; no second point is created.
        manager->registerIOPoint(pointId_, point);
    }
    CExpression::activate();
}

}  // namespace PFE
