#pragma once
// The logical axis of the stitch regulator's stitch length (the feed in y in
// stitch-regulator sewing). Sends every move, in micrometres.
#include "asli/cmsgaslsetstitchlength.h"
#include "swc/cswclogicalaxis.h"

namespace SWC {

class CSwcAxisDQP : public CSwcLogicalAxis, public ASLI::CMsgASLSetStitchLength::CMsgASLSetStitchLengthSender {
public:
    explicit CSwcAxisDQP(const char* name);
    ~CSwcAxisDQP() override;

    void doMove(float aValue) override;
    using CSwcLogicalAxis::doMove;
    bool getActualValue(float& aValue) override;
    using CSwcLogicalAxis::getActualValue;
    void getMaxNegativeValue(long& aSteps) override;
    void getMaxNegativeValue(float& aValue) override;
    void getMaxPositiveValue(long& aSteps) override;
    void getMaxPositiveValue(float& aValue) override;
    void getMinNegativeValue(long& aSteps) override;
    void getMinNegativeValue(float& aValue) override;
    void getMinPositiveValue(long& aSteps) override;
    void getMinPositiveValue(float& aValue) override;

private:
    long toSteps(float value) const;

    float myLastValue = 0.0f;
};

}  // namespace SWC
