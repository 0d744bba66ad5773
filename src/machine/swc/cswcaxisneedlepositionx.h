/*
 * Declares an axis that sends positions and traversing limits through two message sender bases and
 * keeps the last sent position for later comparison. The single-value move is a shorthand for the
 * one with neighbours, so both follow the same path.
 */
#pragma once
// The logical axis of the needle position across the seam: every move is sent
// to the needle position X actuator with the previous and the next position.
#include "npxi/cmsgnpxmovetopositionmm.h"
#include "npxi/cmsgnpxsetmaxtraversingrangemm.h"
#include "swc/cswclogicalaxis.h"

namespace SWC {

class CSwcAxisNeedlePositionX : public CSwcLogicalAxis,
                                public NPXI::CMsgNPXMoveToPositionMm::CMsgNPXMoveToPositionMmSender,
                                public NPXI::CMsgNPXSetMaxTraversingRangeMm::CMsgNPXSetMaxTraversingRangeMmSender {
public:
    explicit CSwcAxisNeedlePositionX(const char* name);
    ~CSwcAxisNeedlePositionX() override;

    // Needs an available receiver and enabled actuations; otherwise nothing is sent and the
    // remembered position stays.
    void doMove(float aPreviousValue, float aCurrentValue, float aNextValue) override;
    void doMove(float aValue) override;
    using CSwcLogicalAxis::doMove;
    void doSendMaxTraversingRange() override;
    // Returns true when the position differs from the last sent one by at least 0.0001 mm, and
    // false with a value of 0.0 when no receiver exists.
    bool getActualValue(float& aValue) override;
    using CSwcLogicalAxis::getActualValue;
    void getLastValue(float& aValue) override;
    using CSwcLogicalAxis::getLastValue;
    void getAuxiliaryValue(float& aValue) override;
    void getMaxNegativeValue(long& aSteps) override;
    void getMaxNegativeValue(float& aValue) override;
    void getMaxPositiveValue(long& aSteps) override;
    void getMaxPositiveValue(float& aValue) override;
    void getMinNegativeValue(long& aSteps) override;
    void getMinNegativeValue(float& aValue) override;
    void getMinPositiveValue(long& aSteps) override;
    void getMinPositiveValue(float& aValue) override;
    bool isAxisAvailable() override;
    void setAuxiliaryValue(const float& aValue) override;

private:
    // Position last sent, in millimetres, after limiting to the range.
    float myLastValue = 0.0f;
    float myAuxiliaryValue = 0.0f;
};

}  // namespace SWC
