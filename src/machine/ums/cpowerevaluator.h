#pragma once
// "UMS_CPowerEvaluator": every 2 s turns the averaged current and the
// published shaft speed into the motor's power in W (SRC_MAIN_MOTOR_POWER).
#include <cstdint>

#include "msgi/cmsgtimer.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/paramids.h"
#include "seri/icomplextype.h"
#include "tcsi/cobservablefloat.h"

namespace UMS {

class CPowerEvaluator : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                        public SERI::IComplexType,
                        public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    static constexpr const char* kClassName = "UMS_CPowerEvaluator";
    static constexpr uint16_t kPowerId = PARI::SRC_MAIN_MOTOR_POWER;
    static constexpr uint16_t kCurrentSpeedId = PARI::TQX_CURRENT_SPEED;
    static constexpr uint32_t kPeriodMs = 2000;

    CPowerEvaluator();
    ~CPowerEvaluator() override;

    // Sum := value, count := 1; (re)starts the periodic evaluation.
    void restart(int32_t initial);
    void addCurrent(int32_t milliAmperes) {
        sum_ += milliAmperes;
        ++count_;
    }
    void evaluate();
    void onMsgTimer(const MSGI::CMsgTimer& message) override;

    double getPower() const { return power_; }

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return 1; }
    void setObjectId(uint16_t) override {}

private:
    double idleCurrent_ = 0.53;
    double constantTorque_ = 39.2;
    double gearRatio_ = 8.33;
    int32_t sum_ = 0;
    int32_t count_ = 1;
    double power_ = 0.0;
    TCSI::CObservableFloat observable_;
};

}  // namespace UMS
