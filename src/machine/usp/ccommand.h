#pragma once
// A single-layer stitch command: one needle position (absolute and relative
// X within a stroke window), the fabric feed of the stitch, per-stitch
// corrections, a few flags and an optional private parameter set. Commands
// come from a paged pool and count their own references (not locked: they
// live on the sewing controller's thread).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fatal/assertionfailed.h"
#include "mmu/crcptr.h"
#include "pari/cparameter.h"

namespace PARI {
class CRwParamSet;
}

namespace USP {

enum ECommandType : int32_t {
    eCombinationOrigin = 1,
    ePatternOrigin = 2,
    eSegmentOrigin = 3,
    eSew = 4,
    eMove = 5,
    eStartSkip = 6,
    eStopSkip = 7,
    eStopSkipMove = 8,
    eSewOrigin = 9,
    eSewDualLayered = 10,
    eMoveDualLayered = 11,
    eAlsoInvalidCommandType = 999,
};

class CCommand;
using RcCommandPtr = MMU::CRcPtr<CCommand>;

class CCommand {
public:
    CCommand(int32_t type, double absoluteX, double relativeX, double ffy, double lowerX, double upperX, double ffx);
    virtual ~CCommand();
    CCommand& operator=(const CCommand&) = delete;

    static RcCommandPtr create(int32_t type, double absoluteX, double relativeX, double ffy, double lowerX,
                               double upperX, double ffx);
    // A new command (no reference yet) equal to this one, with its own copy
    // of the private parameters.
    CCommand* clone() const;
    static CCommand* clone(const CCommand* source);
    // target becomes what source.clone() would make; a target held by nobody
    // else is overwritten in place instead of allocated anew.
    static void cloneInto(RcCommandPtr& target, const CCommand& source);

    // Folds another command into this one: sums of relative X and feeds, the
    // other's position, corrections and kind.
    void incrementValues(const RcCommandPtr& other);

    static const char* typeName(int32_t type);
    void getTypeName(std::string& name) const { name = typeName(myType); }

    virtual MMU::CRcPtr<PARI::CParameter> getParameter(int32_t paramId) const;
    virtual bool hasParameter(int32_t paramId) const;
    bool setParameter(const MMU::CRcPtr<PARI::CParameter>& parameter);

    // Inline: the walk counts every command it hands on several times.
    void addRef() {
        TQX_CHECK(myRefCount != -1);
        ++myRefCount;
    }
    void release() {
        TQX_CHECK(myRefCount > 0);
        if (--myRefCount == 0) delete this;
    }
    void addReference() { addRef(); }
    int32_t getRefCount() const { return myRefCount; }

