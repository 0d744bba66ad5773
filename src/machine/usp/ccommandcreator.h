#pragma once
// Makes the stitch commands of a combination one element at a time: the kind
// from the element's level and place, the needle X fitted into the sewing
// range, the fabric feed, and a move for a skipped action. Held by value in
// each command iterator; copies compute on their own.
#include <cstdint>
#include <list>

#include "usp/aelement.h"
#include "usp/ccommand.h"

namespace USP {

class IElementPosition;
class IProcessor;

class CCommandCreator {
public:
    using CCommandList = std::list<RcCommandPtr>;

    explicit CCommandCreator(bool combinationMode = false);
    CCommandCreator(const CCommandCreator& other);
    CCommandCreator& operator=(const CCommandCreator& other);

    void reset(bool combinationMode);
    void setProcessor(IProcessor* processor);
    void setSewingRangeX(double min, double max);
    void setCurrentElement(AElement* element, IElementPosition* position);
    // Inline: the walk asks at every element.
    bool hasNext() const {
        if (myElement == nullptr) return false;
        const bool entered = myConcatenation.enteredFinalizing || myConcatenation.enteredNotFinalizing;
        return myCommandCount < myCommandsPerElement || mySMSC.getMyActive() || (entered && myConcatenation.pending);
    }
    RcCommandPtr getNext(bool aSilent, bool aUpdatingFadeAndBreak);

    // Kind of command an element gives (0 for none).
    static int32_t getCommandType(AElement* element);

    // The needle X reached so far, kept within +-4.5.
    double getMyAbsoluteX() { return myAbsoluteX < -4.5 || myAbsoluteX > 4.5 ? clampedAbsoluteX() : myAbsoluteX; }
    // Stores x within the sewing range.
    void setMyAbsoluteX(double x);

    // What a walk makes its commands for.
    enum class CreationMode : int32_t {
        Sewing = 0,          // the stitches handed out to the machine
        Listing = 1,         // the history lists and the stitch snapshot
        BreakLookAhead = 2,  // the break look-ahead ahead of the sewing walk
    };
    CreationMode getCreationMode() const { return myCreationMode; }
    void setCreationMode(CreationMode mode) { myCreationMode = mode; }
    bool isListing() const { return myCreationMode == CreationMode::Listing; }
    bool isBreakLookAhead() const { return myCreationMode == CreationMode::BreakLookAhead; }
    bool getRestartXAtStartSkip() const { return myRestartXAtStartSkip; }
    void setRestartXAtStartSkip(bool flag) { myRestartXAtStartSkip = flag; }
    double getAccumulatedY() const { return myAccumulatedY; }
    void setAccumulatedY(double value) { myAccumulatedY = value; }
    AElement* getPattern() const { return myPattern; }
    AElement* getSegment() const { return mySegment; }
    AElement* getElement() const { return myElement; }

    // The securing commands shared by every creator.
    static const CCommandList& getSecuringData() { return mySecuringData; }
    static void setSecuringData(const CCommandList& list);
    static void setDefaultSecuringData();
    bool hasSecuringPendingAtEnd() const { return mySMSC.getPendingAtEnd() >= 1; }
    // The command at the securing sequence's place (the list's own object);
    // null with an error trace past the end.
    RcCommandPtr getNextSecuringCommand();
    // The concatenation start taken from the command (nothing for null).
    void setConcatenationStart(const RcCommandPtr& command);
    double getConcatenationStartX() const { return myConcatenation.startX; }
    bool isConcatenationPending() const { return myConcatenation.pending; }

    bool isInFirstRepeatSegmentInPattern();
    bool isInLastRepeatSegmentInPattern();
    static bool isFirstStitchInSegment(AElement* element);
    bool isConnectingPattern();
    int32_t getBreakCode();
    int32_t countSecuringAtStart();
    int32_t countSecuringAtEnd();

    // Narrows the command towards the segment's centre line as far as the
    // segment has been sewn (accumulatedY of segmentLength).
    void applyTapering(const RcCommandPtr& command, double segmentLength, double accumulatedY, double extendY);
    // The tapering factor of the current segment; factor and centre are in-out.
    void getTaperingFactor(double& factor, double& centre, double length, double accumulatedY, double extend);

private:
    // The concatenation stitch of the current pattern.
    struct CConcatenation {
        double startX = 0.0;
        double angle = 0.0;
        bool pending = false;
        double ffx = 0.0;
        double ffy = 0.0;
        bool startRecorded = false;
        RcCommandPtr startCommand;
        bool enteredFinalizing = false;
        bool enteredNotFinalizing = false;
    };
    // The running securing sequence; iter is the place in mySecuringData.
    struct CSecuring {
        bool getMyActive() const { return myActive; }
        int32_t getPendingAtEnd() const { return pendingAtEnd; }

