#include "uicsim/cuisimhoopsensor.h"

namespace UICSim {

namespace {

class CChangedAction : public UIF::IUIFActionCB {
public:
    explicit CChangedAction(CUISimHoopSensor* sensor) : sensor_(sensor) { sensor_->retain(); }
    ~CChangedAction() override { sensor_->release(); }
    void perform(peg::PegThing*) override { sensor_->hoopChanged(); }

private:
    CUISimHoopSensor* sensor_;
};

}  // namespace

CUISimHoopSensor::~CUISimHoopSensor() { stop(); }

void CUISimHoopSensor::hoopChanged() {
    if (!isRunning()) startSingleShot(kDetectAfterMs);
}

void CUISimHoopSensor::onMsgTimer(const MSGI::CMsgTimer&) { CMsgEBYDetectHoopSender::send(); }

UIF::IUIFActionCB* CUISimHoopSensor::createChangedAction() { return new CChangedAction(this); }

}  // namespace UICSim
