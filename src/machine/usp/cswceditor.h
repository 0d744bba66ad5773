#pragma once
// Base of the short-lived stitch editors the stitch manager runs on the
// combination the element tree editor holds: positional access to patterns,
// segments and actions, and the few edit commands the editors apply.
// Structure changes go through commands; coordinates of existing actions are
// written directly.
#include <cstdint>

#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "usp/aelement.h"

namespace PARI {
class IParameterSet;
}

namespace USP {

class CArgumentMap;
class CSwcCombinationSupplier;
class IElementTreeEditor;
class IStitchManager;

class CSwcEditor {
public:
    using ElementPtr = MMU::CRcPtr<AElement>;
    using ParameterPtr = MMU::CRcPtr<PARI::CParameter>;
    using ConstParameterPtr = MMU::CRcPtr<PARI::CParameter>;

    // Both services are required (null is fatal).
    CSwcEditor(CSwcCombinationSupplier* supplier, IStitchManager* stitchManager);
    virtual ~CSwcEditor();
    CSwcEditor(const CSwcEditor&) = delete;
    CSwcEditor& operator=(const CSwcEditor&) = delete;

    // The editors' entries; each answers false here.
    virtual bool execute(int32_t patternIndex);
    virtual bool execute(ConstParameterPtr& changed, bool& structureChanged, int32_t& previousConnection,
                         int32_t& nextConnection);
    virtual bool execute(int32_t first, int32_t second);
    virtual bool execute(const ElementPtr& element);
    virtual bool execute();

    virtual void removeElement(int32_t pattern, int32_t segment, int32_t action);
    virtual void removeIndexedElement(int32_t pattern, int32_t segment, int32_t action);
    // Selects first, then fills up to last when it is another element; null is fatal.
    virtual void selectElements(const ElementPtr& first, const ElementPtr& last);
    virtual void selectIndexedElement(int32_t pattern, int32_t segment, int32_t action);

    // Elements of the tree editor's combination; null when a level is missing.
    ElementPtr getAction(int32_t pattern, int32_t segment, int32_t action);
    ElementPtr getPattern(int32_t pattern);
    ElementPtr getSegment(int32_t pattern, int32_t segment);
    // The same, starting from the given combination (null is fatal).
    static ElementPtr getPattern(const ElementPtr& combination, int32_t pattern);
    static ElementPtr getSegment(const ElementPtr& combination, int32_t pattern, int32_t segment);

    // The action must exist.
    void getActionPosition(int32_t pattern, int32_t segment, int32_t action, double& x, double& y);
    // Writes X and Y without a command; false when the action is missing.
    bool setActionPosition(int32_t pattern, int32_t segment, int32_t action, double x, double y);
    // Action 0 of the next segment (of segment 0 after the last, of the segment itself when it is alone).
    ElementPtr getNextSegmentFirstAction(int32_t pattern, int32_t segment);
    // Sets the last action's X so that the segment's X steps add up to 0.
    bool closeSegmentX(const ElementPtr& segment, int32_t segmentIndex, int32_t pattern);
    // Direction of the step in degrees in [0, 360): 0 along +Y, growing towards -X.
    static void directionAngle(double dx, double dy, double& angle);
    // The X at which the line through (x1, y1) and (x2, y2) reaches y + step.
    static double solveLineForX(double y, double step, double x1, double x2, double y1, double y2);

    // Inserts a marked action (0, 0) at the position of the segment; it takes
    // half of the action it precedes.
    bool insertAction(int32_t pattern, int32_t segment, int32_t position, PARI::IParameterSet* properties);
    bool addElement(int32_t pattern, const ElementPtr& element, int32_t position);
    // The removed action's steps go to the next action.
    bool removeAction(int32_t pattern, int32_t segment, int32_t action);
    bool trackSelection(int32_t pattern, int32_t segment, int32_t action, double newLeft, double newTop);

    void setSavedCombination(const ElementPtr& combination) { mySavedCombination = combination; }
    ElementPtr getSavedCombination() const { return mySavedCombination; }

protected:
    static IElementTreeEditor* treeEditor();
    static ElementPtr editedCombination();
    CSwcCombinationSupplier* getSupplier() const { return itsSupplier; }
    IStitchManager* getStitchManager() const { return itsStitchManager; }

    // Parameter helpers shared by the editors (TEMP layer, effective).
    static bool hasValue(const ParameterPtr& parameter);
    static int32_t longOf(const ParameterPtr& parameter, int32_t fallback);
    static double doubleOf(const ParameterPtr& parameter, double fallback);
    static bool boolOf(const ParameterPtr& parameter, bool fallback);
    // The element's own property value.
    static int32_t propertyLong(AElement* element, int32_t parameterId, int32_t fallback);
    // The pattern type of the element, or fallback when it has none.
    static int32_t patternTypeOf(AElement* element, int32_t fallback = -1);
    // The control input's parameter of the element (null without one).
    static ParameterPtr controlInputOf(AElement* element, int32_t parameterId);

private:
    bool apply(const char* name, CArgumentMap& arguments, bool flag);

    ElementPtr mySavedCombination;
    CSwcCombinationSupplier* itsSupplier;
    IStitchManager* itsStitchManager;
};

}  // namespace USP