        bool myActive = false;
        double baseX = 0.0;
        bool armedByPattern = true;
        size_t iter = 0;
        int32_t pendingAtStart = 0;
        int32_t pendingAtEnd = 0;
        RcCommandPtr stored;
    };

    static int32_t commandTypeAt(AElement* element, int32_t knownIndex);
    bool isFinalizing(bool aSilent);
    RcCommandPtr nextSecuringCommand(bool aSilent, bool aUpdatingFadeAndBreak);
    RcCommandPtr pendingConcatenation(bool aSilent, bool aUpdatingFadeAndBreak);
    void concatenateAtEnd(const RcCommandPtr& command, bool finalize, double previousX, int32_t pattern,
                          int32_t segment, int32_t action, bool aSilent, bool aUpdatingFadeAndBreak);
    void recordStart(const RcCommandPtr& command, bool finalize, bool aSilent, bool aUpdatingFadeAndBreak);
    bool armSecuring(const RcCommandPtr& command, double previousX, bool aSilent, bool aUpdatingFadeAndBreak);
    void setConcatenationStartX(double x);
    void enterPattern(AElement* pattern);
    double orientationSum();
    void taperSecuring(const RcCommandPtr& command);
    int32_t actionIndexOf(AElement* action) const;
    RcCommandPtr createCommand();
    // The position beyond +-4.5 traced and clamped.
    double clampedAbsoluteX();
    // The command, else (traced at place) a plain stitch made for the emergency.
    RcCommandPtr nullChecked(const RcCommandPtr& command, const char* place);
    // level: the element's type.
    void stepY(double& y, int32_t level);
    // scale: the X scaler's value, null without one; tapering: the action's pattern tapers; level: the element's type.
    void stepXRegular(double& x, int32_t type, const double* scale, bool tapering, int32_t level);
    // type: the element's command kind.
    void stepXReferenced(double& x, int32_t type);
    double transformX(double x);
    double transformLetter(double p, double s, double sign, double t);
    double transformShifted(double p, double s, double sign, double t);
    void storePatternAbsoluteX();
    void trackAlphabet(AElement* element);
    bool isReferenced(AElement* element) const;
    void trackOperands(AElement* element);

    CConcatenation myConcatenation;
    double myAbsoluteX = 0.0;
    double myPatternX = 0.0;
    double myAccumulatedY = 0.0;
    int32_t myCommandsPerElement = 1;
    CreationMode myCreationMode = CreationMode::Sewing;
    int32_t myCommandCount = 0;
    double myDesignRangeMin = -10.0;
    double myDesignRangeMax = -10.0;
    IElementPosition* myElementPosition = nullptr;
    bool myActionSkip = false;
    bool myCombinationMode = false;
    bool myRestartXAtStartSkip = false;
    double myAccumulatedRelativeX = 0.0;
    int32_t mySegmentCount = 0;
    int32_t mySegmentIndex = -1;
    IProcessor* myProcessor = nullptr;
    AElement::COperandPtr myRefExtX;
    AElement::COperandPtr myRefOffX;
    CSecuring mySMSC;
    double myScaleX = 1.0;
    AElement::COperandPtr myScalerX;
    AElement::COperandPtr myScalerY;
    double myAbsoluteXMin = -10.0;
    double myAbsoluteXMax = -10.0;
    AElement::COperandPtr myTranslatorX;
    AElement* myElement = nullptr;
    RcCommandPtr myLastCommand;
    AElement* myPattern = nullptr;
    AElement* mySegment = nullptr;
    double myLastTaperedAbsoluteX = 0.0;
    // The current pattern's letter metrics (combination mode).
    double myAscender = 0.0;
    double myDescender = 0.0;
    bool myAlphabet = false;
    bool myShiftedBaseline = false;
    double myAlphabetPosition = 0.0;
    double myBaseline = 0.0;

    static CCommandList mySecuringData;
};

}  // namespace USP
