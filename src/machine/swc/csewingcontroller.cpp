#include "swc/csewingcontroller.h"

#include "plai/ipersistencemgr.h"
#include "swc/cswcconfiguration.h"

namespace SWC {

CSewingController::CSewingController(std::string name, CStitchManager* stitchManager,
                                     SWCI::ISewingControllerMGR* manager)
    : name_(std::move(name)),
      stitchManager_(stitchManager),
      manager_(manager),
      configuration_(std::make_unique<CSwcConfiguration>()) {}

CSewingController::~CSewingController() = default;

bool CSewingController::readConfiguration() {
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    return persistence != nullptr && persistence->loadObject(*configuration_);
}

}  // namespace SWC
