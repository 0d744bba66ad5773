#pragma once
// The presser-foot pressure manager ("PFP"): creates the pressure control and
// the group "SRC_CALIBRATION_PFP" and passes the life cycle on to them.
#include <memory>

#include "pfpi/ipresserfootpressuremgr.h"

namespace PARI {
class CPublicParamSetPacker;
}

namespace PFPNG1 {

class CPresserFootPressure;

class CPresserFootPressureMGR : public PFPI::IPresserFootPressureMGR {
public:
    CPresserFootPressureMGR();
    ~CPresserFootPressureMGR() override;

    void doCreateSubSystem() override;
    bool doResolveRelations() override;
    // Both loads are made; true only when both succeed.
    bool doReadConfiguration() override;
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    // Starts the stepper's calibration; the phase is confirmed at once.
    void doCalibrate(SYMI::CConfirmationTokenPtr token) override;
    void doPrepareTerminate(SYMI::CConfirmationTokenPtr token) override;
    void doTerminate() override;

    CPresserFootPressure* getPressure() const { return pressure_.get(); }

private:
    std::unique_ptr<CPresserFootPressure> pressure_;
    std::unique_ptr<PARI::CPublicParamSetPacker> calibrationParameters_;
};

}  // namespace PFPNG1
