#include "swc/cswclmsupdater.h"

#include "fatal/assertionfailed.h"
#include "swc/swcevents.h"
#include "swc/swctrace.h"

namespace SWC {

CSwcLMSUpdater* CSwcLMSUpdater::myInstance = nullptr;

CSwcLMSUpdater::CSwcLMSUpdater(OMThread* thread, bool) : OMReactive(thread) {
    auto nonRecordable = chart_.leaf("nonRecordableSegment");
    auto consumed = chart_.leaf("lastLMSValueConsumed");
    auto additional = chart_.leaf("additionalLMSValue");
    chart_.on<evSwcEnterRecordableSegment>(nonRecordable).to(consumed);
    chart_.on<evSwcExitRecordableSegment>(consumed).to(nonRecordable);
    chart_.on<evSwcEnterRecordableSegment>(additional).to(consumed);
    chart_.on<evSwcExitRecordableSegment>(additional).to(nonRecordable);
    setRootState(chart_.getRoot());
}

CSwcLMSUpdater::~CSwcLMSUpdater() = default;

bool CSwcLMSUpdater::startBehavior() {
    if (OMReactive::startBehavior()) return true;
    trace(TCSI::TL_WARNING, " CSwcLMSUpdater::startBehavior() failed !!!");
    return false;
}

void CSwcLMSUpdater::receiveEvSwcEnterRecordableSegment() {
    if (nrOfInstances<evSwcEnterRecordableSegment>() != 0) return;
    TQX_CHECK(send(new evSwcEnterRecordableSegment()));
}

void CSwcLMSUpdater::receiveEvSwcExitRecordableSegment() {
    if (nrOfInstances<evSwcExitRecordableSegment>() != 0) return;
    TQX_CHECK(send(new evSwcExitRecordableSegment()));
}

const char* CSwcLMSUpdater::getStateName() const { return chart_.getCurrentStateName(""); }

}  // namespace SWC
