#pragma once
// The processor's cursor through the loaded combination: walks the element
// tree in sewing order, has its command creator make the raw commands and
// folds origins and skips into the stitches the machine sews.
#include <cstdint>

#include "usp/ccommand.h"
#include "usp/ccommandcreator.h"
#include "usp/celementpointer.h"
#include "usp/ielementposition.h"

namespace USP {

class IProcessor;

class CCommandIterator : public IElementPosition {
public:
    CCommandIterator();
    CCommandIterator(IProcessor* processor, const CElementPointer& pointer, const CCommandCreator& creator);
    CCommandIterator(const CCommandIterator& other);
    CCommandIterator& operator=(const CCommandIterator& other);
    ~CCommandIterator() override = default;

    void setProcessor(IProcessor* processor);

    int32_t isBreakEP(bool flag, bool ignoreSiblingIndex) override;
    void getPosition(int32_t& pattern, int32_t& segment, int32_t& action) override;
    bool isFirstAction() override;
    bool isLastAction(bool flag, bool flag2) override;
    bool isFirstPattern() override;
    bool isLastPattern() override;
    bool isFirstSegment() override;
    bool isLastSegment(bool ignoreSiblingIndex) override;
    bool isSecondAction() override;

    // Puts the walk on the element (pattern, segment, action); false when
    // there is none. Unless keepState the stitch counter and the processor's
    // splitter start again, the observers see the scopes change, the
    // combination's repeats restart below the common level and below the
    // element (warning 6 when they cannot), and a walk put inside a pattern
    // takes up the place its stitches had there.
    virtual bool rewind(int32_t pattern, int32_t segment, int32_t action, bool keepState, bool reportFlag);
    // The same with an explicit sewing range and no processor involved.
    bool rewind(int32_t pattern, int32_t segment, int32_t action, double sewingMin, double sewingMax);
    // Move kinds (eMoveDualLayered too) become eMoveDualLayered, all others
    // eSewDualLayered; true for a move.
    virtual bool toDualLayeredKind(const RcCommandPtr& command);

    // The next raw command of the walk (null at its end); unless aSilent the
    // processor's watchers see it. The flags given are or-ed with the place
    // of the command's element.
    RcCommandPtr getNextCommand(bool aSilent, bool aUpdatingFadeAndBreak, bool* lastPattern = nullptr,
                                bool* lastAction = nullptr, bool* lastActionInPattern = nullptr);
    // getNextCommand with the break code of the position stored in the command.
    RcCommandPtr getNextCommandAndUpdateBreak(bool aSilent, bool aUpdatingFadeAndBreak, bool* lastPattern = nullptr,
                                              bool* lastAction = nullptr, bool* lastActionInPattern = nullptr);
    bool isLastActionInPattern(bool flag, bool ignoreSiblingIndex);
    bool isLastActionInCombination(bool flag, bool ignoreSiblingIndex);
    // True at the last pattern or when only securing patterns follow up to a section marker.
    bool areFollowingPatternsSecuring();
    void updateBreak(const RcCommandPtr& command);
    // Sets the fade flag when a break lies within the fade distance ahead.
    void lookAheadForBreak(const RcCommandPtr& command, bool aSilent);
    // Fills or completes command by folding origins and skips; true when a
    // skipped stretch was folded.
    bool makeSewCommand(RcCommandPtr& command, bool aSilent, bool* lastPattern = nullptr, bool* lastAction = nullptr,
                        bool* lastActionInPattern = nullptr);
    // The next stitch for the machine, with its kind as a dual-layered kind.
    RcCommandPtr getNextAssembledSewCommand(bool aSilent, bool rotateWhenSilent, bool* lastPattern = nullptr,
                                            bool* lastAction = nullptr, bool* lastActionInPattern = nullptr);
    // The next stitch of a walk copy for the processor's command update:
    // origins and skips folded (unless the creator restarts X at start
    // skips; withFirstStitch folds the first stitch into an origin or start
    // skip too) and skip stitches counted, the coordinates left as made.
    RcCommandPtr getNextUpdatedAssembledSewCommand(bool withFirstStitch, bool* lastPattern = nullptr,
                                                   bool* lastAction = nullptr, bool* lastActionInPattern = nullptr);
    void applyDistortion(const RcCommandPtr& command);
    static void rotateCommand(const RcCommandPtr& command);