    int32_t getMyType() const { return myType; }
    void setMyType(int32_t type) { myType = type; }
    int32_t getMyRepeatCount() const { return myRepeatCount; }
    void setMyRepeatCount(int32_t count) { myRepeatCount = count; }
    double getMyAbsoluteX() const { return myAbsoluteX; }
    // The setters of the positions and feeds keep them to 0.001 (and the positions within the window).
    [[gnu::always_inline]] void setMyAbsoluteX(double x) { myAbsoluteX = clamped(rounded(x), myLowerX, myUpperX); }
    double getMyXDistanceToNextAbsX() const { return myXDistanceToNextAbsX; }
    void setMyXDistanceToNextAbsX(double x) {
        myXDistanceToNextAbsX = clamped(rounded(x), myLowerX - myUpperX, myUpperX - myLowerX);
    }
    double getMyFFX() const { return myFFX; }
    void setMyFFX(double ffx) { myFFX = rounded(ffx); }
    double getMyFFY() const { return myFFY; }
    void setMyFFY(double ffy) { myFFY = rounded(ffy); }
    double getMyLowerX() const { return myLowerX; }
    void setMyLowerX(double x) { myLowerX = x; }
    double getMyUpperX() const { return myUpperX; }
    void setMyUpperX(double x) { myUpperX = x; }
    double getMyOrientationAngle1() const { return myOrientationAngle1; }
    void setMyOrientationAngle1(double angle) { myOrientationAngle1 = myOrientationAngle2 = angle; }
    double getMyOrientationAngle2() const { return myOrientationAngle2; }
    void setMyOrientationAngle2(double angle) { myOrientationAngle2 = angle; }
    float getMyBalanceX() const { return myBalanceX; }
    void setMyBalanceX(float value) { myBalanceX = value; }
    float getMyBalanceY() const { return myBalanceY; }
    void setMyBalanceY(float value) { myBalanceY = value; }
    float getMyDistortionX() const { return myDistortionX; }
    void setMyDistortionX(float value) { myDistortionX = value; }
    float getMyDistortionY() const { return myDistortionY; }
    void setMyDistortionY(float value) { myDistortionY = value; }
    int32_t getMyBreakCode() const { return myBreakCode; }
    void setMyBreakCode(int32_t code) { myBreakCode = code; }
    int32_t getMyCommandCounter() const { return myCommandCounter; }
    void setMyCommandCounter(int32_t counter) { myCommandCounter = counter; }
    bool getMyIsFading() const { return myIsFading; }
    void setMyIsFading(bool fading) { myIsFading = fading; }
    bool getMyFlagA() const { return myFlagA; }
    void setMyFlagA(bool flag) { myFlagA = flag; }
    bool getMyFlagB() const { return myFlagB; }
    void setMyFlagB(bool flag) { myFlagB = flag; }
    float getMyLimitValue() const { return myLimitValue; }
    void setMyLimitValue(float value) { myLimitValue = value; }
    double getMySpareDistance() const { return mySpareDistance; }
    void setMySpareDistance(double value) { mySpareDistance = value; }
    bool getMyIsConcatenationStitch() const { return myIsConcatenationStitch; }
    void setMyIsConcatenationStitch(bool flag) { myIsConcatenationStitch = flag; }
    bool getMyIsConnectingStitch() const { return myIsConnectingStitch; }
    void setMyIsConnectingStitch(bool flag) { myIsConnectingStitch = flag; }
    // Made again after a rewind to the place the walk stood on: handed out
    // (and its length counted) before. A copy is not marked.
    bool getMyIsRetaken() const { return myIsRetaken; }
    void setMyIsRetaken(bool flag) { myIsRetaken = flag; }

    static void* operator new(std::size_t size);
    static void operator delete(void* block);

private:
    // std::round without the library call (the same bits for every value), to 0.001.
    [[gnu::always_inline]] static double rounded(double value) {
        const double scaled = value * 1000.0;
        if (!(std::fabs(scaled) < 4503599627370496.0))
            return std::round(scaled) / 1000.0;  // 2^52: integral, infinite or NaN
        const double whole = static_cast<double>(static_cast<int64_t>(scaled));
        const double fraction = scaled - whole;  // exact
        if (fraction >= 0.5) return (whole + 1.0) / 1000.0;
        if (fraction <= -0.5) return (whole - 1.0) / 1000.0;
        return std::copysign(whole, scaled) / 1000.0;
    }
    static double clamped(double value, double lower, double upper) {
        if (value < lower) return lower;
        if (value > upper) return upper;
        return value;
    }

    CCommand(const CCommand& other);
    // The copy constructor's values after its initialisers.
    void copyValues(const CCommand& other);

    PARI::CRwParamSet* myParameterSet = nullptr;
    int32_t myRepeatCount = 1;
    int32_t myType;
    double myAbsoluteX;
    double myOrientationAngle1 = 0.0;
    double myOrientationAngle2 = 0.0;
    float myBalanceX = 0.0F;
    float myBalanceY = 0.0F;
    int32_t myBreakCode = 0;
    int32_t myCommandCounter = -1;
    float myDistortionX = 0.0F;
    float myDistortionY = 0.0F;
    double myFFX;
    double myFFY;
    bool myFlagA = false;
    bool myFlagB = false;
    bool myIsConcatenationStitch = false;
    bool myIsConnectingStitch = false;
    bool myIsFading = false;
    bool myIsRetaken = false;
    float myLimitValue = -1.0F;
    double myLowerX;
    double myUpperX;
    int32_t myRefCount = 0;
    double mySpareDistance = 0.0;
    double myXDistanceToNextAbsX;
};

}  // namespace USP
