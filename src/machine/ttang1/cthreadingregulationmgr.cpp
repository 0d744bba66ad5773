/*
 * Builds the parts of the thread tension and leads them through the subsystem's phases. Creation
 * wires them together, reading the configuration supplies the persistence, and calibration and
 * start rely on both. The stepper handler is the base: the dynamic tension and the thread handler
 * point into it, so it is created first and destroyed last.
 */
#include "ttang1/cthreadingregulationmgr.h"

#include "fatal/assertionfailed.h"
#include "plai/ipersistencemgr.h"
#include "ttang1/cdynamicthreadtension.h"
#include "ttang1/ctensioncalibration.h"
#include "ttang1/cthreadhandler.h"
#include "ttang1/cttahandler.h"

namespace TTANG1 {

CThreadingRegulationMGR::CThreadingRegulationMGR() = default;

CThreadingRegulationMGR::~CThreadingRegulationMGR() {
    // Clears the registration only if it is still this object, so another registered manager stays
    // in place.
    if (TTAI::IThreadTensionAdjustmentMGR::getInstance() == this) TTAI::IThreadTensionAdjustmentMGR::clearInstance();
}

void CThreadingRegulationMGR::doCreateSubSystem() {
    handler_ = std::make_unique<CTTAHandler>(getThread());
    dynamic_ = std::make_unique<CDynamicThreadTension>(handler_.get());
    // Persistence is not fetched yet; doReadConfiguration sets it before doCalibrate loads a
    // thread.
    threadHandler_ = std::make_unique<CThreadHandler>(nullptr);
    threadHandler_->setGroup(&handler_->getPacker());
    calibration_ = std::make_unique<CTensionCalibration>(getThread());
    calibration_->create();
}

bool CThreadingRegulationMGR::doReadConfiguration() {
    TQX_CHECK(handler_ != nullptr && dynamic_ != nullptr);
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    threadHandler_->setPersistence(persistence);
    const bool handler = handler_->readConfiguration(persistence);
    // Read even if the handler failed, so both parts get their configuration before the result is
    // combined.
    const bool dynamic = dynamic_->readConfiguration(persistence);
    // The tension calibration is optional: if its configuration cannot be read it is dropped, and
    // getTensionCalibration() returns null from then on.
    if (calibration_ && !calibration_->readConfiguration(persistence)) calibration_.reset();
    return handler && dynamic;
}

void CThreadingRegulationMGR::doCalibrate(SYMI::CConfirmationTokenPtr token) {
    TQX_CHECK(handler_ != nullptr && threadHandler_ != nullptr);
    handler_->calibrate(token);
    threadHandler_->calibrate(token);
    token.release();
}

void CThreadingRegulationMGR::doStart() {
    if (calibration_) calibration_->start();
}

void CThreadingRegulationMGR::doTerminate() {
    // The dynamic tension holds the handler, and the thread handler its group: they go first.
    dynamic_.reset();
    threadHandler_.reset();
    handler_.reset();
}

}  // namespace TTANG1
