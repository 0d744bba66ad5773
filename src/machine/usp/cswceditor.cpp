/*
 * Gives the stitch editors index-based access to the combination held by the element tree editor,
 * and wraps its named edit commands. An edit first selects its target by index and then applies a
 * command that works on that selection, so the order of the two steps matters. A failed command is
 * logged, and some methods also return the result. Lookups pass a missing level on as null, and
 * the parameter helpers turn a missing value into the caller's fallback.
 */
#include "usp/cswceditor.h"

#include <cmath>

#include "fatal/assertionfailed.h"
#include "pari/cvariant.h"
#include "usp/caction.h"
#include "usp/cargument.h"
#include "usp/cargumentmap.h"
#include "usp/celementtreeeditor.h"
#include "usp/cuspmanager.h"
#include "usp/ioperand.h"
#include "usp/uspparamids.h"
#include "usp/usptrace.h"

namespace USP {

namespace {

constexpr const char* kEditorSource = "cswceditor";

// Degrees per radian, computed once.
const double kDegreesPerRadian = 360.0 / (2.0 * std::acos(-1.0));

// Passes null through, so lookups can be nested over pattern, segment and action without a check
// at each level.
AElement* childOf(AElement* element, int32_t index) { return element != nullptr ? element->getChild(index) : nullptr; }

}  // namespace

// Both pointers are kept but never deleted here, so the services must outlive the editor.
CSwcEditor::CSwcEditor(CSwcCombinationSupplier* supplier, IStitchManager* stitchManager)
    : itsSupplier(supplier), itsStitchManager(stitchManager) {
    TQX_CHECK_AS(supplier != nullptr, kEditorSource);
    TQX_CHECK_AS(stitchManager != nullptr, kEditorSource);
}

CSwcEditor::~CSwcEditor() { mySavedCombination = ElementPtr(); }

bool CSwcEditor::execute(int32_t) { return false; }

bool CSwcEditor::execute(ConstParameterPtr&, bool&, int32_t&, int32_t&) { return false; }

bool CSwcEditor::execute(int32_t, int32_t) { return false; }

bool CSwcEditor::execute(const ElementPtr&) { return false; }

bool CSwcEditor::execute() { return false; }

IElementTreeEditor* CSwcEditor::treeEditor() { return CUspManager::instance()->getElementTreeEditor(); }

// Fetched anew on each call, so the result follows the tree editor's present combination. Without
// a tree editor it is null.
CSwcEditor::ElementPtr CSwcEditor::editedCombination() {
    IElementTreeEditor* editor = treeEditor();
    return editor != nullptr ? editor->getCombination() : ElementPtr();
}

// False covers both a missing tree editor and a command that failed; callers do not tell them
// apart.
bool CSwcEditor::apply(const char* name, CArgumentMap& arguments, bool flag) {
    IElementTreeEditor* editor = treeEditor();
    return editor != nullptr && editor->applyCommand(name, arguments, flag);
}

// An index of -1 leaves its level out: (2, 1, -1) selects segment 1 of pattern 2, and (2, -1, -1)
// the pattern itself. A failure is only logged, so the calling method still goes on to its own
// command.
void CSwcEditor::selectIndexedElement(int32_t pattern, int32_t segment, int32_t action) {
    CArgumentMap arguments;
    arguments.add(MMU::CRcPtr<CArgument>(new CArgument("PatternIndex", pattern)));
    arguments.add(MMU::CRcPtr<CArgument>(new CArgument("SegmentIndex", segment)));
    arguments.add(MMU::CRcPtr<CArgument>(new CArgument("ActionIndex", action)));
    if (!apply("select indexed element", arguments, false))
        trace(TCSI::TL_INFO, TCSI::TC_DEFAULT,
              " USP ----> getElementTreeEditor()->applyCommand( \"select indexed element\", Args, false )   failed");
}

void CSwcEditor::selectElements(const ElementPtr& first, const ElementPtr& last) {
    TQX_CHECK_AS(!first.isNull() && !last.isNull(), kEditorSource);
    static constexpr const char* kFailed =
        " USP ----> getElementTreeEditor()->applyCommand( \"select element\", Args, true )   failed";
    CArgumentMap arguments;
    arguments.add(MMU::CRcPtr<CArgument>(new CArgument("Mode", "set")));
    arguments.add(MMU::CRcPtr<CArgument>(new CArgument("SelectElement", first)));
    if (!apply("select element", arguments, true)) trace(TCSI::TL_INFO, TCSI::TC_DEFAULT, kFailed);
    // Compares object identity, not content. For a single element the "set" command has already
    // done the whole job.
    if (first.get() == last.get()) return;
    // The argument map is reused, so these later values have to win over the ones added for "set".
    arguments.add(MMU::CRcPtr<CArgument>(new CArgument("Mode", "fill")));
    arguments.add(MMU::CRcPtr<CArgument>(new CArgument("SelectElement", last)));
    if (!apply("select element", arguments, true)) trace(TCSI::TL_INFO, TCSI::TC_DEFAULT, kFailed);
}

// Selects through the virtual method, so a derived editor's override takes part here, unlike in
// removeAction().
void CSwcEditor::removeElement(int32_t pattern, int32_t segment, int32_t action) {
    selectIndexedElement(pattern, segment, action);
    CArgumentMap arguments;
    if (!apply("remove element", arguments, false))
        trace(TCSI::TL_INFO, TCSI::TC_DEFAULT,
              " USP ----> getElementTreeEditor()->applyCommand( \"remove element\", Args, false ) failed");
}

void CSwcEditor::removeIndexedElement(int32_t pattern, int32_t segment, int32_t action) {
    removeElement(pattern, segment, action);
}

// The qualified call bypasses overrides of the selection. Unlike removeElement(), this applies the
// command with the flag set and reports the result.
bool CSwcEditor::removeAction(int32_t pattern, int32_t segment, int32_t action) {
    CSwcEditor::selectIndexedElement(pattern, segment, action);
    CArgumentMap arguments;
    const bool ok = apply("remove element", arguments, true);
    if (!ok)
        trace(TCSI::TL_INFO, TCSI::TC_DEFAULT,
              " USP ----> getElementTreeEditor()->applyCommand( \"remove element\", Args, true )   failed");
    return ok;
}

bool CSwcEditor::insertAction(int32_t pattern, int32_t segment, int32_t position, PARI::IParameterSet* properties) {
    // Selects the segment, not an action, because the new action is added as its child at the
    // given position.
    CSwcEditor::selectIndexedElement(pattern, segment, -1);
    ElementPtr action(new CAction(0.0F, 0.0F, true));
    // The properties are set before the command runs, so the action enters the tree complete. Null
    // leaves it as constructed.
    if (properties != nullptr) action->setPropertySet(*properties);
    CArgumentMap arguments;
    arguments.add(MMU::CRcPtr<CArgument>(new CArgument("NewElement", action)));
    arguments.add(MMU::CRcPtr<CArgument>(new CArgument("Position", position)));
    const bool ok = apply("add element", arguments, false);
    if (!ok)
        trace(TCSI::TL_INFO, TCSI::TC_DEFAULT,
              " USP ----> getElementTreeEditor()->applyCommand( \"add element\", Args, false )   failed");
    return ok;
}

// Selects the pattern itself, so the element is added on the level of its segments.
bool CSwcEditor::addElement(int32_t pattern, const ElementPtr& element, int32_t position) {
    CSwcEditor::selectIndexedElement(pattern, -1, -1);
    CArgumentMap arguments;
    arguments.add(MMU::CRcPtr<CArgument>(new CArgument("NewElement", element)));
    arguments.add(MMU::CRcPtr<CArgument>(new CArgument("Position", position)));
    const bool ok = apply("add element", arguments, false);
    if (!ok)
        trace(TCSI::TL_INFO, TCSI::TC_DEFAULT,
              " USP ----> getElementTreeEditor()->applyCommand( \"add element\", Args, false )   failed");
    return ok;
}

bool CSwcEditor::trackSelection(int32_t pattern, int32_t segment, int32_t action, double newLeft, double newTop) {
    selectIndexedElement(pattern, segment, action);
    double x = 0.0;
    double y = 0.0;
    // The command takes the old and the new position. The old one is read from the action, and
    // stays (0, 0) when the action is missing.
    if (ElementPtr selected = getAction(pattern, segment, action); !selected.isNull()) {
        x = selected->getX();
        y = selected->getY();
    }
    CArgumentMap arguments;
    arguments.add(MMU::CRcPtr<CArgument>(new CArgument("OldLeft", x)));
    arguments.add(MMU::CRcPtr<CArgument>(new CArgument("OldTop", y)));
    arguments.add(MMU::CRcPtr<CArgument>(new CArgument("NewLeft", newLeft)));
    arguments.add(MMU::CRcPtr<CArgument>(new CArgument("NewTop", newTop)));
    const bool ok = apply("track selection", arguments, true);
    if (!ok)
        trace(TCSI::TL_INFO, TCSI::TC_DEFAULT,
              " USP ----> getElementTreeEditor()->applyCommand( \"track selection\", Args )   failed");
    return ok;
}

CSwcEditor::ElementPtr CSwcEditor::getPattern(int32_t pattern) {
    return ElementPtr(childOf(editedCombination().get(), pattern));
}

CSwcEditor::ElementPtr CSwcEditor::getSegment(int32_t pattern, int32_t segment) {
    return ElementPtr(childOf(childOf(editedCombination().get(), pattern), segment));
}

CSwcEditor::ElementPtr CSwcEditor::getAction(int32_t pattern, int32_t segment, int32_t action) {
    return ElementPtr(childOf(childOf(childOf(editedCombination().get(), pattern), segment), action));
}

// Only a null combination is fatal; a missing child still comes back as null.
CSwcEditor::ElementPtr CSwcEditor::getPattern(const ElementPtr& combination, int32_t pattern) {
    TQX_CHECK_AS(!combination.isNull(), kEditorSource);
    return ElementPtr(combination->getChild(pattern));
}

CSwcEditor::ElementPtr CSwcEditor::getSegment(const ElementPtr& combination, int32_t pattern, int32_t segment) {
    TQX_CHECK_AS(!combination.isNull(), kEditorSource);
    return ElementPtr(childOf(combination->getChild(pattern), segment));
}

// A missing action is fatal here, whereas getAction() returns null for it. Callers unsure of the
// index should look it up there first.
void CSwcEditor::getActionPosition(int32_t pattern, int32_t segment, int32_t action, double& x, double& y) {
    ElementPtr element = getAction(pattern, segment, action);
    TQX_CHECK_AS(!element.isNull(), kEditorSource);
    x = element->getX();
    y = element->getY();
}

// A missing pattern or segment is fatal, while a missing action only gives false. The coordinates
// are narrowed to float when stored.
bool CSwcEditor::setActionPosition(int32_t pattern, int32_t segment, int32_t action, double x, double y) {
    AElement* owner = childOf(childOf(editedCombination().get(), pattern), segment);
    TQX_CHECK_AS(owner != nullptr, kEditorSource);
    AElement* element = owner->getChild(action);
    if (element == nullptr) return false;
    element->setX(static_cast<float>(x));
    element->setY(static_cast<float>(y));
    return true;
}

CSwcEditor::ElementPtr CSwcEditor::getNextSegmentFirstAction(int32_t pattern, int32_t segment) {
    AElement* owner = childOf(editedCombination().get(), pattern);
    const int32_t count = owner != nullptr ? owner->getChildCount() : 0;
    int32_t next = segment + 1;
    // With 4 segments, segment 1 leads to 2 and segment 3 wraps to 0. A missing pattern counts as
    // 0 segments and ends in a null result.
    if (count <= 1)
        next = segment;
    else if (segment >= count - 1)
        next = 0;
    return ElementPtr(childOf(childOf(owner, next), 0));
}

// Sums the X of all actions but the last and gives the last one the negated sum: steps 2, 3 and -1
// add up to 4, so the last X becomes -4. Its Y is kept. The values are read from the segment
// passed in but written through the indexes, so both must denote the same segment. A missing
// action returns false before anything is written.
bool CSwcEditor::closeSegmentX(const ElementPtr& segment, int32_t segmentIndex, int32_t pattern) {
    if (segment.isNull()) return false;
    const int32_t n = segment->getChildCount();
    double sum = 0.0;
    for (int32_t i = 0; i + 1 < n; ++i) {
        AElement* action = segment->getChild(i);
        if (action == nullptr) return false;
        sum += action->getX();
    }
    AElement* last = segment->getChild(n - 1);
    if (last == nullptr) return false;
    return setActionPosition(pattern, segmentIndex, n - 1, -sum, last->getY());
}

// The axis cases come first so that the divisions below never see a step close to zero. The rest
// splits by quadrant: (-1, 1) gives 45, (-1, -1) gives 135, (1, -1) gives 225 and (1, 1) gives
// 315. A step of (0, 0) takes the first branch and gives 180.
void CSwcEditor::directionAngle(double dx, double dy, double& angle) {
    constexpr double kTiny = 1e-13;
    if (std::fabs(dx) < kTiny)
        angle = dy > 0.0 ? 0.0 : 180.0;
    else if (std::fabs(dy) < kTiny)
        angle = dx > 0.0 ? 270.0 : 90.0;
    else if (dx < 0.0 && dy > 0.0)
        angle = std::atan(-dx / dy) * kDegreesPerRadian;
    else if (dx < 0.0 && dy < 0.0)
        angle = 180.0 - std::atan(dx / dy) * kDegreesPerRadian;
    else if (dx > 0.0 && dy < 0.0)
        angle = 180.0 + std::atan(dx / -dy) * kDegreesPerRadian;
    else
        angle = 360.0 - std::atan(dx / dy) * kDegreesPerRadian;
}

// Solves y = m * x + b for x. The line through (0, 0) and (4, 2) has m = 0.5 and b = 0, so y = 0
// with step 1 gives x = 2. A vertical line has no slope and returns x1.
double CSwcEditor::solveLineForX(double y, double step, double x1, double x2, double y1, double y2) {
    if (x2 - x1 == 0.0) return x1;
    const double m = (y2 - y1) / (x2 - x1);
    const double b = y2 - m * x2;
    return (y + step - b) / m;
}

// Guards each typed read below: a null parameter and a parameter without a value both lead to the
// fallback.
bool CSwcEditor::hasValue(const ParameterPtr& parameter) {
    return !parameter.isNull() && !parameter->isValueNull(PARI::CParameter::TEMP, true);
}

int32_t CSwcEditor::longOf(const ParameterPtr& parameter, int32_t fallback) {
    return hasValue(parameter) ? parameter->getValue(PARI::CParameter::TEMP, true)->asLong() : fallback;
}

double CSwcEditor::doubleOf(const ParameterPtr& parameter, double fallback) {
    return hasValue(parameter) ? parameter->getValue(PARI::CParameter::TEMP, true)->asDouble() : fallback;
}

bool CSwcEditor::boolOf(const ParameterPtr& parameter, bool fallback) {
    return hasValue(parameter) ? parameter->getValue(PARI::CParameter::TEMP, true)->asBool() : fallback;
}

// Accepts a null element, so the result of a child lookup can be passed in directly. A missing
// property also gives the fallback.
int32_t CSwcEditor::propertyLong(AElement* element, int32_t parameterId, int32_t fallback) {
    return element != nullptr ? longOf(element->getProperty(parameterId), fallback) : fallback;
}

int32_t CSwcEditor::patternTypeOf(AElement* element, int32_t fallback) {
    return propertyLong(element, SEW_PATTERN_TYPE, fallback);
}

// A missing element or operand gives a null parameter, which the typed readers above turn into
// their fallback.
CSwcEditor::ParameterPtr CSwcEditor::controlInputOf(AElement* element, int32_t parameterId) {
    if (element == nullptr) return ParameterPtr();
    AElement::COperandPtr operand = element->getControlInput(parameterId);
    return operand.isNull() ? ParameterPtr() : operand->getParameter();
}

}  // namespace USP