    // Of every n + 1 counted stitches only the one with counter 0 mod (n + 1)
    // is sewn, the others become moves.
    static bool handleSkipStitchesCount(int32_t aSkipStitchesCount, int32_t aCommandCounter,
                                        const RcCommandPtr& command, bool& marked, bool stopSkip);
    // Starts the repeats of the element and of every element below it again;
    // false when one cannot.
    static bool restartRepeats(AElement* element);
    // The same for the elements below it only.
    static bool restartRepeatsBelow(AElement* element);

    void setRotationAngle(double angle);
    double getRotationAngle() const { return myRotationAngle; }
    double getLastAbsoluteX(bool aSilent) const { return aSilent ? myLastAbsoluteXSilent : myLastAbsoluteX; }
    void setLastAbsoluteX(double x, bool aSilent) { (aSilent ? myLastAbsoluteXSilent : myLastAbsoluteX) = x; }
    CCommandCreator& getCommandCreator() { return myCommandCreator; }
    const CElementPointer& getElementPointer() const { return myElementPointer; }
    void enableCreatorUpdate() { myCommandCreator.setRestartXAtStartSkip(true); }
    // Everything made so far has been handed out to the machine.
    void setHandedOut() { myUnhandedY = 0.0; }
    bool operator==(CCommandIterator& other);

private:
    // The next element of the walk: the climb after a segment's last action
    // (repeats, siblings in sewing order, the next regular pattern) or the
    // descent; null past the end.
    AElement* moveToNextElement(bool aSilent);
    // The parts of the move: the temporary break ahead of a securing chain's end; the climb after
    // a segment's last action (false past the combination) with the passes it ends, its stop on a
    // repeat or a pattern and its step to a sibling in sewing order; the descent; the redirection
    // from a pattern that is a securing pattern to the next regular one.
    void markSecuringChainEndingAhead();
    bool climb(bool aSilent);
    void collectPassesEnding(bool combinationMode, AElement* (&ending)[3]);
    bool stopsTheClimb(AElement* element, bool combinationMode);
    bool stepToSibling(AElement* element, bool aSilent, bool combinationMode);
    void descend();
    AElement* redirectToSecuringTarget(AElement* element);
    AElement* place(int32_t pattern, int32_t segment, int32_t action, bool keepState);
    void prime(AElement* element, double sewingMin, double sewingMax);
    // The creator's place at the primed element below a pattern (absolute X,
    // the steps since the last skip), as a walk from the pattern's start
    // leaves it: the pattern is walked silently up to the element.
    void takeUpPlace(AElement* element, double sewingMin, double sewingMax);
    void orFlags(bool* lastPattern, bool* lastAction, bool* lastActionInPattern);
    bool isListingWalk();
    bool isCombinationMode();
    // An element's repeat condition fulfilled, counting the feed made and not handed out.
    bool fulfilledWithUnhanded(AElement* element) const;
    bool repeatFulfilled(AElement* element) const;
    bool repeatFulfilledOrAbsent(AElement* element) const;
    void setTemporaryBreak(int32_t value);
    static int32_t patternTypeAt(const CElementPointer& pointer);
    static bool moveToPrecedingSectionMarker(CElementPointer& pointer);
    static bool moveToNextRegularPattern(CElementPointer& pointer, bool passSecuring);
    bool isSecuringChainEndingAhead(CElementPointer& pointer);
    bool findSecuringTarget(int32_t& pattern, int32_t& segment, int32_t& action);
    void foldNext(const RcCommandPtr& command, bool aSilent, bool* lastPattern, bool* lastAction,
                  bool* lastActionInPattern);
    [[gnu::always_inline]] double effectiveDouble(int32_t parameterId);
    // A control input at the position, else the processor's own.
    MMU::CRcPtr<PARI::CParameter> controlInput(int32_t parameterId);
    AElement::COperandPtr controlInputOperand(int32_t parameterId);
    bool isTemporaryBreakOn();
    void switchTemporaryBreak(const RcCommandPtr& command);

    double myRotationAngle = 0.0;
    double myLastAbsoluteX = 0.0;
    double myLastAbsoluteXSilent = 0.0;
    int32_t myCommandCounterOfThisSegment = 0;
    bool myTemporaryBreakSet = false;
    // Fabric feed Y of the commands this walk made that the machine has not been handed yet.
    double myUnhandedY = 0.0;
    // The securing-chain answer depends only on the pattern and the
    // combination's pattern types; kept for the last pattern asked.
    const AElement* myChainCombination = nullptr;
    int32_t myChainPattern = -1;
    bool myChainEndingAhead = false;
    CCommandCreator myCommandCreator;
    CElementPointer myElementPointer;
    int32_t myMaxSkipFold = 5;
    IProcessor* itsProcessor = nullptr;
};

}  // namespace USP
