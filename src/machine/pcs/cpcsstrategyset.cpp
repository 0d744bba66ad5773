#include "pcs/cpcsstrategyset.h"

namespace PCS {

void CPCSStrategySet::initialize(const SYMI::CConfirmationTokenPtr& token) {
    if (!fabricThickness_.isNull()) fabricThickness_->initialize(token);
    if (!pressureSetting_.isNull()) pressureSetting_->initialize(token);
    if (!pressureController_.isNull()) pressureController_->initialize(token);
}

bool CPCSStrategySet::readConfiguration(PLAI::IPersistenceMGR* persistence) {
    if (!fabricThickness_.isNull() && !fabricThickness_->readConfiguration(persistence)) return false;
    if (!pressureSetting_.isNull() && !pressureSetting_->readConfiguration(persistence)) return false;
    if (!pressureController_.isNull() && !pressureController_->readConfiguration(persistence)) return false;
    return true;
}

void CPCSStrategySet::start() {
    if (!fabricThickness_.isNull()) fabricThickness_->start();
    if (!pressureSetting_.isNull()) pressureSetting_->start();
    if (!pressureController_.isNull()) pressureController_->start();
}

}  // namespace PCS
