#pragma once
// The logical axis of the thread tension: computes the tension of the stitch
// from the shifted, emphasised pattern value and its offsets, and sends it as
// a change request of the tension owner's parameter.
#include "pari/cmsgparchangeparameter.h"
#include "swc/cswclogicalaxis.h"

namespace SWC {

class CSwcAxisThreadTension : public CSwcLogicalAxis,
                              public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    explicit CSwcAxisThreadTension(const char* name);
    ~CSwcAxisThreadTension() override;

    void doMove() override;
    void doMove(float aValue) override;
    using CSwcLogicalAxis::doMove;
    bool getActualValue(float& aValue) override;
    using CSwcLogicalAxis::getActualValue;
    float getEmphasis() override { return myThreadTensionEmphasisFactor; }
    void getEmphasis(float& aValue) override { aValue = myThreadTensionEmphasisFactor; }
    void getLastValue(float& aValue) override { aValue = myLastSentThreadTension; }
    using CSwcLogicalAxis::getLastValue;
    float getMyLastThreadTension() override { return myLastThreadTension; }
    float getMyParamPtrThreadTension() override { return myThreadTension; }
    float getMyThreadTensionShiftOffset() override { return myThreadTensionShiftOffset; }
    bool isAxisAvailable() override;
    void reset() override;
    void setEmphasis(float aValue) override;
    void setMyThreadTension(float aValue) override { myThreadTension = aValue; }
    void setMyThreadTensionValue(float aValue) override;
    void setOffset(float aValue) override;

    // The tension to send, in the pattern's units; false without one.
    bool getTqxThreadTension(float& aValue);
    // False when the value is within 0.01 of the last one sent.
    bool sendThreadTension(float aValue);

private:
    float myLastThreadTension = -1.0f;
    float myLastValue = 0.0f;
    float myLastSentThreadTension = -1.0f;
    float myThreadTension = -1.0f;
    float myThreadTensionEmphasisFactor = 1.0f;
    float myThreadTensionShiftOffset = 0.0f;
    float myThreadTensionValue = 0.0f;
};

}  // namespace SWC
