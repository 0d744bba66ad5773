/*
 * Declares a feed axis that sends its moves and its traversing limits through two message sender
 * bases. The using declarations keep the base class overloads visible, which the overrides of the
 * same name would otherwise hide.
 */
#pragma once
// The logical axis of the fabric feed across the seam.
#include "ffxi/cmsgffxsetmaxtraversingrangemm.h"
#include "ffxi/cmsgffxsetworkfeedmm.h"
#include "swc/cswclogicalaxis.h"

namespace SWC {

class CSwcAxisFabricFeedX : public CSwcLogicalAxis,
                            public FFXI::CMsgFFXSetWorkFeedMm::CMsgFFXSetWorkFeedMmSender,
                            public FFXI::CMsgFFXSetMaxTraversingRangeMm::CMsgFFXSetMaxTraversingRangeMmSender {
public:
    explicit CSwcAxisFabricFeedX(const char* name);
    ~CSwcAxisFabricFeedX() override;

    void doMove(float aValue) override;
    using CSwcLogicalAxis::doMove;
    // Clears the pending flag after sending, which marks the current range as delivered.
    void doSendMaxTraversingRange() override;
    bool getActualValue(float& aValue) override;
    using CSwcLogicalAxis::getActualValue;
    void getLastValue(float& aValue) override;
    using CSwcLogicalAxis::getLastValue;
    void getMaxNegativeValue(long& aSteps) override;
    void getMaxNegativeValue(float& aValue) override;
    void getMaxPositiveValue(long& aSteps) override;
    void getMaxPositiveValue(float& aValue) override;
    void getMinNegativeValue(long& aSteps) override;
    void getMinNegativeValue(float& aValue) override;
    void getMinPositiveValue(long& aSteps) override;
    void getMinPositiveValue(float& aValue) override;
    bool isAxisAvailable() override;

private:
    // Last value sent by doMove, in millimetres; 0.0 until a first move gets through.
    float myLastValue = 0.0f;
};

}  // namespace SWC
