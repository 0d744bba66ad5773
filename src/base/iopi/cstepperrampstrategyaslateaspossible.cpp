/*
 * Runs the children twice: a dry run without a callback measures the time left over, then the real
 * run follows the pause with the budget reduced by it.
 */
#include "iopi/cstepperrampstrategyaslateaspossible.h"

namespace IOPI {

void emitPauses(IStepperRampStrategy::IStepperRampCB* cb, int32_t us) {
    while (us > 10000) {
        cb->addDelayUs(10000);
        us -= 10000;
    }
    cb->addDelayUs(us);
}

void CStepperRampStrategyAsLateAsPossible::generate(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) {
    int32_t s = steps;
    int32_t t = timeUs;
    runChildren(s, t, nullptr);
    const bool pause = s == 0 && t > 0;
    if (pause) {
        if (cb != nullptr) {
            cb->beginBlock(1);
            emitPauses(cb, t);
            cb->endBlock();
        }
        // With a budget of 50000 and children needing 35000, 15000 goes to the pause and 35000
        // stays for them.
        timeUs -= t;
    }
    if (cb != nullptr) {
        runChildren(steps, timeUs, cb);
    } else {
        steps = s;
        timeUs = pause ? 0 : t;
    }
}

}  // namespace IOPI
