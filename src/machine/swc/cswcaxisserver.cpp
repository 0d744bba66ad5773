/*
 * Creates the logical axes, owns them and decides which one serves each role in a sewing mode. The
 * constructor builds the axes first and then assigns the regular roles, since the assignment skips
 * missing axes. Role pointers only alias objects held in axes_, so changing the mode swaps
 * pointers and creates nothing. Changing it also clears the traversing range of the feed across
 * the seam.
 */
#include "swc/cswcaxisserver.h"

#include "fatal/assertionfailed.h"
#include "swc/cswcaxisdqp.h"
#include "swc/cswcaxisfabricfeedx.h"
#include "swc/cswcaxisfabricfeedy.h"
#include "swc/cswcaxisneedlebarclutch.h"
#include "swc/cswcaxisneedlepositionx.h"
#include "swc/cswcaxisneedlepositiony.h"
#include "swc/cswcaxispresserfootpressure.h"
#include "swc/cswcaxisthreadtension.h"
#include "swc/cswcaxisupperfeedy.h"
#include "swc/cswclogicalaxis.h"

namespace SWC {

// The instance is built on the first call and destroyed at program exit, after which role pointers
// are no longer valid.
CSwcAxisServer& CSwcAxisServer::getInstance() {
    static CSwcAxisServer instance;
    return instance;
}

CSwcAxisServer::CSwcAxisServer() {
    createAxes();
    assignAxesForRegularSewing();
}

CSwcAxisServer::~CSwcAxisServer() {
    // This list is the sole owner; deleting through a role pointer as well would free an axis
    // twice.
    for (CSwcLogicalAxis* axis : axes_) delete axis;
    axes_.clear();
}

// Registers the new axis for deletion and returns its concrete type, so the caller can store it
// without a cast.
template <class Axis>
Axis* CSwcAxisServer::create(const char* name) {
    auto* axis = new Axis(name);
    TQX_CHECK(axis != nullptr);
    axes_.push_back(axis);
    return axis;
}

void CSwcAxisServer::createAxes() {
    itsDefaultAxis_ = create<CSwcLogicalAxis>("CSwcLogicalAxis");
    itsNeedlePositionXAxis_ = create<CSwcAxisNeedlePositionX>("CSwcAxisNeedlePositionX");
    itsNeedlePositionYAxis_ = create<CSwcAxisNeedlePositionY>("CSwcAxisNeedlePositionY");
    itsFabricFeedXAxis_ = create<CSwcAxisFabricFeedX>("CSwcAxisFabricFeedX");
    itsFabricFeedYAxis_ = create<CSwcAxisFabricFeedY>("CSwcAxisFabricFeedY");
    itsDQPAxis_ = create<CSwcAxisDQP>("CSwcAxisDQP");
    itsNeedleBarClutchAxis_ = create<CSwcAxisNeedleBarClutch>("CSwcAxisNeedleBarClutch");
    itsThreadTensionAxis_ = create<CSwcAxisThreadTension>("CSwcAxisThreadTension");
    itsPresserFootPressureAxis_ = create<CSwcAxisPresserFootPressure>("CSwcAxisPresserFootPressure");
    itsUpperFeedYAxis_ = create<CSwcAxisUpperFeedY>("CSwcAxisUpperFeedY");
}

// Sets an all-zero range and sends it at once instead of leaving it for the next move. Does
// nothing for a role that is not filled or before the default axis exists.
void CSwcAxisServer::resetAxis(CSwcLogicalAxis* axis) {
    if (itsDefaultAxis_ == nullptr || axis == nullptr) return;
    axis->setMaxTraversingRange(0.0f, 0.0f, 0.0f, false);
    axis->doSendMaxTraversingRange();
}

bool CSwcAxisServer::assignAxesForRegularSewing() {
    bool assigned = false;
    if (itsNeedlePositionXAxis_ != nullptr) itsNeedlePositionXRole_ = itsNeedlePositionXAxis_;
    if (itsNeedlePositionYAxis_ != nullptr) itsNeedlePositionYRole_ = itsNeedlePositionYAxis_;
    // Assigned before the reset below, so that the reset reaches the axis that will serve the role
    // from now on.
    if (itsFabricFeedXAxis_ != nullptr) itsFeedXRole_ = itsFabricFeedXAxis_;
    resetAxis(itsFeedXRole_);
    if (itsFabricFeedYAxis_ != nullptr) {
        itsFeedYRole_ = itsFabricFeedYAxis_;
        // The result depends on the feed along the seam alone; the other roles may stay unfilled
        // without turning it false.
        assigned = true;
    }
    if (itsNeedleBarClutchAxis_ != nullptr) itsNeedleBarClutchRole_ = itsNeedleBarClutchAxis_;
    return assigned;
}

bool CSwcAxisServer::assignAxesForDQPSewing() {
    bool assigned = false;
    if (itsNeedlePositionXAxis_ != nullptr) itsNeedlePositionXRole_ = itsNeedlePositionXAxis_;
    if (itsNeedlePositionYAxis_ != nullptr) itsNeedlePositionYRole_ = itsNeedlePositionYAxis_;
    resetAxis(itsFeedXRole_);
    resetAxis(itsFeedXRole_);
    if (itsDQPAxis_ != nullptr) {
        // The stitch length axis takes over the feed along the seam. The feed across it is not
        // reassigned and keeps its present axis.
        itsFeedYRole_ = itsDQPAxis_;
        assigned = true;
    }
    if (itsNeedleBarClutchAxis_ != nullptr) itsNeedleBarClutchRole_ = itsNeedleBarClutchAxis_;
    return assigned;
}

// Free-hand sewing uses the same roles and gives the same result as the mode it forwards to.
bool CSwcAxisServer::assignAxesForDQPFreeHandSewing() { return assignAxesForDQPSewing(); }

void CSwcAxisServer::setAllAxesFlag(bool aValue) {
    // Reaches each created axis, including those that hold no role in the current mode.
    for (CSwcLogicalAxis* axis : axes_) axis->setMyNotifyDifferentMaxTraversingRangeOnly(aValue);
}

}  // namespace SWC
