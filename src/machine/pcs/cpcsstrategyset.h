#pragma once
// One named set of strategies, one for each role (each may be missing).
#include <atomic>
#include <cstdint>
#include <string>

#include "mmu/crcptr.h"
#include "pcsi/ipcsfabricthickness.h"
#include "pcsi/ipcspressurecontroller.h"
#include "pcsi/ipcspressuresetting.h"

namespace PCS {

class CPCSStrategySet {
public:
    explicit CPCSStrategySet(const std::string& name) : name_(name) {}
    CPCSStrategySet(const CPCSStrategySet&) = delete;
    CPCSStrategySet& operator=(const CPCSStrategySet&) = delete;

    const std::string& getName() const { return name_; }
    MMU::CRcPtr<PCSI::IPCSFabricThickness> getFabricThickness() const { return fabricThickness_; }
    MMU::CRcPtr<PCSI::IPCSPressureSetting> getPressureSetting() const { return pressureSetting_; }
    MMU::CRcPtr<PCSI::IPCSPressureController> getPressureController() const { return pressureController_; }
    void setFabricThickness(const MMU::CRcPtr<PCSI::IPCSFabricThickness>& s) { fabricThickness_ = s; }
    void setPressureSetting(const MMU::CRcPtr<PCSI::IPCSPressureSetting>& s) { pressureSetting_ = s; }
    void setPressureController(const MMU::CRcPtr<PCSI::IPCSPressureController>& s) { pressureController_ = s; }

    // Thickness, setting and controller in this order; missing roles are skipped.
    void initialize(const SYMI::CConfirmationTokenPtr& token);
    // Stops at the first failure.
    bool readConfiguration(PLAI::IPersistenceMGR* persistence);
    void start();

    void addRef() const { count_.fetch_add(1); }
    void release() const {
        if (count_.fetch_sub(1) == 1) delete this;
    }

private:
    ~CPCSStrategySet() = default;

    std::string name_;
    MMU::CRcPtr<PCSI::IPCSFabricThickness> fabricThickness_;
    MMU::CRcPtr<PCSI::IPCSPressureController> pressureController_;
    MMU::CRcPtr<PCSI::IPCSPressureSetting> pressureSetting_;
    mutable std::atomic<uint16_t> count_{0};
};

}  // namespace PCS
