/*
 * Measures how high the presser foot stands and supplies one control step with its inputs. The
 * outer class keeps the configured calibration values and owns the position object, which turns
 * counter readings into a height once the over-lift edge has given it a reference. Until then
 * there is no height, so a caller has to check the returned bool before using the number. The
 * position object receives the calibration values by value when it is constructed, so the
 * configuration has to be read before that.
 */
#pragma once
// Gathers the inputs of one control step into the measurement record: the
// measured foot height, the main shaft's speed and angle, and the stepper's
// position. Its position object measures the foot through the height counter
// "diPfpAbCounter", referenced at the first rising edge of the over-lift
// sensor "diPfpOverlift", publishes "TQX_PRESSER_FOOT_POSITION" and the
// condition item "PresserFootNeedleBarClearance".
#include <cstdint>
#include <memory>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ccvi/conditionitem.h"
#include "framework/omreactive.h"
#include "iopi/iinterruptcb.h"
#include "msgi/cmsgvalue.h"
#include "pari/cmsgparparameterchanged.h"
#include "pcsi/pcsirecords.h"
#include "seri/icomplextype.h"
#include "symi/cconfirmationtoken.h"
#include "tcsi/cobservablefloat.h"
#include "tcsi/cobservablelong.h"
#include "umsi/cmsgumspositionwindowreached.h"

class OMThread;

namespace IOPI {
class IDigitalInput;
class IMachinePosition;
class ISpeedMeasuring;
}  // namespace IOPI
namespace PLAI {
class IPersistenceMGR;
}

namespace PFPNG1 {

class CPresserFootMeasure : public SERI::IComplexType {
public:
    class CPresserFootPosition : public OMReactive,
                                 public IOPI::IInterruptCB,
                                 public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender,
                                 public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                                 public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver,
                                 public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                                 public MSGI::CMsgValue::CMsgValueReceiver {
    public:
        static constexpr int32_t kClearanceItem = CCVI::ePresserFootNeedleBarClearance;

        // Looks up and starts the sensors; a missing over-lift sensor fails the token.
        CPresserFootPosition(double calibrationPosition, double factor, double offset,
                             SYMI::CConfirmationTokenPtr token, OMThread* thread);
        ~CPresserFootPosition() override;

        // The edge reaches the thread as evPFPFootOverlift, which carries the counter value read
        // at the interrupt. The foot may move on before the event is taken, so the reference has
        // to come from that value and not from a later reading.
        void onInterrupt() override;
        int takeEvent(IExfEvent* event) override;
        // The foot height; false (mm untouched) while not referenced.
        bool getPositionMm(double& mm);
        void onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& message) override;
        void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;
        void onMsgValue(const MSGI::CMsgValue& message) override;

        int32_t getCounterRange();
        int32_t wrapCounter(int32_t counter);
        bool isReferenced() const { return referenced_; }
        bool isOverlifted() const { return overlifted_; }
        double getZeroOffset() const { return zeroOffset_; }
        double getFactor() const { return factor_; }

    private:
        bool getRawPosition(int32_t& steps);
        void announce(double mm);
        void updateClearanceCondition();

        // Starts at -1, which equals neither 0 nor 1, so the first state found differs from it
        // either way.
        int8_t lastConditionState_ = -1;
        bool referenced_ = false;
        int32_t counterOffset_ = 0;
        // Has no initialiser, like factor_ and offset_, so the constructor must set all three.
        double zeroOffset_;
        double referencePosition_ = 10.5;
        int32_t tolerance_ = 10;
        // The default bounds span 256 counter values, 0 to 255 with both ends counted; a sum such
        // as 250 + 10 = 260 lies outside them.
        int32_t upperBound_ = 255;
        int32_t lowerBound_ = 0;
        double factor_;
        bool overlifted_ = false;
        bool inClearanceWindow_ = false;
        [[maybe_unused]] double offset_;  // kept, not used
        int32_t lastRaw_ = 0;
        int32_t lastPublishedSteps_ = 0;
        TCSI::CObservableFloat positionObservable_;
        TCSI::CObservableLong rawObservable_;
        IOPI::IDigitalInput* overliftInput_ = nullptr;
        IOPI::IDigitalInput* counterInput_ = nullptr;
    };

    explicit CPresserFootMeasure(OMThread* thread);
    ~CPresserFootMeasure() override;

    const char* getClassName() override { return "PFPNG1_CPresserFootMeasure"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }

    bool readConfiguration(PLAI::IPersistenceMGR* persistence);
    // Nothing is calibrated here, so the token is given back at once and this part does not hold
    // up the phase.
    void doCalibrate(SYMI::CConfirmationTokenPtr token) { token.release(); }
    void doInitialize(SYMI::CConfirmationTokenPtr token);
    bool getFootPositionMm(double& mm);
    // The pressure control starts stepperMm at 0.0 and sets stepperMoving when the stepper has no
    // settled position, so 0.0 together with true is not a measured height.
    bool fillMeasurement(PCSI::CPCSFabricThicknessInput& record, double stepperMm, bool stepperMoving);

    // Lends the object out: ownership stays with position_, and the result is null while position_
    // is empty.
    CPresserFootPosition* getPosition() const { return position_.get(); }

private:
    double calibrationPosition_ = 10.5;
    int32_t exceptionRange_ = 0;
    double factor_ = -0.14;
    double offset_ = 17.5;
    OMThread* thread_;
    uint16_t objectId_ = 1;
    std::unique_ptr<CPresserFootPosition> position_;
    IOPI::IMachinePosition* machinePosition_ = nullptr;
    IOPI::ISpeedMeasuring* speed_ = nullptr;
};

}  // namespace PFPNG1
