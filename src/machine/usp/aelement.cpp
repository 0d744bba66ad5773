/*
 * Supplies the behaviour shared by the nodes of the element tree and the defaults that the levels
 * override: a neutral answer, a step that does nothing, or a traced fatal refusal. Setup turns
 * parameters of an element's property set into control inputs and state outputs, and teardown
 * removes them by id. Lookups of properties and links start at the element and climb owner_, with
 * the owners' link answers cached per thread. Changing the links raises treeGeneration_, which
 * makes those answers stale. The scope sets are computed from the links, so the links have to
 * exist first.
 */
#include "usp/aelement.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

#include "fatal/assertionfailed.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparaminfo.h"
#include "pari/cvariant.h"
#include "seri/attributes.h"
#include "usp/ccontrollink.h"
#include "usp/ielementfactory.h"
#include "usp/ierrormanager.h"
#include "usp/uspparamids.h"
#include "usp/usptrace.h"

namespace USP {

// Elements share these services through plain pointers that nothing here deletes. A null
// errorManager_ is allowed and drops the reports.
IElementFactory* AElement::elementFactory_ = nullptr;
IErrorManager* AElement::errorManager_ = nullptr;
SERI::IComplexTypeFactory* AElement::operandFactory_ = nullptr;

namespace {

// An operation that only the named levels may be asked.
[[noreturn]] void refuse(const char* text) {
    // The text has to go out before TQX_FATAL, as nothing after it runs. Because refuse never
    // returns, the value-returning operations below can consist of this call alone, without a
    // return statement.
    trace(TCSI::TL_ERROR, text);
    TQX_FATAL();
}

using PARI::CParameter;

bool hasValue(const AElement::CParameterPtr& parameter) {
    return PARI::parameterHasValue(parameter, CParameter::TEMP, true);
}

PARI::CVariant* valueOf(const AElement::CParameterPtr& parameter) {
    return parameter->getValue(CParameter::TEMP, true);
}

// Passes a null operand on as a null parameter, so a lookup and this call can be chained and
// tested once at the end.
AElement::CParameterPtr parameterOf(const AElement::COperandPtr& operand) {
    if (operand.isNull()) return {};
    return operand->getParameter();
}

// A parameter may lack either limit, and the fallback then takes its place. With a fallback of 100
// a null limit gives 100, while a limit of 40 gives 40.
double limitOf(const PARI::CVariant* limit, double fallback) { return limit != nullptr ? limit->asDouble() : fallback; }

// std::round takes halves away from zero: 0.1236 becomes 124 / 1000 = 0.124, and -0.1236 becomes
// -0.124.
double roundToThousandth(double value) { return std::round(value * 1000.0) / 1000.0; }

const char* levelName(int32_t type) {
    switch (type) {
        case AElement::COMBINATION:
            return "COMBINATION";
        case AElement::PATTERN:
            return "PATTERN";
        case AElement::SEGMENT:
            return "SEGMENT";
        case AElement::ACTION:
            return "ACTION";
        default:
            return "";
    }
}

void appendNames(std::string& text, const std::vector<int32_t>& ids) {
    for (int32_t id : ids) {
        text += PARI::CParamInfo::getName(static_cast<uint16_t>(id));
        text += ' ';
    }
}

void eraseLinks(AElement::CLinks& links, int32_t parameterId) {
    std::erase_if(links, [parameterId](const auto& link) { return link.first == parameterId; });
}

// The answers of owner chains, per thread: the element asked, the parameter
// id with the kind of link, and the operand found (null for none). The
// operand stays held by its element's links while the generation stands.
struct CResolvedLink {
    const AElement* element = nullptr;
    int32_t key = 0;
    uint32_t generation = 0;
    IOperand* operand = nullptr;
};

struct CResolvedLinks {
    static constexpr unsigned kSlotBits = 10;
    std::array<CResolvedLink, std::size_t{1} << kSlotBits> slots{};
};

// Maps an element and a key to one of 1024 slots of the calling thread. The products mix the input
// into the high bits, so the shift by 54 takes the top ten as the index. Different pairs can share
// a slot, and the later one then overwrites the earlier, so resolveLink has to compare element,
// key and generation before it uses an entry. The table is allocated on a thread's first lookup.
CResolvedLink& resolvedSlot(const AElement* element, int32_t key) {
    thread_local std::unique_ptr<CResolvedLinks> links;
    if (!links) links = std::make_unique<CResolvedLinks>();
    const uint64_t address = reinterpret_cast<std::uintptr_t>(element);
    const uint64_t hash = (address * 0x9E3779B97F4A7C15ULL) ^ (static_cast<uint64_t>(key) * 0xC2B2AE3D27D4EB4FULL);
    return links->slots[hash >> (64 - CResolvedLinks::kSlotBits)];
}

// The first match is enough, because addControlInput and addStateOutput erase an older link of the
// id before they append one.
AElement::COperandPtr findLink(const AElement::CLinks& links, int32_t parameterId) {
    for (const auto& link : links)
        if (link.first == parameterId) return link.second;
    return {};
}

// With own keys {1, 2, 3} and combination keys {2, 3, 9} the change set gets 2 and 3 and the
// enter/exit set gets 1. Key 9 appears in neither, because the element has no link for it.
void splitScope(const PARI::CParamIdKeySet& own, const PARI::CParamIdKeySet& combination,
                std::vector<int32_t>& changeSet, std::vector<int32_t>& enterExitSet) {
    (own & combination).toVector(changeSet);
    (own - combination).toVector(enterExitSet);
}

}  // namespace

AElement::AElement() : AElement(0.0F, 0.0F) {}

AElement::AElement(float x, float y) : Y_(y), X_(x) {}

// Only an element without references may be destroyed. DESTROYED then marks it for addReference
// and getElementPosition. The call of treeChanged is required because cached answers are keyed by
// the element's address and hold plain operand pointers: a new element at the same address could
// otherwise match an old entry.
AElement::~AElement() {
    TQX_CHECK(useCount_ == 0);
    useCount_ = DESTROYED;
    controlInputs_.clear();
    stateOutputs_.clear();
    treeChanged();
    deletePropertySet();
}

SERI::IInputStreamer& AElement::read(SERI::IInputStreamer& streamer) { return IComplexType::read(streamer); }

SERI::IOutputStreamer& AElement::write(SERI::IOutputStreamer& streamer) { return IComplexType::write(streamer); }

uint16_t AElement::getObjectId() { refuse("AElement::getObjectId()  nur in Combination/Pattern"); }

int32_t AElement::getVersion() { refuse("AElement::getVersion()  nur in Pattern/Combination"); }

void AElement::setObjectId(uint16_t) { refuse("AElement::setObjectId()  base class does nothing"); }

void AElement::setVersion(int32_t) { refuse("AElement::setVersion()  base class does nothing"); }

void AElement::accept(void*) {}

// Adds to keys without clearing it, so a caller can gather several elements into one set.
void AElement::acquireControlInputKeys(PARI::CParamIdKeySet& keys, bool) {
    for (const auto& link : controlInputs_) keys.insert(link.first);
}

void AElement::acquireRefProperties(PARI::CParamIdKeySet&) {
    refuse("AElement::acquireRefProperties()  only valid for segments");
}

void AElement::acquireStateOutputKeys(PARI::CParamIdKeySet& keys, bool) {
    for (const auto& link : stateOutputs_) keys.insert(link.first);
}

void AElement::addChild(AElement*) { refuse("AElement::addChild()  Actions haben keine Childs!!"); }

// Null and operands of another kind are ignored and leave an existing link of the id in place. The
// removal keeps at most one link per id, and treeChanged after the insertion discards owner
// answers cached before it.
void AElement::addControlInput(int32_t parameterId, const COperandPtr& operand) {
    if (operand.isNull() || operand->getOperandType() != IOperand::CONTROL_LINK) return;
    removeControlInput(parameterId);
    controlInputs_.emplace_back(parameterId, operand);
    treeChanged();
}

void AElement::addMissingProperties() {}

// The bounds are written only when the parameter has a value, so on false the caller's variables
// keep what they held. A missing limit counts as 0.
bool AElement::calcLimits(double& lower, double& upper, const CParameterPtr& parameter) {
    if (!hasValue(parameter)) return false;
    lower = limitOf(parameter->getMinValue(), 0.0);
    upper = limitOf(parameter->getMaxValue(), 0.0);
    return true;
}

bool AElement::calculate() { return true; }

void AElement::clearChildren() {}

void AElement::resetSecuringStitchRequest() {}

AElement* AElement::findChild(AElement* element) { return element == this ? this : nullptr; }

void AElement::findCoordinateExtremaX(double&, double&, double&, double&, int32_t, int32_t) {
    refuse("AElement::findCoordinateExtremaX()  base class does nothing!!");
}

void AElement::findCoordinateExtremaY(double&, double&, double&, double&, int32_t, int32_t) {
    refuse("AElement::findCoordinateExtremaY()  base class does nothing!!");
}

bool AElement::findElementPointer(const CElementPointer&, CElementPointer*) { return false; }

double AElement::getAscender() { refuse("AElement::getAscender()  only valid for a CPattern!!"); }

double AElement::getBaselinePosition() { refuse("AElement::getBaselinePosition()  only valid for a CPattern!!"); }

CUspRect AElement::getBoundingRect() { return {}; }

AElement* AElement::getChild(int32_t) { return nullptr; }

int32_t AElement::getChildCount() { return 0; }

int32_t AElement::getDescendantCount() { return 0; }

// A leaf has no children, so nothing has a number in it; -1 is the answer for an element that is
// not a child.
int32_t AElement::getChildNumber(const AElement*) { return -1; }

CElementVector* AElement::getChildren() { return nullptr; }

int32_t AElement::getElementCount(bool) { return 1; }

double AElement::getPatternScaleY() { TQX_FATAL(); }

AElement::COperandPtr AElement::getControlInput(int32_t parameterId) { return findLink(controlInputs_, parameterId); }

void AElement::getCurrentLength(double&) { refuse("AElement::getCurrentLength()  base implementation does nothing"); }

bool AElement::getCurrentWidth(double&) { refuse("AElement::getCurrentWidth()  base implementation does nothing"); }

double AElement::getDescender() { refuse("AElement::getDescender()  only valid for a CPattern!"); }

void AElement::getDesignRange(double& lower, double& upper) {
    lower = 0.0;
    upper = 0.0;
}

double AElement::getFirstAbsoluteX() { refuse("AElement::getFirstAbsoluteX()  nur in Pattern!"); }

double AElement::getFirstAbsoluteY() { refuse("AElement::getFirstAbsoluteX()  nur in Pattern!"); }

bool AElement::getHeight(double&) { refuse("AElement::getHeight()  nur in Segment!"); }

double AElement::getLastAbsoluteX() { refuse("AElement::getLastAbsoluteX()  nur in Pattern!"); }

double AElement::getLastAbsoluteY() { refuse("AElement::getLastAbsoluteX()  nur in Pattern!"); }

// Hands the request to the root when that is a combination. The test against this keeps a root
// from calling itself; a root, like an element in a tree without a combination on top, gets an
// empty set. That path discards what keys held before, so callers should collect into a fresh set.
void AElement::getCombinationControlInputKeys(PARI::CParamIdKeySet& keys) {
    AElement* root = getRoot();
    if (root != this && root->getType() == COMBINATION) {
        root->getCombinationControlInputKeys(keys);
        return;
    }
    keys.clear();
}

void AElement::getCombinationStateOutputKeys(PARI::CParamIdKeySet& keys) {
    AElement* root = getRoot();
    if (root != this && root->getType() == COMBINATION) {
        root->getCombinationStateOutputKeys(keys);
        return;
    }
    keys.clear();
}

float AElement::getExtentMin() { return 0.0F; }
float AElement::getCalculatedLength() { return 0.0F; }
float AElement::getExtentMax() { return 0.0F; }
bool AElement::hasSkippedActions() { return false; }
double AElement::getSegmentValue() { return 0.0; }
int32_t AElement::getMaxSpeed() { return -1; }
bool AElement::isLocked() { return false; }
AElement* AElement::getSavedAction(int32_t) { return nullptr; }
int32_t AElement::getSavedActionCount() { return 0; }
float AElement::getMinFfx() { return 0.0F; }
float AElement::getFfxSpan() { return 0.0F; }
float AElement::getMaxFfx() { return 0.0F; }
float AElement::getMinY() { return 0.0F; }
float AElement::getMaxStepY() { return 0.0F; }
float AElement::getMaxY() { return 0.0F; }

// Asking a level without a condition is traced but not fatal, so callers such as traceProperties
// have to test the result for null.
MMU::CRcPtr<IRepeatCondition> AElement::getMyRepeatCondition() {
    trace(TCSI::TL_INFO, "AElement::getMyRepeatCondition()  base class does nothing");
    return {};
}

// The property set is created on demand, so a null set is a normal state and answers like a
// missing parameter.
AElement::CParameterPtr AElement::getProperty(int32_t parameterId) {
    if (propertySet_ == nullptr) return {};
    return propertySet_->getParameter(parameterId);
}

AElement::CParameterPtr AElement::getPropertyCopy(int32_t parameterId) {
    if (propertySet_ == nullptr) return {};
    return propertySet_->getParameterCopy(parameterId);
}

int32_t AElement::getSegmentMode() { return 0; }
AElement::COperandPtr AElement::getRefExtX() { return {}; }
AElement::COperandPtr AElement::getRefExtY() { return {}; }
AElement::COperandPtr AElement::getRefOffX() { return {}; }
AElement::COperandPtr AElement::getRefProperty(int32_t) { return {}; }

int32_t AElement::getRefPropertyCount() { refuse("AElement::getRefPropertyCount()  only valid for segments"); }

COperandMap* AElement::getRefPropertyMap() { refuse("AElement::getRefPropertyMap()  only valid for segments"); }

int32_t AElement::getRepeatCountSnapshot(double&) {
    refuse("AElement::getRepeatCountSnapshot()  base class does nothing");
}

double AElement::getScaledExtendY() { refuse("AElement::getScaledExtendY()  nur in Segment!"); }

double AElement::getScaledExtendY(double) { refuse("AElement::getScaledExtendY()  nur in Segment!"); }

AElement::COperandPtr AElement::getScalerX() { refuse("AElement::getScalerX()  nur auf Pattern/Segment"); }

AElement::COperandPtr AElement::getScalerY() { refuse("AElement::getScalerY()  nur auf Pattern/Segment"); }

AElement::COperandPtr AElement::getStateOutput(int32_t parameterId) { return findLink(stateOutputs_, parameterId); }

AElement::COperandPtr AElement::getTranslatorX() { refuse("AElement::getTranslatorX()  nur auf Pattern/Segment"); }

bool AElement::getWidth(double&) { refuse("AElement::getWidth()  nur in Segment"); }

void AElement::getXAdjustedAccordingPatternSpaceSymmetry(double&) {}

bool AElement::hasUserSettings() { TQX_FATAL(); }

bool AElement::hasReferences() { return false; }

bool AElement::hasProperty(int32_t parameterId) {
    return propertySet_ != nullptr && propertySet_->contains(parameterId);
}

bool AElement::hasRefProperty(int32_t parameterId) {
    const std::string text = std::string("AElement::hasRefProperty( ") +
                             PARI::CParamInfo::getName(static_cast<uint16_t>(parameterId)) +
                             " )  only valid for segments";
    refuse(text.c_str());
}

void AElement::linkChildren() { prepareReferences(); }

bool AElement::insertChild(AElement*, int32_t) { refuse("AElement::insertChild()  base class does nothing"); }

void AElement::invertHorizontal() {}
bool AElement::getActionFlag() { return false; }
bool AElement::isRepeatPending() { return false; }
bool AElement::checkRepeatCondition() { return false; }
bool AElement::isRepeatable() { return false; }
void AElement::saveActions() {}
void AElement::mirrorVertical(bool, bool, double, double) {}

bool AElement::needsFillGapY(double&, bool) { refuse("AElement::needsFillGapY()  only valid for segments"); }

void AElement::completeSegment() {}
bool AElement::checkAfterSetup() { return true; }
bool AElement::checkBeforeSetup() { return true; }
void AElement::onPropertiesChanged() {}

// A leaf has no children to visit, so only force matters here; the other two flags serve the
// levels that override this.
bool AElement::setupRecursive(bool force, bool, bool) { return setupIfNeeded(force); }

bool AElement::removeChild(AElement*) { refuse("AElement::removeChild()  base class does nothing"); }

void AElement::removeRefProperty(int32_t) { refuse("AElement::removeRefProperty()  base class does nothing"); }

bool AElement::teardownRecursive(bool, bool) { return teardownAll(); }

void AElement::resetCounters() {}
void AElement::resetTemporaryValues() {}
bool AElement::resetRepeat() { return false; }
bool AElement::resolveReferences(CElementPointer&, bool) { return true; }
bool AElement::checkReferences() { return true; }
void AElement::reverseChildren(bool) {}

bool AElement::finishRecursive(bool, bool, bool) { return finish(false); }

void AElement::setPatternScaleY(double) { TQX_FATAL(); }

void AElement::setFirstAbsoluteX(double) { refuse("AElement::setFirstAbsoluteX()  base class does nothing"); }

void AElement::setLastAbsoluteX(double) { refuse("AElement::setLastAbsoluteX()  base class does nothing"); }

// The keys are passed on only to a combination at the root; without one the call has no effect.
void AElement::setCombinationControlInputKeys(const PARI::CParamIdKeySet& keys) {
    AElement* root = getRoot();
    if (root != this && root->getType() == COMBINATION) root->setCombinationControlInputKeys(keys);
}

void AElement::setCombinationStateOutputKeys(const PARI::CParamIdKeySet& keys) {
    AElement* root = getRoot();
    if (root != this && root->getType() == COMBINATION) root->setCombinationStateOutputKeys(keys);
}

void AElement::setCalculatedLength(float) {}
void AElement::setSegmentValue(double) {}
void AElement::setLocked(bool) {}
void AElement::setSegmentMode(int32_t) {}

void AElement::setProcessorCallback(IParameterNotifier* callback) { processorCallback_ = callback; }

// Copies what the TEMP layer holds into the default or the user layer of each property. Parameters
// with nothing on the TEMP layer are skipped and keep their default and user values.
void AElement::takeOverTemporaryValues(bool asDefault) {
    if (propertySet_ == nullptr) return;
    if (asDefault) {
        if (getType() == COMBINATION) {
            // These parameters are taken straight out of the set, before the iteration starts.
            // Using removeProperty would delete a set that becomes empty, and the loop below would
            // then work on a null pointer.
            propertySet_->removeParameter(SEW_COMBINATION_NUMBER);
            propertySet_->removeParameter(SEW_SAP_COMBINATION_ID);
            propertySet_->removeParameter(SEW_DESIGN_AUTHOR);
        } else if (getType() == PATTERN) {
            propertySet_->removeParameter(SEW_PATTERN_NUMBER);
        }
    }
    PARI::IParameterSet::CIterator it;
    for (propertySet_->begin(it); propertySet_->isValid(it);) {
        CParameterPtr parameter = propertySet_->getNext(it);
        if (!parameter->isLayerSet(CParameter::TEMP)) continue;
        // The target layer gets a clone of its own; otherwise two layers of one parameter would
        // refer to the same variant.
        PARI::CVariant* value = PARI::CVariant::clone(valueOf(parameter));
        if (asDefault)
            parameter->setDefaultValue(value);
        else
            parameter->setUserValue(value);
    }
}

void AElement::setRefExtX(const COperandPtr&) { refuse("AElement::setRefExtX()  base class does nothing"); }
void AElement::setRefExtY(const COperandPtr&) { refuse("AElement::setRefExtY()  base class does nothing"); }
void AElement::setRefOffX(const COperandPtr&) { refuse("AElement::setRefOffX()  base class does nothing"); }

void AElement::setRefProperty(int32_t, const COperandPtr&) {
    refuse("AElement::setRefProperty()  base class does nothing");
}

void AElement::setRefPropertyMap(COperandMap*) { refuse("AElement::setRefPropertyMap()  base class does nothing"); }

bool AElement::isSpecialSegment() { return false; }

void AElement::applyUserSettingsFlag() { TQX_FATAL(); }

void AElement::applyTapering(float) {}
void AElement::updateFromControlLinks() {}
bool AElement::updateRepeatCondition() { return false; }
void AElement::updateScale() {}
void AElement::updateTaperingAngle(float) {}
void AElement::updateTaperingCenterLine(float) {}
void AElement::updateGeometry() {}
void AElement::updateTapering() {}

// Without an owner the combination keys stay empty, so all own control inputs land in the
// enter/exit set. The own keys come from the current links, so this has to run again after links
// are added or removed.
void AElement::computeControlInputScopeSets() {
    PARI::CParamIdKeySet own;
    acquireControlInputKeys(own, false);
    PARI::CParamIdKeySet combination;
    if (owner_ != nullptr) owner_->getCombinationControlInputKeys(combination);
    splitScope(own, combination, controlInputChangeSet_, controlInputEnterExitSet_);
}

void AElement::getScaleRangeX(double& lower, double& upper) {
    getScaleRange(SEW_MIN_STEP_X, SEW_MAX_STEP_X, true, lower, upper);
}

void AElement::getScaleRangeY(double& lower, double& upper) {
    getScaleRange(SEW_MIN_STEP_Y, SEW_MAX_STEP_Y, false, lower, upper);
}

void AElement::computeStateOutputScopeSets() {
    PARI::CParamIdKeySet own;
    acquireStateOutputKeys(own, false);
    PARI::CParamIdKeySet combination;
    getCombinationStateOutputKeys(combination);
    if (owner_ != nullptr) {
        // getCombinationStateOutputKeys may clear the set it is given, so the owner's keys are
        // collected separately and then merged. Passing combination a second time could lose the
        // first result.
        PARI::CParamIdKeySet ownerKeys;
        owner_->getCombinationStateOutputKeys(ownerKeys);
        combination |= ownerKeys;
    }
    splitScope(own, combination, stateOutputChangeSet_, stateOutputEnterExitSet_);
}

void AElement::prepareReferences() {}
void AElement::updateRepeatRemainder() {}

// One pattern function: when the element holds the parameter, a control link
// over it becomes a control input (observed: with this element as observer).
void AElement::linkInput(int32_t parameterId, bool observed) {
    // Only the element's own property is linked. Owners are not searched here, because
    // findControlInput reaches their links by climbing the tree.
    CParameterPtr parameter = getProperty(parameterId);
    if (parameter.isNull()) return;
    COperandPtr link(new CControlLink(parameter));
    if (observed) link->addControlLinkObserver(this);
    addControlInput(parameterId, link);
}

void AElement::linkOutput(int32_t parameterId) {
    CParameterPtr parameter = getProperty(parameterId);
    if (parameter.isNull()) return;
    addStateOutput(parameterId, COperandPtr(new CControlLink(parameter)));
}

bool AElement::setupBalance() {
    linkInput(SEW_BALANCE_Y, false);
    linkInput(SEW_BALANCE_X, false);
    if (!hasProperty(SEW_BALANCE_X) && hasProperty(SEW_BALANCE_Y) &&
        (hasProperty(SEW_COMBINATION_ORIENTATION_ANGLE) || hasProperty(SEW_PATTERN_ORIENTATION_ANGLE))) {
        // An element with a Y balance and an orientation angle but no X balance gets an X balance
        // of 0 with the range -0.5 to 0.5. It is not added to the property set and is reachable
        // only through its control input, so teardownBalance removes it with the link and a
        // repeated setup finds the same starting state.
        CParameterPtr balance(new CParameter(SEW_BALANCE_X, new PARI::CVariant(0.0F), new PARI::CVariant(-0.5F),
                                             new PARI::CVariant(0.5F)));
        addControlInput(SEW_BALANCE_X, COperandPtr(new CControlLink(balance)));
    }
    return true;
}

bool AElement::setupElongation() {
    linkOutput(SEW_ELONGATION_STYLE);
    linkInput(SEW_ELONGATION_FACTOR, true);
    linkInput(SEW_ELONGATION_SIZE_FACTOR, true);
    CParameterPtr sizeFactor = getProperty(SEW_ELONGATION_SIZE_FACTOR);
    // The size factor becomes the element's own Y scale at setup: a factor of 1.5 sets
    // localScaleY_ to 1.5. Without a value the scale is left as it was.
    if (hasValue(sizeFactor)) localScaleY_ = valueOf(sizeFactor)->asDouble();
    // Stitch density is linked only alongside a size factor. Without one it is reported as error
    // 58 and stays unlinked, yet the setup still succeeds.
    if (hasProperty(SEW_STITCH_DENSITY)) {
        if (hasProperty(SEW_ELONGATION_SIZE_FACTOR)) {
            linkInput(SEW_STITCH_DENSITY, true);
        } else if (errorManager_ != nullptr) {
            std::string text;
            getHierarchyTitle(text);
            text += "  parameter needs elongation as well...";
            errorManager_->handleError(58, SEW_STITCH_DENSITY, text.c_str());
        }
    }
    return true;
}

bool AElement::setupFadeAndBreak() {
    linkInput(SEW_BREAK_AT_END, false);
    return true;
}

bool AElement::setupPermanentReverse() {
    linkOutput(SEW_PERMANENT_REVERSE_Y_NOT_ALLOWED);
    return true;
}

bool AElement::setupPresserFootPressure() {
    linkInput(SEW_DEDICATED_PRESSER_FOOT_PRESSURE, false);
    return true;
}

// processed_ remembers the outcome, so a setup that failed is tried again on the next call even
// without force. The teardown comes first so that a repeated setup does not build on the results
// of an earlier run.
bool AElement::setupIfNeeded(bool force) {
    if (force || !processed_) {
        teardownAll();
        processed_ = setupAll();
    }
    return processed_;
}

bool AElement::setupSnapshotSegmentLength() {
    linkInput(SEW_SNAPSHOT_SEGMENT_LENGTH, false);
    return true;
}

bool AElement::setupSpeedLimit() {
    linkInput(SEW_MAX_SPEED, false);
    return true;
}

bool AElement::setupTemporaryReverse() {
    linkOutput(SEW_TEMPORARY_REVERSE_Y_NOT_ALLOWED);
    return true;
}

bool AElement::setupThreadTension() {
    CParameterPtr tension = getProperty(SEW_THREAD_TENSION);
    if (!tension.isNull()) {
        linkInput(SEW_THREAD_TENSION, false);
        if (hasProperty(SEW_THREAD_TENSION_BACKUP)) {
            linkInput(SEW_THREAD_TENSION_BACKUP, false);
        } else {
            // A tension without a backup gets one made from its default value, not from the value
            // now in effect: a default of 3.5 gives a backup of 3.5, and a missing or non-numeric
            // default gives 0. The new parameter sits only behind the control input and is not
            // added to the property set.
            PARI::CVariant* defaultValue = tension->getValue(CParameter::DEFAULT, false);
            const float value = defaultValue != nullptr && defaultValue->isNumeric() ? defaultValue->asFloat() : 0.0F;
            CParameterPtr backup(new CParameter(SEW_THREAD_TENSION_BACKUP, new PARI::CVariant(value)));
            addControlInput(SEW_THREAD_TENSION_BACKUP, COperandPtr(new CControlLink(backup)));
        }
    }
    linkOutput(SEW_THREAD_TENSION_STRATEGY);
    linkOutput(SEW_THREAD_TENSION_STRATEGY_DIRECTIONAL_SEWING);
    return true;
}

bool AElement::setupUpperBalance() {
    linkInput(SEW_BALANCE_UPPER_Y, false);
    return true;
}

// Removing a link that was never added only raises the generation, so a teardown need not repeat
// the conditions of its setup. The other teardown steps rely on this as well.
bool AElement::teardownBalance() {
    removeControlInput(SEW_BALANCE_Y);
    removeControlInput(SEW_BALANCE_X);
    return true;
}

bool AElement::teardownElongation() {
    removeControlInput(SEW_ELONGATION_FACTOR);
    removeStateOutput(SEW_ELONGATION_STYLE);
    removeControlInput(SEW_ELONGATION_SIZE_FACTOR);
    removeControlInput(SEW_STITCH_DENSITY);
    return true;
}

bool AElement::teardownFadeAndBreak() {
    removeControlInput(SEW_BREAK_AT_END);
    return true;
}

bool AElement::teardownPermanentReverse() {
    removeStateOutput(SEW_PERMANENT_REVERSE_Y_NOT_ALLOWED);
    return true;
}

bool AElement::teardownPresserFootPressure() {
    removeControlInput(SEW_DEDICATED_PRESSER_FOOT_PRESSURE);
    return true;
}

bool AElement::teardownSnapshotSegmentLength() {
    removeControlInput(SEW_SNAPSHOT_SEGMENT_LENGTH);
    return true;
}

bool AElement::teardownSpeedLimit() {
    removeControlInput(SEW_MAX_SPEED);
    return true;
}

bool AElement::teardownTemporaryReverse() {
    removeStateOutput(SEW_TEMPORARY_REVERSE_Y_NOT_ALLOWED);
    return true;
}

bool AElement::teardownThreadTension() {
    removeControlInput(SEW_THREAD_TENSION);
    removeControlInput(SEW_THREAD_TENSION_BACKUP);
    removeStateOutput(SEW_THREAD_TENSION_STRATEGY);
    removeStateOutput(SEW_THREAD_TENSION_STRATEGY_DIRECTIONAL_SEWING);
    return true;
}

bool AElement::teardownUpperBalance() {
    removeControlInput(SEW_BALANCE_UPPER_Y);
    return true;
}

// Narrows the parameter to the overlap of the given range and its own limits and stores the result
// as overrides. With 0.5 to 3 given and own limits of 1 to 2.5 the overrides are 1 and 2.5. Where
// the parameter lacks a limit, the given bound is taken. The overrides are written even when
// nothing became narrower.
void AElement::restrictParameterRange(float lower, float upper, const CParameterPtr& parameter) {
    if (parameter.isNull()) return;
    double l = lower;
    double u = upper;
    if (const PARI::CVariant* min = parameter->getMinValue(); min != nullptr && min->asDouble() > l)
        l = min->asDouble();
    if (const PARI::CVariant* max = parameter->getMaxValue(); max != nullptr && max->asDouble() < u)
        u = max->asDouble();
    // The rounding drops the tail that a float carries once widened to double: 0.1F is about
    // 0.1000000015 there, becomes 100 / 1000 and is stored as 0.1F again.
    parameter->setMinOverride(new PARI::CVariant(static_cast<float>(roundToThousandth(l))));
    parameter->setMaxOverride(new PARI::CVariant(static_cast<float>(roundToThousandth(u))));
}

bool AElement::isFinished() { return true; }
bool AElement::checkStructureOfChildren(bool, bool) { return true; }
bool AElement::checkProcessedOfChildren(bool, bool) { return true; }

void AElement::notifyControlLinkChanged(int32_t) {}

// An element carrying the DESTROYED mark must not be referenced again. The old count is compared,
// because the raised one no longer equals the mark.
void AElement::addReference() {
    const uint16_t old = useCount_;
    useCount_ = static_cast<uint16_t>(old + 1);
    if (old == DESTROYED) TQX_FATAL();
}

// The lowered count is stored before the delete, because the destructor checks that it is 0. After
// giving back the last reference the caller must not touch the element again.
void AElement::release(AElement* element) {
    TQX_CHECK(element != nullptr);
    TQX_CHECK(element->useCount_ != 0);
    const uint16_t old = element->useCount_;
    element->useCount_ = static_cast<uint16_t>(old - 1);
    if (old == 1) delete element;
}

// An element without an owner is its own root, so the result is never null.
AElement* AElement::getRoot() {
    AElement* element = this;
    while (element->owner_ != nullptr) element = element->owner_;
    return element;
}

// Climbs to the root and puts each owner's title in front: an action A in segment S of pattern P
// gives "P || S || A" when the combination's title is not counted. Text already present is kept as
// the tail, and the separator is left out while the text is still empty.
void AElement::appendHierarchyTitle(std::string& text) {
    std::string working;
    for (AElement* element = this; element != nullptr; element = element->owner_) {
        element->getTitle(working);
        if (!text.empty()) {
            working += " || ";
            working += text;
        }
        text = working;
    }
}

void AElement::getHierarchyTitle(std::string& text) {
    text.clear();
    appendHierarchyTitle(text);
}

bool AElement::getElementPosition(int32_t& pattern, int32_t& segment, int32_t& action) {
    // Plain pointers: a counted one would delete an element that nobody counts yet.
    std::vector<int32_t> indices;
    AElement* current = this;
    for (AElement* owner = owner_; owner != nullptr; owner = owner->owner_) {
        // This exit comes before the outputs are written, so after false they may still hold the
        // caller's values.
        if (owner->useCount_ == DESTROYED) {
            trace(TCSI::TL_ERROR, std::string(" invalid RefCount - parent of: \"") + current->getTitle() + "\"");
            return false;
        }
        indices.push_back(owner->getChildNumber(current));
        current = owner;
    }
    // The depth alone decides which index is which, with the root taken as the combination. Action
    // 4 in segment 1 of pattern 0 collects {4, 1, 0} and yields pattern 0, segment 1, action 4. A
    // pattern leaves segment and action at -1, the root leaves all three there, and anything
    // deeper than an action gives false.
    pattern = segment = action = -1;
    switch (indices.size()) {
        case 0:
            return true;
        case 1:
            pattern = indices[0];
            return true;
        case 2:
            segment = indices[0];
            pattern = indices[1];
            return true;
        case 3:
            action = indices[0];
            segment = indices[1];
            pattern = indices[2];
            return true;
        default:
            return false;
    }
}

// The search starts at the owner, so the element's own repeat does not count, and the nearest
// match wins. The result is a counted pointer, so the owner should already be held elsewhere:
// giving back a sole reference deletes it.
MMU::CRcPtr<AElement> AElement::findPendingRepeatOwner() {
    for (AElement* owner = owner_; owner != nullptr; owner = owner->owner_)
        if (owner->isRepeatable() && owner->isRepeatPending()) return MMU::CRcPtr<AElement>(owner);
    return {};
}

// The answer is also false when the given element is not among the owners, which includes the
// element itself.
bool AElement::isInPendingRepeatOf(const AElement* element) {
    for (AElement* owner = owner_; owner != nullptr; owner = owner->owner_)
        if (owner == element) return owner->isRepeatable() && owner->isRepeatPending();
    return false;
}

bool AElement::isInRepeatableOwner(const AElement* element) {
    for (AElement* owner = owner_; owner != nullptr; owner = owner->owner_)
        if (owner == element) return owner->isRepeatable();
    return false;
}

// childrenFirst sets the order, and && stops at the first failure, so the second part may not run
// at all.
bool AElement::checkStructureRecursive(bool recursive, bool childrenFirst) {
    if (!recursive) return checkStructure();
    if (childrenFirst) return checkStructureOfChildren(recursive, childrenFirst) && checkStructure();
    return checkStructure() && checkStructureOfChildren(recursive, childrenFirst);
}

// In contrast to checkStructureRecursive, both parts run even after a failure: the results are
// stored first and joined at the end, so a failure in one part does not suppress the check of the
// other.
bool AElement::checkProcessedRecursive(bool recursive, bool childrenFirst) {
    if (!recursive) return checkProcessed();
    bool own = true;
    bool children = true;
    if (childrenFirst) {
        children = checkProcessedOfChildren(recursive, childrenFirst);
        own = checkProcessed();
    } else {
        own = checkProcessed();
        children = checkProcessedOfChildren(recursive, childrenFirst);
    }
    return own && children;
}

void AElement::createPropertySet() {
    if (propertySet_ == nullptr) propertySet_ = new PARI::CRwParamSet();
}

void AElement::deletePropertySet() {
    delete propertySet_;
    propertySet_ = nullptr;
}

// A null parameter is refused before the set is created, so a failed call leaves no empty set
// behind.
bool AElement::setProperty(const CParameterPtr& parameter) {
    if (parameter.isNull()) return false;
    createPropertySet();
    TQX_CHECK(propertySet_ != nullptr);
    propertySet_->addParameterObject(parameter.get());
    return true;
}

// An empty source is ignored. It neither creates a set nor clears an existing one, so this call
// cannot be used to remove properties.
void AElement::setPropertySet(const PARI::IParameterSet& set) {
    if (set.getSize() == 0) return;
    createPropertySet();
    *propertySet_ = set;
}

bool AElement::removeProperty(int32_t parameterId) {
    if (!hasProperty(parameterId)) return false;
    TQX_CHECK(propertySet_ != nullptr);
    propertySet_->removeParameter(parameterId);
    // Dropping the emptied set returns the element to the state without properties, which
    // describeProperty handles differently from an existing set.
    if (propertySet_->getSize() == 0) deletePropertySet();
    return true;
}

int32_t AElement::getPropertyCount() const { return propertySet_ != nullptr ? propertySet_->getSize() : 0; }

// Replaces the content of keys, unlike acquireControlInputKeys and acquireStateOutputKeys, which
// add to it.
void AElement::acquirePropertyKeys(PARI::CParamIdKeySet& keys) const {
    keys.clear();
    if (propertySet_ == nullptr) return;
    PARI::IParameterSet::CIterator it;
    for (propertySet_->begin(it); propertySet_->isValid(it);) keys.insert(propertySet_->getNextId(it));
}

// The nearest holder wins: a property on a segment hides the same id on its pattern and
// combination.
AElement::CParameterPtr AElement::findProperty(int32_t parameterId) {
    for (AElement* element = this; element != nullptr; element = element->owner_) {
        CParameterPtr parameter = element->getProperty(parameterId);
        if (!parameter.isNull()) return parameter;
    }
    return {};
}

bool AElement::hasPropertyInScope(int32_t parameterId) {
    for (AElement* element = this; element != nullptr; element = element->owner_)
        if (element->hasProperty(parameterId)) return true;
    return false;
}

// Clears the layer for one id, or for all when parameterId is -1, and records in cleared those
// parameters for which clearLayer returned true. The links are visited besides the set because
// some parameters, such as the tension backup made by setupThreadTension, are found only there. An
// element without a property set returns at once and leaves its links alone.
void AElement::clearPropertyLayer(int32_t layer, PARI::IParameterSet& cleared, int32_t parameterId) {
    if (propertySet_ == nullptr) return;
    auto clear = [&](const CParameterPtr& parameter) {
        if (parameter.isNull()) return;
        if (parameterId != -1 && parameter->getId() != parameterId) return;
        if (parameter->clearLayer(layer)) cleared.addParameter(parameter.get());
    };
    PARI::IParameterSet::CIterator it;
    for (propertySet_->begin(it); propertySet_->isValid(it);) clear(propertySet_->getNext(it));
    for (const auto& link : controlInputs_) clear(parameterOf(link.second));
    for (const auto& link : stateOutputs_) clear(parameterOf(link.second));
}

// A linked property can be met twice, once in the set and once behind its link; the second pass
// then writes the same value again. Parameters that exist only behind a link are saved by the last
// two loops.
void AElement::saveParameterLayerTempToUser() {
    if (propertySet_ == nullptr) return;
    auto save = [](const CParameterPtr& parameter) {
        if (parameter.isNull() || !parameter->isLayerSet(CParameter::TEMP)) return;
        parameter->setUserValue(PARI::CVariant::clone(valueOf(parameter)));
    };
    PARI::IParameterSet::CIterator it;
    for (propertySet_->begin(it); propertySet_->isValid(it);) save(propertySet_->getNext(it));
    for (const auto& link : controlInputs_) save(parameterOf(link.second));
    for (const auto& link : stateOutputs_) save(parameterOf(link.second));
}

// The result does not depend on the trace level: the loop runs in any case to set the flag, and
// only the building of the text is guarded.
bool AElement::traceUserSettings(PARI::IParameterSet* set) {
    if (set == nullptr) return false;
    PARI::CRwParamSet user;
    set->selectUserValues(user);
    bool any = false;
    PARI::IParameterSet::CIterator it;
    for (user.begin(it); user.isValid(it);) {
        const int32_t id = user.getNextId(it);
        any = true;
        if (trace.isEnabled(TCSI::TL_INFO))
            trace(TCSI::TL_INFO, std::string(getClassName()) + "  " + getTitle() + " ---> user setting on  " +
                                     PARI::CParamInfo::getName(static_cast<uint16_t>(id)));
    }
    return any;
}

void AElement::traceProperties() {
    if (!trace.isEnabled(TCSI::TL_INFO)) return;
    trace(TCSI::TL_INFO, "\r\n\r\n" + std::string(60, '=') + "\r\n  Properties for " + levelName(getType()) + "\r\n");
    const bool repeatable = isRepeatable();
    trace(TCSI::TL_INFO, std::string("  repeatable: ") + (repeatable ? "yes\r\n" : "no\r\n"));
    if (repeatable) {
        MMU::CRcPtr<IRepeatCondition> condition = getMyRepeatCondition();
        if (!condition.isNull()) condition->traceState();
    }
    trace(TCSI::TL_INFO, std::string("  repeat pending: ") + (isRepeatPending() ? "yes\r\n" : "no\r\n") + "\r\n\r\n");
}

// The tests in this group ask only whether the parameter exists on the element or one of its
// owners. The value is not read, so a parameter holding false counts as well.
bool AElement::hasLengthControlMode() { return !findProperty(SEW_LENGTH_CONTROL_MODE).isNull(); }
bool AElement::hasLmsIsActive() { return !findProperty(SEW_LMS_IS_ACTIVE).isNull(); }
bool AElement::isLmsActive() { return hasLmsIsActive(); }
bool AElement::hasManualIsActive() { return !findProperty(SEW_MANUAL_IS_ACTIVE).isNull(); }
bool AElement::hasMmCounterIsActive() { return !findProperty(SEW_MM_COUNTER_IS_ACTIVE).isNull(); }
bool AElement::isMmCounterActive() { return hasMmCounterIsActive(); }
bool AElement::hasStitchCounterIsActive() { return !findProperty(SEW_STITCH_COUNTER_IS_ACTIVE).isNull(); }
bool AElement::isStitchCounterActive() { return hasStitchCounterIsActive(); }
bool AElement::isTaperingActive() { return !findProperty(SEW_TAPERING_IS_ACTIVE).isNull(); }

bool AElement::hasLengthControlModeAndInitialWidth() {
    return hasLengthControlMode() && !findProperty(SEW_PATTERN_INITIAL_WIDTH).isNull();
}

bool AElement::isCombinationMode() {
    CParameterPtr parameter = parameterOf(findControlInput(SEW_MODE_IS_COMBINATION));
    return hasValue(parameter) && valueOf(parameter)->asBool();
}

// The mode is read through a control input, own or inherited, while the manual flag is looked up
// as a property. Mode 4 without that property in scope gives false.
bool AElement::isManualLengthControl() {
    CParameterPtr parameter = parameterOf(findControlInput(SEW_LENGTH_CONTROL_MODE));
    return hasValue(parameter) && valueOf(parameter)->asLong() == 4 && hasManualIsActive();
}

// Each handled mode also needs its companion parameter in scope: 5 needs SEW_LMS_IS_ACTIVE, 2
// needs SEW_STITCH_COUNTER_IS_ACTIVE and 6 needs SEW_MM_COUNTER_IS_ACTIVE. Other modes give false,
// and so does a mode without a value.
bool AElement::isLengthControlModeSupported() {
    CParameterPtr parameter = findProperty(SEW_LENGTH_CONTROL_MODE);
    if (!hasValue(parameter)) return false;
    switch (valueOf(parameter)->asLong()) {
        case 5:
            return isLmsActive();
        case 2:
            return isStitchCounterActive();
        case 6:
            return isMmCounterActive();
        default:
            return false;
    }
}

void AElement::addStateOutput(int32_t parameterId, const COperandPtr& operand) {
    if (operand.isNull() || operand->getOperandType() != IOperand::CONTROL_LINK) return;
    removeStateOutput(parameterId);
    stateOutputs_.emplace_back(parameterId, operand);
    treeChanged();
}

// The generation rises even when no link had the id. That costs only repeated lookups, whereas a
// missed rise would let resolveLink hand out an operand that its element has already let go.
void AElement::removeControlInput(int32_t parameterId) {
    eraseLinks(controlInputs_, parameterId);
    treeChanged();
}

void AElement::removeStateOutput(int32_t parameterId) {
    eraseLinks(stateOutputs_, parameterId);
    treeChanged();
}

// Has to follow anything that alters what a walk over the owners would find. The cached entries
// themselves are not visited: those of all threads become invalid because their stored generation
// no longer matches.
void AElement::treeChanged() {
    // 0 marks an empty slot: the count passes it by when it wraps.
    if (treeGeneration_.fetch_add(1, std::memory_order_relaxed) + 1 == 0) {
        treeGeneration_.fetch_add(1, std::memory_order_relaxed);
    }
}

// An element's own links are few and looked at first; only the owners' answer is kept.
AElement::COperandPtr AElement::findControlInput(int32_t parameterId) {
    // An element without an owner has nobody further to ask, so its own answer is final even when
    // it is null.
    COperandPtr own = getControlInput(parameterId);
    if (!own.isNull() || owner_ == nullptr) return own;
    return owner_->resolveLink(parameterId, true);
}

AElement::COperandPtr AElement::findStateOutput(int32_t parameterId) {
    COperandPtr own = getStateOutput(parameterId);
    if (!own.isNull() || owner_ == nullptr) return own;
    return owner_->resolveLink(parameterId, false);
}

AElement::COperandPtr AElement::resolveLink(int32_t parameterId, bool controlInput) {
    // Read before the walk: a change during it leaves the answer stale.
    const uint32_t generation = treeGeneration_.load(std::memory_order_relaxed);
    // Doubling the id frees the low bit for the kind of link, which keeps the two kinds of one id
    // apart: id 7 gives key 14 as a control input and 15 as a state output.
    const int32_t key = controlInput ? parameterId * 2 : parameterId * 2 + 1;
    CResolvedLink& slot = resolvedSlot(this, key);
    // A null operand is a valid hit as well: it records that neither this element nor its owners
    // have the link, so a failed search is not repeated either. The stored plain pointer may be
    // used because removing the link or destroying its element raises the generation.
    if (slot.generation == generation && slot.element == this && slot.key == key) return COperandPtr(slot.operand);
    COperandPtr found;
    for (AElement* element = this; element != nullptr && found.isNull(); element = element->owner_) {
        found = controlInput ? element->getControlInput(parameterId) : element->getStateOutput(parameterId);
    }
    slot = CResolvedLink{this, key, generation, found.get()};
    return found;
}

void AElement::acquireScopeSets() {
    computeControlInputScopeSets();
    computeStateOutputScopeSets();
}

bool AElement::setupScopeSets() {
    acquireScopeSets();
    return true;
}

void AElement::clearScopeSets() {
    controlInputChangeSet_.clear();
    controlInputEnterExitSet_.clear();
    stateOutputChangeSet_.clear();
    stateOutputEnterExitSet_.clear();
}

bool AElement::teardownScopeSets() {
    clearScopeSets();
    return true;
}

void AElement::traceScopeSets() {
    if (!trace.isEnabled(TCSI::TL_INFO)) return;
    trace(TCSI::TL_INFO, "\r\n\r\n" + std::string(60, '=') + "\r\n");
    trace(TCSI::TL_INFO, std::string("  Scope sets for ") + levelName(getType()) + "\r\n");
    // The own keys are read afresh from the links, while the sets below are printed as last
    // computed, so the two can differ when links have changed since.
    PARI::CParamIdKeySet own;
    acquireControlInputKeys(own, false);
    std::vector<int32_t> ownIds;
    own.toVector(ownIds);
    std::string text = "\r\n    OWN ControlInputKeys:  ";
    appendNames(text, ownIds);
    trace(TCSI::TL_INFO, text);
    text = "\r\n\r\n    ControlInput Enter Exit Set:        ";
    appendNames(text, controlInputEnterExitSet_);
    trace(TCSI::TL_INFO, text);
    text = "\r\n                ChangeSet:       ";
    appendNames(text, controlInputChangeSet_);
    trace(TCSI::TL_INFO, text);
    text = "\r\n\r\n    StateOutput Enter Exit Set:         ";
    appendNames(text, stateOutputEnterExitSet_);
    trace(TCSI::TL_INFO, text);
    text = "\r\n               ChangeSet:        ";
    appendNames(text, stateOutputChangeSet_);
    trace(TCSI::TL_INFO, text);
}

// The title is the whole path from the root, so a report shows where in the tree the element sits.
// Without a manager the path is not even built.
void AElement::reportError(int32_t code, int32_t parameterId) {
    if (errorManager_ == nullptr) return;
    std::string title;
    getHierarchyTitle(title);
    errorManager_->handleError(code, parameterId, title.c_str());
}

void AElement::reportWarning(int32_t code, int32_t parameterId) {
    if (errorManager_ == nullptr) return;
    std::string title;
    getHierarchyTitle(title);
    errorManager_->handleWarning(code, parameterId, title.c_str());
}

// lower and upper come in as defaults and go out as the range. Without a parameter the warning is
// reported and the defaults stay, which can still succeed. Each limit replaces its default
// separately: defaults of -10000 to 10000 with a minimum of 5 and no maximum give 5 to 10000. A
// range of a single point is accepted, since only upper < lower is an error.
bool AElement::readRange(const COperandPtr& link, double& lower, double& upper, int32_t warning, int32_t error,
                         int32_t parameterId) {
    CParameterPtr parameter = parameterOf(link);
    if (parameter.isNull()) {
        reportWarning(warning, parameterId);
    } else {
        lower = limitOf(parameter->getMinValue(), lower);
        upper = limitOf(parameter->getMaxValue(), upper);
    }
    if (upper < lower) {
        reportError(error, parameterId);
        return false;
    }
    return true;
}

bool AElement::getMachineRangeX(double& lower, double& upper) {
    lower = -10000.0;
    upper = 10000.0;
    return readRange(findControlInput(SEW_MACHINE_RANGE_X), lower, upper, 3, 17, SEW_MACHINE_RANGE_X);
}

bool AElement::getMachineRangeY(double& lower, double& upper) {
    // The bounds passed in serve as the defaults here, so the caller has to set both before the
    // call; getMachineRangeX sets its own.
    return readRange(findControlInput(SEW_MACHINE_RANGE_Y), lower, upper, 3, 18, SEW_MACHINE_RANGE_Y);
}

bool AElement::getConstellationRangeX(double& lower, double& upper) {
    lower = -10000.0;
    upper = 10000.0;
    return readRange(findControlInput(SEW_RESTRICTED_RANGE_X), lower, upper, 4, 19, SEW_RESTRICTED_RANGE_X);
}

bool AElement::getSewableRange(double& lower, double& upper) {
    lower = -10000.0;
    upper = 10000.0;
    return readRange(findStateOutput(SEW_RANGE_SEWABLE), lower, upper, 5, 20, SEW_RANGE_SEWABLE);
}

// Looks only at the element's own property, not at those of its owners. A limit that is missing
// leaves its bound at 0 or 100.
void AElement::getScaleRestrictionX(double& lower, double& upper) {
    lower = 0.0;
    upper = 100.0;
    if (CParameterPtr p = getProperty(SEW_SCALE_X_RESTRICTION); !p.isNull()) {
        lower = limitOf(p->getMinValue(), lower);
        upper = limitOf(p->getMaxValue(), upper);
    }
}

void AElement::getScaleRestrictionY(double& lower, double& upper) {
    lower = 0.0;
    upper = 100.0;
    if (CParameterPtr p = getProperty(SEW_SCALE_Y_RESTRICTION); !p.isNull()) {
        lower = limitOf(p->getMinValue(), lower);
        upper = limitOf(p->getMaxValue(), upper);
    }
}

// The value comes from the current parameter of the change message, not from this element's tree.
// Without a value the caller's variable stays untouched, so it has to hold a default beforehand.
void AElement::getScaleMeasureY(double& value) {
    MMU::CRcPtrConst<CParameter> parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(SEW_SCALE_MEASURE_Y);
    if (!PARI::parameterHasValue(parameter, CParameter::TEMP, true)) return;
    value = parameter->getValue(CParameter::TEMP, true)->asDouble();
}

// The lower bound is the larger of two quotients and the upper bound the smaller of two, so the
// stricter side decides each. With a = -0.5, b = 0.5, nn = -2 and np = 4 lower becomes max(0.25,
// 0.125) = 0.25. With c = -9, d = 9, fn = -3 and fp = 4.5 upper becomes min(3, 2) = 2.
void AElement::getScaleRange(int32_t minStepId, int32_t maxStepId, bool axisX, double& lower, double& upper) {
    double a = 0.0;
    double b = 0.0;
    if (CParameterPtr p = parameterOf(findControlInput(minStepId)); !p.isNull()) {
        a = limitOf(p->getMinValue(), a);
        b = limitOf(p->getMaxValue(), b);
    }
    double c = -100.0;
    double d = 100.0;
    if (CParameterPtr p = parameterOf(findControlInput(maxStepId)); !p.isNull()) {
        c = limitOf(p->getMinValue(), c);
        d = limitOf(p->getMaxValue(), d);
    }
    // Only a segment with an owner passes its own number to the search below; the other levels
    // pass -1.
    int32_t segmentNumber = -1;
    if (getType() == SEGMENT && owner_ != nullptr) segmentNumber = owner_->getChildNumber(this);
    double nn = 0.0;
    double np = 0.0;
    double fn = 0.0;
    double fp = 0.0;
    if (axisX)
        findCoordinateExtremaX(nn, np, fn, fp, -1, segmentNumber);
    else
        findCoordinateExtremaY(nn, np, fn, fp, -1, segmentNumber);
    // Values close to 0 would make the quotients below infinite or huge, so they are replaced by
    // ones that hardly restrict the result: 0.5 / 100 raises the lower bound only to 0.005, and
    // 100 / 0.1 still allows an upper bound of 1000.
    if (std::fabs(nn) < 0.001) nn = -100.0;
    if (std::fabs(np) < 0.001) np = 100.0;
    if (std::fabs(fn) < 0.001) fn = -0.1;
    if (std::fabs(fp) < 0.001) fp = 0.1;
    lower = std::max(std::fabs(a / nn), std::fabs(b / np));
    upper = std::min(std::fabs(c / fn), std::fabs(d / fp));
}

void AElement::describeProperty(SERI::ISerContext& context) {
    // An existing set streams in place; without one, reading makes it by class name.
    if (propertySet_ != nullptr) {
        SERI::addComplexAttribute(context, "Property", propertySet_);
        return;
    }
    // An element with children but without a set writes an empty one, so that
    // every reader finds the element's own set in place.
    if (context.getUserData() == 2 && getChildCount() > 0) {
        PARI::CRwParamSet empty;
        SERI::addComplexAttribute(context, "Property", &empty);
        return;
    }
    SERI::IComplexType* object = nullptr;
    SERI::addComplexAttribute(context, "Property", object, elementFactory_);
    // No object was created, so the element goes on without a set.
    if (object == nullptr) return;
    // Only a CRwParamSet can become the property set. An object of another type is deleted here,
    // because nothing else takes it over.
    propertySet_ = dynamic_cast<PARI::CRwParamSet*>(object);
    if (propertySet_ == nullptr) delete object;
}

// Copies the own values and the properties, but not the links, the scope sets or processed_, so
// the copy needs its own setup before it has links to answer with. A source without properties
// leaves the copy's set as it is.
void AElement::copyElementInto(AElement& copy) const {
    copy.ffx_ = ffx_;
    copy.ffy_ = ffy_;
    copy.npx_ = npx_;
    copy.npy_ = npy_;
    copy.FFX_ = FFX_;
    copy.X_ = X_;
    copy.Y_ = Y_;
    copy.localScaleX_ = localScaleX_;
    copy.localScaleY_ = localScaleY_;
    copy.stitchDensity_ = stitchDensity_;
    if (propertySet_ != nullptr) copy.setPropertySet(*propertySet_);
}

}  // namespace USP
