#pragma once
// The logical axis of the presser-foot pressure: sends the pattern's pressure,
// mapped to the pressure owner's range when mapping is on, as a change request.
#include "pari/cmsgparchangeparameter.h"
#include "swc/cswclogicalaxis.h"

namespace SWC {

class CSwcAxisPresserFootPressure : public CSwcLogicalAxis,
                                    public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    explicit CSwcAxisPresserFootPressure(const char* name);
    ~CSwcAxisPresserFootPressure() override;

    void doMove(float aValue) override;
    using CSwcLogicalAxis::doMove;
    bool getActualValue(float& aValue) override;
    using CSwcLogicalAxis::getActualValue;
    bool isAxisAvailable() override;

    // Shared by all instances.
    static float getMyLastSentPressure() { return myLastSentPressure; }
    static void resetMyLastSentPressure() {
        myLastSentPressure = -1.0f;
        myTqxPressureWasInvalid = false;
    }

private:
    float myLastValue = 0.0f;
    static float myLastSentPressure;
    static bool myTqxPressureWasInvalid;
};

}  // namespace SWC
