#pragma once
// The presser-foot pressure control: positions the foot on request (moves in
// steps or millimetres and calibrations go to the stepper handler, whose state
// reports are published) and, while the control unit is switched on and the
// foot stands in the pressure range, runs one control step every period: the
// measurement fills the record, the control unit computes the new foot height
// and the stepper moves there.
#include <cstdint>
#include <memory>
#include <optional>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "msgi/cmsgtimer.h"
#include "pcsi/pcsirecords.h"
#include "pfpi/cmsgpfpcontrolunit.h"
#include "pfpi/cmsgpfpsteppercalibrate.h"
#include "pfpi/cmsgpfpsteppermovetoposition.h"
#include "pfpi/cmsgpfpsteppermovetopositionmm.h"
#include "pfpi/cmsgpfpstepperstatechanged.h"
#include "pfpng1/ipresserfootstepper.h"
#include "seri/icomplextype.h"
#include "symi/cconfirmationtoken.h"

namespace PARI {
class CPublicParamSetPacker;
}
namespace PCS {
class CPCSStrategyRegistry;
}
namespace PLAI {
class IPersistenceMGR;
}

namespace PFPNG1 {

class CPFPStepperHandler;
class CPresserFootControlUnit;
class CPresserFootMeasure;

class CPresserFootPressure : public OMReactive,
                             public PFPI::CMsgPFPStepperStateChanged::CMsgPFPStepperStateChangedSender,
                             public PFPI::CMsgPFPStepperMoveToPosition::CMsgPFPStepperMoveToPositionReceiver,
                             public PFPI::CMsgPFPStepperCalibrate::CMsgPFPStepperCalibrateReceiver,
                             public SERI::IComplexType,
                             public PFPI::CMsgPFPControlUnit::CMsgPFPControlUnitReceiver,
                             public MSGI::CMsgTimer::CMsgTimerReceiver,
                             public PFPI::CMsgPFPStepperMoveToPositionMm::CMsgPFPStepperMoveToPositionMmReceiver,
                             public IPresserFootStepper::IStateCB {
public:
    enum EState : int32_t { None = 0, PositionPresserFoot, Wait, ControlPressure };
    static constexpr int32_t kDefaultTimeMs = 20;

    // thread: the "PFP" thread; registry: the strategies (the process's by default).
    explicit CPresserFootPressure(OMThread* thread, PCS::CPCSStrategyRegistry* registry = nullptr);
    ~CPresserFootPressure() override;

    const char* getClassName() override { return "PFPNG1_CPresserFootPressure"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }

    virtual void doInitialize(SYMI::CConfirmationTokenPtr token);
    virtual void doPrepareTerminate(SYMI::CConfirmationTokenPtr token);
    // The group "SRC_CALIBRATION_PFP", its own configuration and those of its parts.
    virtual bool doReadConfiguration(PLAI::IPersistenceMGR* persistence);
    virtual bool doResolveRelations() { return true; }
    void onStepperStateChanged(std::optional<int32_t> position, std::optional<int32_t> next) override;
    void doCalibrate(SYMI::CConfirmationTokenPtr token);

    void onMsgPFPControlUnit(const PFPI::CMsgPFPControlUnit& message) override;
    void onMsgPFPStepperCalibrate(const PFPI::CMsgPFPStepperCalibrate& message) override;
    void onMsgPFPStepperMoveToPosition(const PFPI::CMsgPFPStepperMoveToPosition& message) override;
    void onMsgPFPStepperMoveToPositionMm(const PFPI::CMsgPFPStepperMoveToPositionMm& message) override;
    void onMsgTimer(const MSGI::CMsgTimer& message) override;

    bool isInPressureRange(int32_t steps) const { return pressureRangeEnd_ <= steps && steps <= pressureRangeBegin_; }
    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(None)); }
    // The control period in force (after the configuration was read).
    int32_t getTimeMs() const { return timeMs_; }
    const PCSI::CPCSFabricThicknessInput& getMeasurement() const { return measurement_; }
    CPresserFootControlUnit& getControlUnit() { return *controlUnit_; }
    CPresserFootMeasure& getMeasure() { return *measure_; }
    CPFPStepperHandler& getStepper() { return *stepper_; }

private:
    void updateMeasurement();
    void controlPressure();
    // The move request's three rules: target in steps for the range test and
    // the published state, move the stepper by the given call.
    template <class Move>
    void handleMove(int32_t targetSteps, Move move);
    void publish(std::optional<int32_t> position, std::optional<int32_t> next);

    OMStatechartOf<CPresserFootPressure> chart_{this, "CPresserFootPressure"};
    int32_t pressureRangeBegin_ = 0;
    int32_t pressureRangeEnd_ = -896;
    // Unset (0) when the stored object lacks it: read as the default period.
    int32_t timeMs_ = 0;
    uint16_t objectId_ = 1;
    PCSI::CPCSFabricThicknessInput measurement_{};
    std::unique_ptr<PARI::CPublicParamSetPacker> calibrationParameters_;
    std::unique_ptr<CPresserFootControlUnit> controlUnit_;
    std::unique_ptr<CPresserFootMeasure> measure_;
    std::unique_ptr<CPFPStepperHandler> stepper_;
    const OMChartState* positionState_ = nullptr;
    const OMChartState* controlState_ = nullptr;
};

}  // namespace PFPNG1
