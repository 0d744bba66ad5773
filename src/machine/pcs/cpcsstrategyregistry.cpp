#include "pcs/cpcsstrategyregistry.h"

#include "pcs/cpcsfabricthicknessstratconstant.h"
#include "pcs/cpcsfabricthicknessstratfloating.h"
#include "pcs/cpcsfabricthicknessstratregulation.h"
#include "pcs/cpcspressurecontrollerstratconstant.h"
#include "pcs/cpcspressurecontrollerstratfloating.h"
#include "pcs/cpcspressurecontrollerstratregulation.h"
#include "pcs/cpcspressuresettingstratconstant.h"
#include "pcs/cpcspressuresettingstratfloating.h"
#include "pcs/cpcspressuresettingstratregulation.h"

namespace PCS {

CPCSStrategyRegistry& CPCSStrategyRegistry::getInstance() {
    static CPCSStrategyRegistry registry;
    return registry;
}

CPCSStrategySet& CPCSStrategyRegistry::setOf(const std::string& name) {
    MMU::CRcPtr<CPCSStrategySet>& set = sets_[name];
    if (set.isNull()) set = MMU::CRcPtr<CPCSStrategySet>(new CPCSStrategySet(name));
    return *set;
}

void CPCSStrategyRegistry::registerFabricThickness(const std::string& name,
                                                   const MMU::CRcPtr<PCSI::IPCSFabricThickness>& strategy) {
    setOf(name).setFabricThickness(strategy);
}

void CPCSStrategyRegistry::registerPressureSetting(const std::string& name,
                                                   const MMU::CRcPtr<PCSI::IPCSPressureSetting>& strategy) {
    setOf(name).setPressureSetting(strategy);
}

void CPCSStrategyRegistry::registerPressureController(const std::string& name,
                                                      const MMU::CRcPtr<PCSI::IPCSPressureController>& strategy) {
    setOf(name).setPressureController(strategy);
}

MMU::CRcPtr<CPCSStrategySet> CPCSStrategyRegistry::find(const std::string& name) const {
    auto it = sets_.find(name);
    return it != sets_.end() ? it->second : MMU::CRcPtr<CPCSStrategySet>();
}

void CPCSStrategyRegistry::initializeAll(const SYMI::CConfirmationTokenPtr& token) {
    for (auto& [name, set] : sets_) set->initialize(token);
}

bool CPCSStrategyRegistry::readConfigurationAll(PLAI::IPersistenceMGR* persistence) {
    for (auto& [name, set] : sets_) {
        if (!set->readConfiguration(persistence)) return false;
    }
    return true;
}

bool CPCSStrategyRegistry::startAll() {
    for (auto& [name, set] : sets_) set->start();
    return true;
}

namespace {

template <class Strategy, class Role>
MMU::CRcPtr<Role> prototype() {
    return MMU::CRcPtr<Role>(new Strategy());
}

}  // namespace

void registerPrototypes() {
    CPCSStrategyRegistry& r = CPCSStrategyRegistry::getInstance();
    using Thickness = PCSI::IPCSFabricThickness;
    using Setting = PCSI::IPCSPressureSetting;
    using Controller = PCSI::IPCSPressureController;
    r.registerFabricThickness("Regulation", prototype<CPCSFabricThicknessStratRegulation, Thickness>());
    r.registerFabricThickness("Floating", prototype<CPCSFabricThicknessStratFloating, Thickness>());
    r.registerPressureSetting("Floating", prototype<CPCSPressureSettingStratFloating, Setting>());
    r.registerPressureSetting("Regulation", prototype<CPCSPressureSettingStratRegulation, Setting>());
    r.registerFabricThickness("Constant", prototype<CPCSFabricThicknessStratConstant, Thickness>());
    r.registerPressureSetting("Constant", prototype<CPCSPressureSettingStratConstant, Setting>());
    r.registerPressureController("Constant", prototype<CPCSPressureControllerStratConstant, Controller>());
    r.registerPressureController("Regulation", prototype<CPCSPressureControllerStratRegulation, Controller>());
    r.registerPressureController("Floating", prototype<CPCSPressureControllerStratFloating, Controller>());
}

}  // namespace PCS
