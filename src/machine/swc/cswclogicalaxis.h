#pragma once
// One quantity that a stitch drives. The base keeps the traversing range and
// stands in for a missing actuator: its value operations trace the axis's
// not-available text and leave their outputs; operations that an axis must
// not be asked for trace an error and are fatal.
#include <cstdint>
#include <string>

#include "swc/aswcobject.h"

namespace SWC {

class CSwcLogicalAxis : public ASwcObject {
public:
    explicit CSwcLogicalAxis(const char* name);
    ~CSwcLogicalAxis() override;
    CSwcLogicalAxis(const CSwcLogicalAxis&) = delete;
    CSwcLogicalAxis& operator=(const CSwcLogicalAxis&) = delete;

    virtual bool doDisableAxis();
    virtual bool doDisableAxisSecondary();
    virtual bool doEnableAxis();
    virtual bool doEnableAxisSecondary();
    virtual void doMove(float aPreviousValue, float aCurrentValue, float aNextValue);
    virtual void doMove(bool aValue);
    virtual void doMove(float aValue);
    virtual void doMove();
    virtual void doSendMaxTraversingRange();
    virtual void doSkipStitch(bool aPreviousNbcValue, bool aCurrentNbcValue, bool aNextNbcValue);
    virtual bool getActualValue(bool& aValue);
    virtual bool getActualValue(float& aValue);
    virtual float getEmphasis();
    virtual void getEmphasis(float& aValue);
    virtual void getLastValue(bool& aValue);
    virtual void getLastValue(float& aValue);
    virtual void getAuxiliaryValue(float& aValue);
    virtual void getMaxNegativeValue(long& aSteps);
    virtual void getMaxNegativeValue(float& aValue);
    virtual void getMaxPositiveValue(long& aSteps);
    virtual void getMaxPositiveValue(float& aValue);
    virtual void getRange(float& aLowerBound, float& aUpperBound);
    virtual void getMinNegativeValue(long& aSteps);
    virtual void getMinNegativeValue(float& aValue);
    virtual void getMinPositiveValue(long& aSteps);
    virtual void getMinPositiveValue(float& aValue);
    virtual bool getMyIsNeedleBarClutchInvolved();
    virtual float getMyLastThreadTension();
    virtual bool getMyNeedleBarClutchHasToBeEnabled();
    virtual bool getMyNeedleBarClutchHasToBeEngaged();
    virtual float getMyParamPtrThreadTension();
    virtual float getMyThreadTensionShiftOffset();
    virtual bool isReserved();
    virtual bool isAxisAvailable();
    virtual void reset();
    virtual void setEmphasis(float aValue);
    virtual void setAuxiliaryValue(const float& aValue);
    virtual void setMaxTraversingRange(float aValueLowerBound, float aValueUpperBound, float aMaxStroke, bool aForce);
    virtual void setMyIsNeedleBarClutchInvolved(bool aValue);
    virtual void setMyIsNeedleBarClutchInvolvedAlways(bool aValue);
    virtual void setMyNeedleBarClutchHasToBeEnabled(bool aValue);
    virtual void setMyNeedleBarClutchHasToBeEngaged(bool aValue);
    virtual void setMyThreadTension(float aValue);
    virtual void setMyThreadTensionValue(float aValue);
    virtual void setOffset(float aValue);

    const char* getName() const { return myName; }
    void setMyMaxStroke(float aValue);
    void setMyMaxTraversingRangeMmLowerBound(float aValue);
    void setMyMaxTraversingRangeMmUpperBound(float aValue);
    void limitToRange(float& aValue);

    float getMyMaxStroke() const { return myMaxStroke; }
    float getMyMaxTraversingRangeMmLowerBound() const { return myMaxTraversingRangeMmLowerBound; }
    float getMyMaxTraversingRangeMmUpperBound() const { return myMaxTraversingRangeMmUpperBound; }
    bool getMyMaxTraversingRangeIsPending() const { return myMaxTraversingRangeIsPending; }
    void setMyMaxTraversingRangeIsPending(bool aValue) { myMaxTraversingRangeIsPending = aValue; }
    bool getMyNotifyDifferentMaxTraversingRangeOnly() const { return myNotifyDifferentMaxTraversingRangeOnly; }
    void setMyNotifyDifferentMaxTraversingRangeOnly(bool aValue) { myNotifyDifferentMaxTraversingRangeOnly = aValue; }
    bool getMyMappingIsActive() const { return myMappingIsActive; }
    void setMyMappingIsActive(bool aValue) { myMappingIsActive = aValue; }
    uint16_t getMyNeedleBarClutchSpeedRestriction() const { return myNeedleBarClutchSpeedRestriction; }
    void setMyNeedleBarClutchSpeedRestriction(uint16_t aValue) { myNeedleBarClutchSpeedRestriction = aValue; }
    void setMyMoveBlocked(bool aValue) { myMoveBlocked = aValue; }
    bool getMyMoveBlocked() const { return myMoveBlocked; }

    // Shared by all axes.
    static void setMyActuationsEnabled(bool aValue) { myActuationsEnabled = aValue; }
    static bool getMyActuationsEnabled() { return myActuationsEnabled; }
    static void setMySharedMode(bool aValue) { mySharedMode = aValue; }
    static bool getMySharedMode() { return mySharedMode; }

    // Rounds to a multiple of step, halves away from zero.
    static float roundToStepFloat(float value, float step);
    // The effective TEMP value of the parameter last published under id, as a
    // float; false when it has none.
    static bool getPublishedFloat(int32_t id, float& value);

protected:
    // The not-available line at level Info.
    void traceNotAvailable() const;
    // The range line of one limit (level Info, category Master).
    void traceLimited(const char* what, float value, float limit) const;
    // The actuator's range; [0, 0] where the axis does not answer.
    void readActuatorRange(float& lower, float& upper);
    // The move protocol of the range axes up to the request: false when
    // nothing is to be sent; else the range went out when pending and aValue
    // is limited. moveTrace (a printf format of the value) is written at
    // level Info after the availability test.
    bool prepareRangeMove(float& aValue, const char* moveTrace);

    const char* myNotAvailableMessage = "no axis mounted ---> default axis used instead";
    bool myMappingIsActive = false;
    uint16_t myNeedleBarClutchSpeedRestriction = 300;
    bool myMoveBlocked = false;
    bool myNotifyDifferentMaxTraversingRangeOnly = false;
    float myMaxStroke = 0.0f;
    float myMaxTraversingRangeMmLowerBound = 0.0f;
    bool myMaxTraversingRangeIsPending = true;
    float myMaxTraversingRangeMmUpperBound = 0.0f;
    const char* myName = "None";

    static bool myActuationsEnabled;
    static bool mySharedMode;
};

}  // namespace SWC
