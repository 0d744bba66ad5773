/*
 * Declares an axis that inherits one sender base for the feed and one for the traversing range, so
 * it can issue both messages itself.
 */
#pragma once
// The logical axis of the upper feed along the seam.
#include "swc/cswclogicalaxis.h"
#include "ufyi/cmsgufysetmaxtraversingrangemm.h"
#include "ufyi/cmsgufysetworkfeedmm.h"

namespace SWC {

class CSwcAxisUpperFeedY : public CSwcLogicalAxis,
                           public UFYI::CMsgUFYSetMaxTraversingRangeMm::CMsgUFYSetMaxTraversingRangeMmSender,
                           public UFYI::CMsgUFYSetWorkFeedMm::CMsgUFYSetWorkFeedMmSender {
public:
    explicit CSwcAxisUpperFeedY(const char* name);
    ~CSwcAxisUpperFeedY() override;

    // The using line after an override keeps the base overloads visible, which the redeclared name
    // would hide.
    void doMove(float aValue) override;
    using CSwcLogicalAxis::doMove;
    void doSendMaxTraversingRange() override;
    bool getActualValue(float& aValue) override;
    using CSwcLogicalAxis::getActualValue;
    void getMaxNegativeValue(float& aValue) override;
    using CSwcLogicalAxis::getMaxNegativeValue;
    void getMaxPositiveValue(float& aValue) override;
    using CSwcLogicalAxis::getMaxPositiveValue;
    bool isAxisAvailable() override;

private:
    // Feed last sent; getActualValue compares the reported feed with it.
    float myLastValue = 0.0f;
};

}  // namespace SWC
