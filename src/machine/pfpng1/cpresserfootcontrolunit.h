#pragma once
// Computes, in each control step, the foot position that gives the wanted
// pressure on the fabric through the three strategies of the current set, or
// answers a fixed position. Owns "TQX_PRESSER_FOOT_PRESSURE" (percent) and
// chooses the set from "TQX_PRESSER_FOOT_PRESSURE_CONTROL_TYPE" and the
// calibration override "SRC_CALIBRATION_PFP_UPPER_BOUND".
#include <cstdint>
#include <memory>
#include <string>

#include "mmu/crcptr.h"
#include "msgi/cmsgvalue.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pcs/cpcsstrategyset.h"
#include "pcsi/pcsirecords.h"
#include "seri/icomplextype.h"
#include "symi/cconfirmationtoken.h"

namespace PCS {
class CPCSStrategyRegistry;
}
namespace PLAI {
class IPersistenceMGR;
}

namespace PFPNG1 {

class CPressureChanged;

class CPresserFootControlUnit : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
                                public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                                public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                                public SERI::IComplexType,
                                public MSGI::CMsgValue::CMsgValueReceiver {
public:
    // The strategies come from the registry (the process's by default).
    explicit CPresserFootControlUnit(PCS::CPCSStrategyRegistry* registry = nullptr);
    ~CPresserFootControlUnit() override;

    const char* getClassName() override { return "PFP_CPresserFootControlUnit"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }

    // Initialises and starts every strategy and listens to the parameters.
    void doInitialize(SYMI::CConfirmationTokenPtr token);
    // Loads its configuration and every strategy, then looks up the sets.
    bool readConfiguration(PLAI::IPersistenceMGR* persistence);
    // False never; fatal without a complete current set.
    bool computeTargetPosition(const PCSI::CPCSFabricThicknessInput& record, float& mm);

    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override;
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;
    void onMsgValue(const MSGI::CMsgValue& message) override;

    int32_t getNominalPressure() const;
    // The name of the set whose strategies run; empty without one.
    std::string getCurrentSetName() const;
    bool isFixedPosition() const { return fixedPosition_; }
    bool isLogging() const { return logging_; }

private:
    void applyControlType(int32_t type);

    PCS::CPCSStrategyRegistry& registry_;
    uint16_t objectId_ = 1;
    PCSI::CPCSPressureControllerInput controllerInput_;
    PCSI::CPCSPressureSettingInput settingInput_;
    PCSI::CPCSPressureControllerResult controllerResult_;
    PCSI::CPCSPressureSettingResult settingResult_;
    PCSI::CPCSFabricThicknessResult thicknessResult_;
    std::string modeName_ = "Constant";
    bool enable_ = false;
    bool logging_ = false;
    double newEbyFootPositionMm_ = 0.0;
    MMU::CRcPtr<PCS::CPCSStrategySet> constantSet_;
    MMU::CRcPtr<PCS::CPCSStrategySet> currentSet_;
    MMU::CRcPtr<PCS::CPCSStrategySet> configuredSet_;
    MMU::CRcPtr<PCS::CPCSStrategySet> regulationSet_;
    int32_t upperFeedPressureOffset_ = 0;  // percent
    bool fixedPosition_ = false;
    std::unique_ptr<CPressureChanged> pressureSettings_;
};

}  // namespace PFPNG1
