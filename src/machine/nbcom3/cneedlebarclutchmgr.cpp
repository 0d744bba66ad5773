#include "nbcom3/cneedlebarclutchmgr.h"

#include "fatal/assertionfailed.h"
#include "nbcom3/cneedlebarclutch.h"
#include "plai/ipersistencemgr.h"

namespace NBCOM3 {

CNeedleBarClutchMGR::CNeedleBarClutchMGR() = default;

CNeedleBarClutchMGR::~CNeedleBarClutchMGR() {
    if (NBCI::INeedleBarClutchMGR::getInstance() == this) NBCI::INeedleBarClutchMGR::clearInstance();
}

void CNeedleBarClutchMGR::doCreateSubSystem() { clutch_ = std::make_unique<CNeedleBarClutch>(getThread()); }

bool CNeedleBarClutchMGR::doResolveRelations() {
    const bool persistence = PLAI::IPersistenceMGR::getInstance() != nullptr;
    return clutch_ != nullptr && clutch_->resolveRelations() && persistence;
}

bool CNeedleBarClutchMGR::doReadConfiguration() { return clutch_ != nullptr && clutch_->readConfiguration(); }

void CNeedleBarClutchMGR::doInitialize(SYMI::CConfirmationTokenPtr token) {
    TQX_CHECK(clutch_ != nullptr);
    clutch_->initialize(token);
}

void CNeedleBarClutchMGR::doStart() {
    if (clutch_) clutch_->start();
}

void CNeedleBarClutchMGR::doTerminate() { clutch_.reset(); }

}  // namespace NBCOM3
