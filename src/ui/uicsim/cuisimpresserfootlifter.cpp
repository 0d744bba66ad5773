#include "uicsim/cuisimpresserfootlifter.h"

namespace UICSim {

namespace {

class CLifterAction : public UIF::IUIFActionPosCB {
public:
    CLifterAction(CUISimPresserFootLifter* lifter, bool lift) : lifter_(lifter), lift_(lift) { lifter_->retain(); }
    ~CLifterAction() override { lifter_->release(); }
    void performAt(peg::PegThing*, int32_t, int32_t) override {
        if (lift_)
            lifter_->lift();
        else
            lifter_->lowerSoon();
    }

private:
    CUISimPresserFootLifter* lifter_;
    bool lift_;
};

}  // namespace

CUISimPresserFootLifter::~CUISimPresserFootLifter() { stop(); }

void CUISimPresserFootLifter::lift() {
    stop();
    if (up_) return;
    up_ = true;
    sendBool(kPresserFootIsUp, true);
}

void CUISimPresserFootLifter::lowerSoon() {
    if (!up_) return;
    stop();
    startSingleShot(kLowerAfterMs);
}

void CUISimPresserFootLifter::onMsgTimer(const MSGI::CMsgTimer&) {
    if (!up_) return;
    up_ = false;
    sendBool(kPresserFootIsUp, false);
}

UIF::IUIFActionPosCB* CUISimPresserFootLifter::createLiftAction() { return new CLifterAction(this, true); }

UIF::IUIFActionPosCB* CUISimPresserFootLifter::createLowerAction() { return new CLifterAction(this, false); }

}  // namespace UICSim
