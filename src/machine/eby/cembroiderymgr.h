#pragma once
// The embroidery manager ("EBY"): has the module command manager create the
// machine-side design and hoop and publishes them, owns the start-up control,
// the EEPROM writer of the stitch index and the power-down observer.
#include <memory>

#include "ebyi/iembroiderymgr.h"

namespace EBY {

class CEbyControl;
class CEbyMachineObserver;
class CEbyWriteToEeprom;

class CEmbroideryMGR : public EBYI::IEmbroideryMGR {
public:
    CEmbroideryMGR();
    ~CEmbroideryMGR() override;

    uint32_t getDefaultPriority() const override { return 13; }
    void doCreateSubSystem() override;
    bool doResolveRelations() override;
    bool doReadConfiguration() override;
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    void doCalibrate(SYMI::CConfirmationTokenPtr token) override;
    void onRunModeEntered(int32_t runMode, int32_t subMode, SYMI::CConfirmationTokenPtr token) override;
    void doPrepareTerminate(SYMI::CConfirmationTokenPtr token) override;
    void doTerminate() override;

    CEbyControl* getControl() const { return control_.get(); }
    CEbyMachineObserver* getMachineObserver() const { return observer_.get(); }
    CEbyWriteToEeprom* getWriteToEeprom() const { return writer_.get(); }

private:
    std::unique_ptr<CEbyControl> control_;
    std::unique_ptr<CEbyMachineObserver> observer_;
    std::unique_ptr<CEbyWriteToEeprom> writer_;
};

}  // namespace EBY
