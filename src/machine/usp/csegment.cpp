/*
 * Implements one segment of a sewing pattern: its actions, its references to other elements, and
 * the parameter links that drive scaling, repetition, length measuring and counting. setupAll
 * measures the actions and then creates properties, links and operands in an order where later
 * steps use the links of earlier ones; publishUserSettingsDefault afterwards swaps in the links of
 * referenced elements and builds the X scaler. At run time notifyControlLinkChanged sends changed
 * links to their handlers, which write results back and inform the notifier. scaleX_ and scaleY_
 * convert between link values, a share of the usable range, and the segment's scale factors.
 * masterActions_ keeps the unscaled actions apart from the children.
 */
#include "usp/csegment.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "fatal/assertionfailed.h"
#include "mmu/cpagedpool.h"
#include "pari/cvariant.h"
#include "seri/attributes.h"
#include "usp/cconditionaloperation.h"
#include "usp/cconstantoperation.h"
#include "usp/celementpointer.h"
#include "usp/ccontrollink.h"
#include "usp/cequaloperation.h"
#include "usp/clinkingoperation.h"
#include "usp/cproductoperation.h"
#include "usp/iparameternotifier.h"
#include "usp/coperandfactory.h"
#include "usp/coperandmap.h"
#include "usp/ielementfactory.h"
#include "usp/ierrormanager.h"
#include "usp/uspparamids.h"
#include "usp/usptrace.h"

namespace USP {

namespace {

using PARI::CParameter;
using PARI::CVariant;

// Set when a counting segment is reset: its next counted stitch is the first again. One for the
// process, like the counter of the machine; the tree's thread is the only user.
bool stitchCounterRestart = false;

// Allocated once and never destroyed, so segments released while the program shuts down still find
// their pool.
MMU::CPagedPool& segmentPool() {
    static auto* pool = new MMU::CPagedPool(sizeof(CSegment));
    return *pool;
}

// Can be true although the TEMP layer itself is unset, because the lookup may take the value from
// another layer; code that needs to know uses isLayerSet. Test this before tempOf, whose result is
// dereferenced without a check.
bool hasTemp(const AElement::CParameterPtr& parameter) {
    return PARI::parameterHasValue(parameter, CParameter::TEMP, true);
}

CVariant* tempOf(const AElement::CParameterPtr& parameter) { return parameter->getValue(CParameter::TEMP, true); }

// Turns a loaded plain object into a counted operand and takes over its ownership. The caller's
// pointer is cleared at once, so the destructor won't delete the object a second time. An object
// of another kind is deleted here and yields a null operand.
AElement::COperandPtr adopt(SERI::IComplexType*& plain) {
    SERI::IComplexType* object = plain;
    plain = nullptr;
    if (object == nullptr) return {};
    auto* operand = dynamic_cast<IOperand*>(object);
    if (operand == nullptr) {
        delete object;
        return {};
    }
    return AElement::COperandPtr(operand);
}

// The element factory's operand factory, until the generator hands one over the process-wide one.
SERI::IComplexTypeFactory* operandFactory() {
    // Three sources are tried in falling order: the operand factory of the element factory, the
    // one set on AElement, and finally the shared instance.
    IElementFactory* elements = AElement::getElementFactory();
    SERI::IComplexTypeFactory* operands = elements != nullptr ? elements->getOperandFactory() : nullptr;
    if (operands == nullptr) operands = AElement::getOperandFactory();
    return operands != nullptr ? operands : COperandFactory::getInstance();
}

// A missing link simply gives a null parameter, which lets the handlers below test link and
// parameter in one step.
AElement::CParameterPtr parameterOf(const AElement::COperandPtr& link) {
    return link.isNull() ? AElement::CParameterPtr() : link->getParameter();
}

AElement::CParameterPtr makeFloat(int32_t id, float value, float min, float max) {
    return AElement::CParameterPtr(
        new CParameter(static_cast<uint16_t>(id), new CVariant(value), new CVariant(min), new CVariant(max)));
}

AElement::CParameterPtr makeLong(int32_t id, int32_t value, int32_t min, int32_t max) {
    return AElement::CParameterPtr(
        new CParameter(static_cast<uint16_t>(id), new CVariant(value), new CVariant(min), new CVariant(max)));
}

AElement::COperandPtr constant(double value) { return AElement::COperandPtr(new CConstantOperation(value)); }

// A missing limit reads as 0.0, not as unlimited; callers that need another default check the
// pointer themselves.
double limitOf(const CVariant* value) { return value != nullptr ? value->asDouble() : 0.0; }

// Rounds to the nearest multiple of the step, so 1.2346 with step 0.001 gives 1.235. The step must
// not be 0, as it divides.
double roundTo(double value, double step) { return std::round(value / step) * step; }

CVariant* copyOf(const CVariant* value) { return value != nullptr ? new CVariant(*value) : nullptr; }

// -1 while the link reads above 0, else 1.
AElement::COperandPtr mirrorFactor(const AElement::COperandPtr& link) {
    // Built as an operand and not as a number, so that a mirror switched later acts on the next
    // evaluation without rebuilding the scaler.
    return AElement::COperandPtr(
        new CConditionalOperation(AElement::COperandPtr(new CLinkingOperation(link)), constant(-1.0), constant(1.0)));
}

// Replaces the element's parameters by a copy of the given ones.
void replaceProperties(AElement* element, PARI::IParameterSet* source) {
    // The old set goes first, so a null source leaves the element without parameters.
    element->deletePropertySet();
    if (source != nullptr) element->setPropertySet(*source);
}

}  // namespace

void* CSegment::operator new(std::size_t size) {
    // The pool hands out blocks of exactly one segment; a derived class with further members must
    // bring its own allocation.
    TQX_CHECK(size == sizeof(CSegment));
    return segmentPool().allocate();
}

void CSegment::operator delete(void* block) { segmentPool().free(block); }

CSegment::CSegment(float x, float y) : AAdvancedElement(x, y, "(segment)") {}

CSegment::~CSegment() {
    deleteRefProperties();
    masterActions_.clear();
    // These plain pointers are non-null just when a load stopped before read could adopt the
    // objects; otherwise nothing is deleted here.
    delete refExtXPlain_;
    delete refExtYPlain_;
    delete refOffXPlain_;
    delete refPropertyPlain_;
}

void CSegment::deleteRefProperties() {
    delete refPropertyMap_;
    refPropertyMap_ = nullptr;
}

SERI::IInputStreamer& CSegment::read(SERI::IInputStreamer& streamer) {
    // The base class fills the children and, through describeAttributes, the plain reference
    // pointers. What follows depends on both.
    AAdvancedElement::read(streamer);
    deriveActionLookAhead();
    addReferencesToChildren();
    refOffX_ = adopt(refOffXPlain_);
    refExtX_ = adopt(refExtXPlain_);
    refExtY_ = adopt(refExtYPlain_);
    // Keeps the rule that a null map stands for no references: an empty map or an object of
    // another type is deleted and never stored. The other methods can then test the pointer alone.
    if (refPropertyPlain_ != nullptr) {
        auto* map = dynamic_cast<COperandMap*>(refPropertyPlain_);
        if (map == nullptr) {
            delete refPropertyPlain_;
        } else if (map->getSize() == 0) {
            delete map;
        } else {
            // Frees the map of an earlier load before the new one takes its place.
            deleteRefProperties();
            refPropertyMap_ = map;
        }
        refPropertyPlain_ = nullptr;
    }
    // The stored actions are the unscaled ones, so deep copies are kept before the children can be
    // changed.
    copyMasterActionsFrom(children());
    return streamer;
}

SERI::IOutputStreamer& CSegment::write(SERI::IOutputStreamer& streamer) {
    // describeAttributes serves loading and storing alike and tells them apart by this flag. It
    // has to be cleared afterwards, or the next load would fill local pointers and lose the
    // objects.
    writing_ = true;
    AAdvancedElement::write(streamer);
    writing_ = false;
    return streamer;
}

void CSegment::describeAttributes(SERI::ISerContext& context) {
    // The title passes through a local string in both directions: a load changes it and setTitle
    // takes it over, while a store puts the same text back.
    std::string title = getTitle();
    SERI::addAttribute(context, "Title", title);
    setTitle(title);
    SERI::IComplexTypeFactory* operands = operandFactory();
    if (writing_) {
        // When storing, temporary raw pointers are offered and the counted members keep ownership.
        // When loading, the plain members receive the new objects, and read adopts them.
        SERI::IComplexType* offX = refOffX_.get();
        SERI::IComplexType* extX = refExtX_.get();
        SERI::IComplexType* extY = refExtY_.get();
        SERI::IComplexType* map = refPropertyMap_;
        SERI::addComplexAttribute(context, "RefOffX", offX, operands);
        SERI::addComplexAttribute(context, "RefExtX", extX, operands);
        SERI::addComplexAttribute(context, "RefExtY", extY, operands);
        SERI::addComplexAttribute(context, "RefProperty", map, getElementFactory());
    } else {
        SERI::addComplexAttribute(context, "RefOffX", refOffXPlain_, operands);
        SERI::addComplexAttribute(context, "RefExtX", refExtXPlain_, operands);
        SERI::addComplexAttribute(context, "RefExtY", refExtYPlain_, operands);
        SERI::addComplexAttribute(context, "RefProperty", refPropertyPlain_, getElementFactory());
    }
    describeProperty(context);
    // Stored segments carry the unscaled actions; a segment built in memory has them only as children.
    const bool master = writing_ && !masterActions_.isEmpty();
    (master ? masterActions_ : children()).describeAttributes(context);
}

void CSegment::copyMasterActionsFrom(CElementVector& actions) {
    // Clears before it reads, so a segment must not be given its own masterActions_ as the source.
    // Null actions are left out, which can make the result shorter than the source.
    masterActions_.clear();
    for (int32_t i = 0; i < actions.size(); ++i)
        if (AElement* action = actions.getAt(i); action != nullptr) masterActions_.add(action->makeDeepCopy());
}

// Enters the child objects themselves, unlike copyMasterActionsFrom, so later changes to a child
// also show in the master list.
void CSegment::makeActionsMaster() {
    masterActions_.clear();
    for (int32_t i = 0; i < getChildCount(); ++i)
        if (AElement* action = getChild(i); action != nullptr) masterActions_.add(action);
}

void CSegment::addControlInput(int32_t parameterId, const COperandPtr& operand) {
    // The first link for an id stays. Anyone replacing one has to remove the old link first, as
    // setupRefProperties does; a repeated set-up without teardown keeps the earlier links.
    if (getControlInput(parameterId).isNull()) AAdvancedElement::addControlInput(parameterId, operand);
}

// Works for a segment without pattern or combination too: placeholder texts stand in for the
// titles that can't be reached.
void CSegment::traceWalkWarning(const std::string& text, int32_t index) {
    AElement* pattern = getOwner();
    AElement* combination = pattern != nullptr ? pattern->getOwner() : nullptr;
    const std::string title = *getTitle() != '\0' ? getTitle() : "unknown";
    trace(TCSI::TL_WARNING, text + "  ActionIdx = " + std::to_string(index) + "  combinationTitle = " +
                                (combination != nullptr ? combination->getTitle() : "unknownCombinationTitle") +
                                " patternTitle: " + (pattern != nullptr ? pattern->getTitle() : "unkownPatternTitle") +
                                "  segmentTitle: " + title);
}

// Walks the actions once and caches extents, steps and ranges for the set-up. A length of 0 or
// more marks the walk as done, so the stored length must be made negative before changed actions
// are measured again.
bool CSegment::calculate() {
    if (getCalculatedLength() >= 0.0F) return true;
    setCalculatedLength(0.0F);
    setFfxSpan(0.0F);
    setMaxStepY(0.0F);
    setExtentMin(0.0F);
    setExtentMax(0.0F);
    setMinY(0.0F);
    setMaxY(0.0F);
    setMinFfx(0.0F);
    setMaxFfx(0.0F);
    setSkippedActions(false);
    CUspRect rect;
    setBoundingRect(rect);
    if (CParameterPtr speed = getProperty(SEW_MAX_SPEED); hasTemp(speed)) setMaxSpeed(tempOf(speed)->asLong());
    const int32_t n = getChildCount();
    float accumulatedX = 0.0F;
    float sumX = 0.0F;
    float sumY = 0.0F;
    float previousY = 0.0F;
    for (int32_t i = 0; i < n; ++i) {
        AElement* action = getChild(i);
        if (action == nullptr) return false;
        const auto x = static_cast<float>(action->getX());
        const auto y = static_cast<float>(action->getY());
        const auto ffx = static_cast<float>(action->getFFX());
        float step = 0.0F;
        if (i == 0) {
            accumulatedX = x;
            setPosition({x, y});
        } else {
            // X values are steps relative to the previous action, so their running sum is the
            // absolute position. The last action leads back and is followed by the first action of
            // the next pass, hence both count as one movement: a last X of -3 and a first X of 1
            // give a step of 2.
            accumulatedX += x;
            step = i == n - 1 ? std::fabs(x + static_cast<float>(getChild(0)->getX())) : std::fabs(x);
        }
        // A pass should end where it began, at X 0. A difference of 0.01 or more is reported but
        // doesn't stop the walk.
        if (i == n - 1 && i > 0 && std::fabs(accumulatedX) >= 0.01F)
            traceWalkWarning(" accumulatedX nach dem StopSkip ist nicht auf 0.0    --> accumulatedX = " +
                                 std::to_string(accumulatedX),
                             i);
        double left = -10000.0;
        double right = 10000.0;
        // Positions and limits are rounded to three decimals, and 0.025 is tolerated beyond a
        // limit: at a right limit of 4.5, position 4.52 passes and 4.53 is reported. Without a
        // known machine range the check is left out.
        if (getMachineRangeX(left, right)) {
            const double rounded = std::round(accumulatedX * 1000.0) / 1000.0;
            left = std::round(left * 1000.0) / 1000.0;
            right = std::round(right * 1000.0) / 1000.0;
            if (rounded < left - 0.025)
                traceWalkWarning(" accumulatedX geht tiefer als linker MaschinenAnschlag    --> accumulatedX = " +
                                     std::to_string(rounded) + "  MachineLeft = " + std::to_string(left),
                                 i);
            else if (rounded > right + 0.025)
                traceWalkWarning(" accumulatedX geht hoeher als rechter MaschinenAnschlag   --> accumulatedX = " +
                                     std::to_string(rounded) + "  MachineRight = " + std::to_string(right),
                                 i);
        }
        if (i < 2) previousY = y;
        sumX += x;
        sumY += y;
        // The first point starts the rectangle and later ones widen it, so the origin is included
        // just when a point lies there.
        rect.include({sumX, sumY}, i == 0);
        // Both extents were set to 0 before the loop, so the range spans 0 even if the positions
        // lie on one side of it.
        setExtentMin(std::min(getExtentMin(), accumulatedX));
        setExtentMax(std::max(getExtentMax(), accumulatedX));
        // The calculated length is the longest single X step of the pass, not the sum of the
        // steps.
        if (getCalculatedLength() < step) setCalculatedLength(step);
        // Action 1 overwrites what action 0 stored, which keeps the first Y out of the range. Y
        // values 5, 1, 2 give a minimum of 1, a maximum of 2 and a largest change of 1.
        if (i < 2) {
            setMinY(y);
            setMaxY(y);
        } else {
            const float change = std::fabs(y - previousY);
            previousY = y;
            setMaxStepY(std::max(getMaxStepY(), change));
            setMinY(std::min(getMinY(), y));
            setMaxY(std::max(getMaxY(), y));
        }
        setMinFfx(std::min(getMinFfx(), ffx));
        setMaxFfx(std::max(getMaxFfx(), ffx));
        setFfxSpan(std::max(getFfxSpan(), getMaxFfx() - getMinFfx()));
        if (action->hasProperty(SEW_ACTION_SKIP)) setSkippedActions(true);
    }
    setBoundingRect(rect);
    // The sums over the whole pass: y is the net feed, on which the extents, the dynamic feed and
    // the repeat estimates are based.
    setLocalPosition({sumX, sumY});
    return true;
}

namespace {

// Collects the values closest to and furthest from zero on either side. The nearest ones start far
// out and the farthest ones close in, so that real values replace them: -2, -0.5 and 3 give
// nearest -0.5 and 3, farthest -2 and 3. The farthest values never shrink below 0.1 in size, which
// keeps them usable as divisors.
struct CExtrema {
    double nearestNegative = -100.0;
    double nearestPositive = 100.0;
    double farthestNegative = -0.1;
    double farthestPositive = 0.1;

    void take(const CExtrema& other) {
        nearestNegative = std::max(nearestNegative, other.nearestNegative);
        nearestPositive = std::min(nearestPositive, other.nearestPositive);
        farthestNegative = std::min(farthestNegative, other.farthestNegative);
        farthestPositive = std::max(farthestPositive, other.farthestPositive);
    }
};

CExtrema cachedExtrema(AAdvancedElement& segment, bool axisX) {
    if (axisX)
        return {segment.getNearestNegativeX(), segment.getNearestPositiveX(), segment.getFarthestNegativeX(),
                segment.getFarthestPositiveX()};
    return {segment.getNearestNegativeY(), segment.getNearestPositiveY(), segment.getFarthestNegativeY(),
            segment.getFarthestPositiveY()};
}

void cacheExtrema(AAdvancedElement& segment, bool axisX, const CExtrema& e) {
    if (axisX) {
        segment.setNearestNegativeX(e.nearestNegative);
        segment.setNearestPositiveX(e.nearestPositive);
        segment.setFarthestNegativeX(e.farthestNegative);
        segment.setFarthestPositiveX(e.farthestPositive);
    } else {
        segment.setNearestNegativeY(e.nearestNegative);
        segment.setNearestPositiveY(e.nearestPositive);
        segment.setFarthestNegativeY(e.farthestNegative);
        segment.setFarthestPositiveY(e.farthestPositive);
    }
}

// The segment number a reference property of the scale designates; -1 without one.
int32_t referencedSegment(AElement& segment, int32_t scaleId) {
    // The segment number comes from the pointer inside the reference, so it identifies the owner
    // of the shared parameter without looking that element up.
    AElement::COperandPtr reference = segment.getRefProperty(scaleId);
    return reference.isNull() ? -1 : reference->getElementPointer().getSegmentNumber();
}

}  // namespace

void CSegment::findExtrema(bool axisX, double& nearestNegative, double& nearestPositive, double& farthestNegative,
                           double& farthestPositive, int32_t segmentIndex) {
    // The segments of the pattern, or the segment alone without one.
    AElement* pattern = getOwner();
    // Extrema are cached on each segment, and one query refreshes the whole pattern. The result is
    // then merged from the caches, over the pattern for a negative segmentIndex or over one scale
    // group otherwise.
    std::vector<CSegment*> segments;
    if (pattern == nullptr) {
        segments.push_back(this);
    } else {
        for (int32_t i = 0; i < pattern->getChildCount(); ++i)
            if (auto* segment = dynamic_cast<CSegment*>(pattern->getChild(i)); segment != nullptr)
                segments.push_back(segment);
    }
    const CExtrema own = cachedExtrema(*this, axisX);
    // Starting values count as invalid, since -100 is not at or above -0.1; that is how
    // mirrorVertical asks for a new walk. A segment without negative values keeps that start value
    // and is walked again on the next query, with the same result.
    const bool valid = own.nearestNegative >= own.farthestNegative && own.farthestPositive >= own.nearestPositive;
    if (!valid) {
        for (CSegment* segment : segments) {
            CExtrema e;
            for (int32_t i = 0; i < segment->getChildCount(); ++i) {
                AElement* action = segment->getChild(i);
                TQX_CHECK(action != nullptr);
                const double value = axisX ? action->getX() : action->getY();
                // Zero falls on the positive side, so a single action with value 0 brings the
                // nearest positive value down to 0.
                if (value < 0.0) {
                    e.nearestNegative = std::max(e.nearestNegative, value);
                    e.farthestNegative = std::min(e.farthestNegative, value);
                } else {
                    e.nearestPositive = std::min(e.nearestPositive, value);
                    e.farthestPositive = std::max(e.farthestPositive, value);
                }
            }
            cacheExtrema(*segment, axisX, e);
        }
    }
    CExtrema result;
    if (segmentIndex < 0) {
        for (CSegment* segment : segments) result.take(cachedExtrema(*segment, axisX));
    } else {
        // One scale group: the segments that share this segment's scale parameter.
        const int32_t scaleId = axisX ? SEW_SEGMENT_SCALE_X : SEW_SEGMENT_SCALE_Y;
        // The group is named by the number of the segment that owns the scale parameter. If
        // segment 2 refers to segment 0, its key is 0, and segment 0 reaches the same key through
        // its own parameter. With neither a parameter nor a reference the key stays -1, no segment
        // is merged, and the starting values are returned.
        int32_t key = -1;
        if (hasRefProperty(scaleId))
            key = referencedSegment(*this, scaleId);
        else if (!AAdvancedElement::getProperty(scaleId).isNull())
            key = segmentIndex;
        for (int32_t i = 0; key >= 0 && i < static_cast<int32_t>(segments.size()); ++i) {
            CSegment* segment = segments[i];
            const int32_t number = pattern != nullptr ? pattern->getChildNumber(segment) : segmentIndex;
            // The base class lookup is called on purpose: this class's getProperty also follows
            // references and would take a referring segment for an owner.
            const bool member = segment->hasRefProperty(scaleId)
                                    ? referencedSegment(*segment, scaleId) == key
                                    : !segment->AAdvancedElement::getProperty(scaleId).isNull() && number == key;
            if (member) result.take(cachedExtrema(*segment, axisX));
        }
    }
    nearestNegative = result.nearestNegative;
    nearestPositive = result.nearestPositive;
    farthestNegative = result.farthestNegative;
    farthestPositive = result.farthestPositive;
}

void CSegment::findCoordinateExtremaX(double& nearestNegative, double& nearestPositive, double& farthestNegative,
                                      double& farthestPositive, int32_t, int32_t segmentIndex) {
    findExtrema(true, nearestNegative, nearestPositive, farthestNegative, farthestPositive, segmentIndex);
}

void CSegment::findCoordinateExtremaY(double& nearestNegative, double& nearestPositive, double& farthestNegative,
                                      double& farthestPositive, int32_t, int32_t segmentIndex) {
    findExtrema(false, nearestNegative, nearestPositive, farthestNegative, farthestPositive, segmentIndex);
}

void CSegment::getDesignRange(double& left, double& right) {
    AElement* pattern = getOwner();
    // Independent segments share the pattern's rectangle, whereas a segment that refers to others,
    // or has no pattern, is measured by its own.
    const CUspRect rect = hasReferences() || pattern == nullptr ? getBoundingRect() : pattern->getBoundingRect();
    left = rect.getLeft();
    right = rect.getRight();
}

double CSegment::getFirstAbsoluteX() { return getChildCount() > 0 ? getChild(0)->getX() : 0.0; }

// Takes action 1, in line with calculate, which leaves the Y of action 0 out of the range.
double CSegment::getFirstAbsoluteY() { return getChildCount() > 1 ? getChild(1)->getY() : 0.0; }

double CSegment::getLastAbsoluteX() {
    AElement* last = getChild(getChildCount() - 1);
    return last != nullptr ? last->getX() : 0.0;
}

double CSegment::getLastAbsoluteY() {
    AElement* last = getChild(getChildCount() - 1);
    return last != nullptr ? last->getY() : 0.0;
}

// An own parameter wins over a reference. Callers don't learn which of the two they got; those
// that must tell them apart use the base class lookup or hasRefProperty.
AElement::CParameterPtr CSegment::getProperty(int32_t parameterId) {
    CParameterPtr own = AAdvancedElement::getProperty(parameterId);
    if (!own.isNull()) return own;
    COperandPtr reference = getRefProperty(parameterId);
    return reference.isNull() ? CParameterPtr() : reference->getParameter();
}

AElement::CParameterPtr CSegment::getPropertyCopy(int32_t parameterId) {
    CParameterPtr parameter = getProperty(parameterId);
    // Cloned so that the caller can change the result without touching the segment or the element
    // it refers to.
    return parameter.isNull() ? CParameterPtr() : CParameterPtr(parameter->clone());
}

AElement::COperandPtr CSegment::getRefProperty(int32_t parameterId) {
    if (refPropertyMap_ == nullptr) return {};
    return refPropertyMap_->find(static_cast<uint32_t>(parameterId));
}

int32_t CSegment::getRefPropertyCount() {
    return refPropertyMap_ != nullptr ? static_cast<int32_t>(refPropertyMap_->getSize()) : 0;
}

bool CSegment::hasProperty(int32_t parameterId) {
    // A reference counts as soon as it is entered, whether or not it leads to a parameter. A true
    // result therefore doesn't promise that getProperty returns one.
    return AAdvancedElement::hasProperty(parameterId) || hasRefProperty(parameterId);
}

bool CSegment::hasRefProperty(int32_t parameterId) {
    return refPropertyMap_ != nullptr && refPropertyMap_->hasOperand(static_cast<uint32_t>(parameterId));
}

void CSegment::setRefProperty(int32_t parameterId, const COperandPtr& operand) {
    // Operands of another type and those whose parameter can't be found yet are ignored without a
    // message, so a reference has to be resolved before it is entered.
    if (operand.isNull() || operand->getOperandType() != IOperand::PROPERTY || operand->getParameter().isNull()) return;
    if (refPropertyMap_ == nullptr) {
        refPropertyMap_ = new COperandMap();
        refPropertyMap_->setOperandFactory(operandFactory());
    }
    refPropertyMap_->insert(static_cast<uint32_t>(parameterId), operand);
}

void CSegment::removeRefProperty(int32_t parameterId) {
    if (!hasRefProperty(parameterId)) return;
    refPropertyMap_->remove(static_cast<uint32_t>(parameterId));
    // The last removal also drops the map, because a null map stands for no references.
    if (refPropertyMap_->getSize() == 0) deleteRefProperties();
}

void CSegment::setRefPropertyMap(COperandMap* map) {
    // An empty or missing source leaves existing references in place. Otherwise the contents are
    // copied, and the caller keeps its own map.
    if (map == nullptr || map->getSize() == 0) return;
    if (refPropertyMap_ == nullptr) refPropertyMap_ = new COperandMap();
    *refPropertyMap_ = *map;
}

// Picks the count by what controls the repetition: a change signal first, then the stitch counter,
// then a fixed count. 9999 is returned where no number bounds the passes. A count of 3 gives 3 and
// a count of 0 gives 9999, while a segment without a remainder output isn't repeated and gives 0.
int32_t CSegment::getRepeatCount() {
    if (!getProperty(SEW_SEGMENT_CHANGE).isNull())
        return hasProperty(SEW_LMS_CURRENT_LENGTH) ? getLmsRepeatCount() : 9999;
    if (hasProperty(SEW_STITCH_COUNTER_AMOUNT)) return getStitchCounterRepeatCount();
    if (getStateOutput(SEW_SEGMENT_REPEAT_REMAINDER).isNull()) return 0;
    CParameterPtr count = getProperty(SEW_SEGMENT_REPEAT_COUNT);
    if (count.isNull()) return 0;
    const int32_t value = hasTemp(count) ? tempOf(count)->asLong() : 0;
    return value == 0 ? 9999 : value;
}

// Follows the same order as getRepeatCount. A change signal that is already set leaves 0 passes,
// and one still to come leaves 9999.
int32_t CSegment::getRepeatCountRemainder() {
    if (CParameterPtr change = getProperty(SEW_SEGMENT_CHANGE); !change.isNull()) {
        if (hasProperty(SEW_LMS_CURRENT_LENGTH)) return getLmsRepeatCountRemainder();
        return hasTemp(change) && tempOf(change)->asBool() ? 0 : 9999;
    }
    if (hasProperty(SEW_STITCH_COUNTER_AMOUNT)) return getStitchCounterRepeatCount();
    CParameterPtr remainder = parameterOf(getStateOutput(SEW_SEGMENT_REPEAT_REMAINDER));
    if (remainder.isNull()) return 0;
    const int32_t value = hasTemp(remainder) ? tempOf(remainder)->asLong() : 0;
    if (value != 0) return value;
    CParameterPtr count = getProperty(SEW_SEGMENT_REPEAT_COUNT);
    // A remainder of 0 has two meanings: with a count of 0 the repetition is unbounded and 9999
    // results, with another count the passes are used up.
    return hasTemp(count) && tempOf(count)->asLong() == 0 ? 9999 : 0;
}

int32_t CSegment::getStitchCounterRepeatCount() {
    // A change that is already signalled gives 9999 before the counter is looked at; a missing
    // counter gives the same number along with a warning. Otherwise the stitches counted so far
    // are returned.
    if (CParameterPtr change = getProperty(SEW_SEGMENT_CHANGE); hasTemp(change) && tempOf(change)->asBool())
        return 9999;
    CParameterPtr counted = parameterOf(getStateOutput(SEW_STITCH_COUNTER_AMOUNT_TEMP));
    if (counted.isNull()) {
        reportWarning(8, SEW_STITCH_COUNTER_AMOUNT_TEMP);
        return 9999;
    }
    return hasTemp(counted) ? tempOf(counted)->asLong() : 0;
}

void CSegment::resetCounters() {
    if (MMU::CRcPtr<IRepeatCondition> built = getBuiltRepeatCondition(); !built.isNull()) built->setFlag(false);
    IParameterNotifier* notifier = getProcessorCallback();
    // The flag beside each id tells where the link lives: the counted millimetres are a state
    // output, the accumulated length a control input. The notifier hears just of values that were
    // really reset.
    for (const auto& [id, output] :
         {std::pair{SEW_MM_COUNTER_AMOUNT_TEMP, true}, std::pair{SEW_SEGMENT_ACCUMULATED_LENGTH, false}}) {
        CParameterPtr parameter = parameterOf(output ? getStateOutput(id) : getControlInput(id));
        if (!hasTemp(parameter)) continue;
        parameter->setTempFloat(0.0F);
        if (notifier != nullptr) notifier->notifyValueChanged(id);
    }
}

void CSegment::resetTemporaryValues() {
    if (CParameterPtr current = parameterOf(getControlInput(SEW_LMS_CURRENT_LENGTH)); !current.isNull())
        current->clearLayer(CParameter::TEMP);
}

// Shortens the coming Y step, passed in as gap, when a full step would run past the target. With
// target 20, current 18.5 and a step of 2.5 the rest is 1.5, and the margin makes it 1.7. Once the
// target is exceeded, the margin alone is sewn. If the step still fits, gap stays as it is and the
// result is false.
bool CSegment::getFillGapYLimited(double& gap, bool suppress, double target, double current) {
    if (suppress) return false;
    double scale = 0.0;
    if (COperandPtr scaler = getScalerY(); !scaler.isNull()) scaler->getValue(scale);
    // The margin points in the direction of the scaled feed. Without a scaler the product is 0 and
    // the margin is positive.
    const double margin = getLocalPosition().y * scale < 0.0 ? -0.2 : 0.2;
    double correction = 0.0;
    if (COperandPtr link = getControlInput(SEW_LMS_CORRECTION); !link.isNull()) link->getValue(correction);
    const double reached = current + correction;
    bool filled = false;
    if (std::fabs(reached) > std::fabs(target)) {
        gap = margin;
        filled = true;
    } else if (const double rest = target - reached; std::fabs(gap) > std::fabs(rest)) {
        gap = rest + margin;
        filled = true;
    }
    if (!filled) {
        // Restarts the count, so the first filling step that follows makes it 0.
        fillGapCount_ = -1;
        return false;
    }
    ++fillGapCount_;
    if (CParameterPtr range = parameterOf(getControlInput(SEW_DYNAMIC_FEED_RANGE)); hasTemp(range)) {
        // The limits are compared by size and the sign is put back afterwards: with a range of 1
        // to 4, a gap of -0.3 becomes -1.
        const double sign = gap < 0.0 ? -1.0 : 1.0;
        const double lowest = std::fabs(limitOf(range->getMinValue()));
        const double highest = std::fabs(limitOf(range->getMaxValue()));
        if (lowest > std::fabs(gap)) gap = sign * lowest;
        if (highest < std::fabs(gap)) gap = sign * highest;
    }
    return true;
}

bool CSegment::scaledExtendY(double& extent, double step) {
    // The extent runs from the first action to the end of the pass, both taken from calculate,
    // which must have run before. An end at 10.2 and a start at 0.2 give 10, and a factor of 1.5
    // makes it 15. The pattern's scaler steps in when the segment has none. The result says
    // whether a factor was applied; extent is set either way.
    extent = static_cast<double>(getLocalPosition().y) - getPosition().y;
    COperandPtr scaler = getScalerY();
    if (scaler.isNull() && getOwner() != nullptr) scaler = getOwner()->getScalerY();
    double factor = 1.0;
    const bool scaled = !scaler.isNull() && scaler->getValue(factor);
    if (scaled) extent *= factor;
    // A step of 0 means no rounding, which also avoids a division by zero in roundTo.
    if (step > 0.0) extent = roundTo(extent, step);
    return scaled;
}

double CSegment::getScaledExtendY() {
    double extent = 0.0;
    scaledExtendY(extent, 0.0);
    return extent;
}

double CSegment::getScaledExtendY(double step) {
    double extent = 0.0;
    scaledExtendY(extent, step);
    return extent;
}

void CSegment::updateTaperingAngle(float angle) {
    CParameterPtr target = parameterOf(getControlInput(SEW_SEGMENT_TAPERING_ANGLE));
    // Without a value on the link tapering isn't in use here, and the geometry needs no update.
    if (!hasTemp(target)) return;
    target->setTempFloat(angle);
    updateGeometry();
}

void CSegment::updateTaperingCenterLine(float position) {
    CParameterPtr target = parameterOf(getControlInput(SEW_SEGMENT_TAPERING_CENTER_LINE_POSITION));
    if (!hasTemp(target)) return;
    target->setTempFloat(position);
    updateGeometry();
}

bool CSegment::isMirroredVertical(bool cumulative) {
    return isMirroredVerticalBy(SEW_SEGMENT_MIRROR_VERTICAL, cumulative);
}

bool CSegment::hasUserSettings() { return hasOwnOrChildUserSettings(); }

void CSegment::invertHorizontal() {
    CParameterPtr offset = getProperty(SEW_SEGMENT_OFFSET_X);
    if (!hasTemp(offset)) return;
    const float negated = -tempOf(offset)->asFloat();
    // Property and link get the same value, so neither side later overwrites the other with the
    // old sign: an offset of 0.3 becomes -0.3 in both.
    offset->setTempFloat(negated);
    if (COperandPtr link = getControlInput(SEW_OFFSET_X); !link.isNull() && !link->getParameter().isNull())
        link->getParameter()->setTempFloat(negated);
}

AElement* CSegment::makeDeepCopy() {
    IElementFactory* factory = getElementFactory();
    TQX_CHECK(factory != nullptr);
    // Created through the factory so that the copy has the type the application registered; a type
    // that is no CSegment is not accepted.
    auto* copy = dynamic_cast<CSegment*>(factory->createSegment());
    TQX_CHECK(copy != nullptr);
    if (getPropertySet() != nullptr && getPropertyCount() > 0) copy->setPropertySet(*getPropertySet());
    copy->setRefExtX(refExtX_);
    copy->setRefExtY(refExtY_);
    copy->setRefOffX(refOffX_);
    if (getRefPropertyCount() != 0) copy->setRefPropertyMap(refPropertyMap_);
    copy->setTitle(getTitle());
    copy->setLocalScaleY(getLocalScaleY());
    for (int32_t i = 0; i < getChildCount(); ++i)
        if (AElement* action = getChild(i); action != nullptr) copy->addChild(action->makeDeepCopy());
    // Copied from the source's masters and not from its children, which may be scaled already and
    // would then become the new unscaled set.
    copy->copyMasterActionsFrom(masterActions_);
    return copy;
}

// Rebuilds the pass so that its actions run in reverse order, with X steps and FFX negated, and
// the last action closes the pass at X 0. With keepSign, axis 1 and X steps 1, 2, -1, -2
// (positions 1, 3, 2, 0), the result is 1, 1, 1, -3 (positions 1, 2, 3, 0). Without keepSign the
// start itself changes sign.
void CSegment::mirrorVertical(bool keepSign, bool, double axis, double) {
    const int32_t n = getChildCount();
    // A single action has no path to reverse, and the pattern is needed for the trace text; in
    // both cases the segment stays as it is.
    if (n <= 1 || getOwner() == nullptr) return;
    std::vector<AElement*> actions;
    for (int32_t i = 0; i < n; ++i) actions.push_back(getChild(i));
    for (AElement* action : actions) TQX_CHECK(action != nullptr);
    const std::string where =
        std::string(" **** Pattern: ") + getOwner()->getTitle() + " Segment: " + std::string(getTitle());
    float sum = 0.0F;
    for (AElement* action : actions) {
        sum += static_cast<float>(action->getX());
        // Positions beyond the range and a pass that doesn't close are traced, and the mirroring
        // carries on.
        if (sum < -4.501F || sum > 4.501F)
            trace(TCSI::TL_WARNING, "USP::CSegment::mirrorVertical()  ==> absX ist ausserhalb des Bereichs  absX = " +
                                        std::to_string(sum) + where);
    }
    if (std::fabs(-sum) > 0.001F)
        trace(TCSI::TL_WARNING, "USP::CSegment::mirrorVertical()  ==> der StopSkip stimmt um " + std::to_string(-sum) +
                                    " nicht!" + where);
    // These values are saved up front because place overwrites the actions in turn, and the
    // closing action still needs the old numbers.
    AElement* last = actions[n - 1];
    const auto lastX = static_cast<float>(last->getX());
    const auto lastY = static_cast<float>(last->getY());
    const auto lastF = static_cast<float>(last->getFFX());
    const auto y1 = static_cast<float>(actions[1]->getY());
    const auto f1 = static_cast<float>(actions[1]->getFFX());
    const auto startX = static_cast<float>(axis);

    std::vector<AElement*> order;
    float running = 0.0F;
    auto place = [&](AElement* action, float x, float y, float ffx) {
        // Keeps the running X sum and the new order in step with the changed action, so each
        // action must go through here exactly once; the size check below relies on it.
        action->setX(x);
        action->setY(y);
        action->setFFX(ffx);
        running += x;
        order.push_back(action);
    };
    auto negate = [&](AElement* action) {
        place(action, -static_cast<float>(action->getX()), static_cast<float>(action->getY()),
              -static_cast<float>(action->getFFX()));
    };
    place(actions[0], keepSign ? startX : -startX, 0.0F, 0.0F);
    if (n == 2) {
        place(actions[1], -running, y1, -f1);
    } else {
        if (keepSign) {
            // The first step of the reversed path is the old closing movement walked backwards:
            // the last step plus the start, with the sign turned. Subtracting sum makes up for a
            // pass that didn't end exactly at 0. In the example, -(-2 + 1 - 0) gives 1.
            place(actions[1], -(lastX + startX - sum), lastY, -lastF);
            replaceProperties(actions[1], last->getPropertySet());
            for (int32_t k = n - 2; k >= 2; --k) negate(actions[k]);
        } else {
            for (int32_t k = n - 2; k >= 1; --k) negate(actions[k]);
        }
        place(last, -running, keepSign ? y1 : lastY, keepSign ? -f1 : -lastF);
        replaceProperties(last, actions[1]->getPropertySet());
    }
    TQX_CHECK(static_cast<int32_t>(order.size()) == n);
    // Moves the parameter sets forward by one place, so that an action takes those of its
    // successor in the new order. The loop has to run upwards, since it reads order[k + 1] before
    // the next round replaces that set; the last action keeps its own.
    for (int32_t k = 1; k <= n - 2; ++k) {
        PARI::IParameterSet* next = order[k + 1]->getPropertySet();
        order[k]->deletePropertySet();
        if (next != nullptr) order[k]->setPropertySet(*next);
    }
    CElementVector reordered;
    for (AElement* action : order) reordered.add(action);
    children() = reordered;
    // The cached extrema belong to the walk before.
    cacheExtrema(*this, true, CExtrema{});
    // The default values count as invalid in findExtrema, so the next query walks the actions
    // again.
    cacheExtrema(*this, false, CExtrema{});
}

bool CSegment::checkStructure() {
    // A pass needs at least two actions, one to start and one to lead back; mirroring and the step
    // calculation build on that.
    if (getChildCount() > 1) return true;
    if (IErrorManager* errors = getErrorManager(); errors != nullptr) errors->handleError(9, "Segment");
    return false;
}

bool CSegment::checkProcessed() {
    // Values may be copied to the links just after processing, because the links are created
    // during the set-up.
    if (!isProcessed()) {
        if (IErrorManager* errors = getErrorManager(); errors != nullptr) errors->handleError(34, "Segment");
        return false;
    }
    return syncScaleToControlInputs() && syncOffsetFromSegment();
}

bool CSegment::syncOffsetFromSegment() {
    if (isCombinationMode() || hasReferences()) return true;
    CParameterPtr offset = getProperty(SEW_SEGMENT_OFFSET_X);
    CParameterPtr link = parameterOf(getControlInput(SEW_OFFSET_X));
    // Runs from the property to the link; onOffsetChanged handles the opposite direction.
    if (hasTemp(offset) && !link.isNull()) link->setTempFloat(tempOf(offset)->asFloat());
    return true;
}

bool CSegment::syncScaleToControlInputs() {
    if (isCombinationMode() || hasRefProperty(SEW_SEGMENT_SCALE_Y)) return true;
    // A factor of 0 gives no finite link value: that direction is skipped.
    CParameterPtr scaleY = parameterOf(getStateOutput(SEW_SEGMENT_SCALE_Y));
    CParameterPtr linkY = parameterOf(getControlInput(SEW_SCALE_Y));
    if (hasTemp(scaleY) && !linkY.isNull() && scaleY_ != 0.0)
        linkY->setTempFloat(static_cast<float>(tempOf(scaleY)->asDouble() / scaleY_));
    if (hasReferences()) return true;
    CParameterPtr scaleX = parameterOf(getStateOutput(SEW_SEGMENT_SCALE_X));
    CParameterPtr linkX = parameterOf(getControlInput(SEW_SCALE_X));
    if (!hasTemp(scaleX) || linkX.isNull() || scaleX_ == 0.0) return true;
    const double value = tempOf(scaleX)->asDouble() / scaleX_;
    // A link that already shows the value, and not from a TEMP layer of its own, is left alone.
    // This avoids laying a needless TEMP value over it.
    const bool same =
        !linkX->isLayerSet(CParameter::TEMP) && hasTemp(linkX) && std::fabs(tempOf(linkX)->asDouble() - value) < 0.001;
    if (!same) linkX->setTempFloat(static_cast<float>(value));
    return true;
}

void CSegment::getXAdjustedAccordingPatternSpaceSymmetry(double&) {
    CParameterPtr resolution = parameterOf(findControlInput(SEW_X_AXIS_RESOLUTION));
    if (hasTemp(resolution))
        trace(TCSI::TL_WARNING,
              "CSegment::getXAdjustedAccordingPatternSpaceSymmetry()  does not work: x stays as it is");
}

void CSegment::acquireRefProperties(PARI::CParamIdKeySet& keys) {
    // Emptied first, so the set holds the references of this segment and nothing from an earlier
    // call.
    keys.clear();
    if (refPropertyMap_ != nullptr) refPropertyMap_->acquirePropertyKeys(keys);
}
bool CSegment::setupAll() {
    if (!checkStructure() || !calculate()) return false;
    createDefaultProperties();
    // The order matters. Scaling creates the accumulated length that the counters observe and the
    // Y scaler that the extent operands need, and length measuring creates the range link that the
    // dynamic feed reads. The chain stops at the first failure and leaves the links made so far in
    // place until teardownAll.
    const bool done = setupScaling() && setupElongation() && setupLengthMeasuring() && setupCounters() &&
                      setupDynamicFeed() && setupTapering() && setupRepeat() && setupPlaceholder() &&
                      setupFadeAndBreak() && setupSpeedLimit() && setupBalance() && setupThreadTension() &&
                      processExtentOperands() && setupSelectiveBalance() && setupTemporaryReverse() &&
                      setupPresserFootPressure() && setupUpperBalance();
    return done && setupScopeSets();
}

bool CSegment::teardownAll() {
    // The calls stand in an array and not in a chain of &&, so that a failing step doesn't keep
    // the later ones from releasing their links.
    const bool results[] = {teardownElongation(),          teardownScaling(),          teardownRepeat(),
                            teardownPlaceholder(),         teardownCounters(),         teardownLengthMeasuring(),
                            teardownFadeAndBreak(),        teardownSpeedLimit(),       teardownBalance(),
                            teardownThreadTension(),       teardownExtentOperands(),   teardownSelectiveBalance(),
                            teardownRefProperties(),       teardownTemporaryReverse(), teardownTapering(),
                            teardownPresserFootPressure(), teardownUpperBalance(),     teardownScopeSets()};
    return std::count(std::begin(results), std::end(results), false) == 0;
}

void CSegment::notifyControlLinkChanged(int32_t parameterId) {
    // Receives changes of the links this segment observes. The handlers assume that the link
    // already carries the new value and read it from there.
    switch (parameterId) {
        case SEW_SEGMENT_CHANGE:
            // Tapering reacts to the change before the recording logic, which may reset counters
            // or report the recording as finished.
            onSegmentChange();
            updateWithLengthControlMode();
            break;
        case SEW_SEGMENT_REPEAT_COUNT:
            onRepeatCountChanged();
            break;
        case SEW_LENGTH_CONTROL_MODE:
            onLengthControlModeChanged();
            break;
        case SEW_LMS_CURRENT_LENGTH:
            onLmsCurrentLengthChanged();
            break;
        case SEW_OFFSET_X:
            onOffsetChanged();
            break;
        case SEW_SCALE_X:
            onScaleXChanged();
            // The tapering length depends on the current width, so it has to be worked out after
            // the new scale is in place.
            updatePatternTaperingGeometry();
            break;
        case SEW_SCALE_Y:
            onScaleYChanged();
            updatePatternTaperingGeometry();
            updateScale();
            break;
        case SEW_RANGE_SEWABLE:
            // A new sewable range moves the limits of the X scale, and these in turn may change
            // the width that the tapering uses.
            configureScaleX();
            updatePatternTaperingGeometry();
            break;
        case SEW_SEGMENT_ACCUMULATED_LENGTH:
            onAccumulatedLengthChanged();
            break;
        default:
            break;
    }
}

void CSegment::linkInput(int32_t parameterId, const CParameterPtr& parameter, bool observed) {
    // Missing properties are passed in freely by the set-up steps; they simply get no link. If the
    // id is linked already, addControlInput keeps the old link.
    if (parameter.isNull()) return;
    COperandPtr link(new CControlLink(parameter));
    // Registering the segment is what makes later changes arrive in notifyControlLinkChanged;
    // links created without it are just read.
    if (observed) link->addControlLinkObserver(this);
    addControlInput(parameterId, link);
}

void CSegment::linkOutput(int32_t parameterId, const CParameterPtr& parameter) {
    if (!parameter.isNull()) addStateOutput(parameterId, COperandPtr(new CControlLink(parameter)));
}

void CSegment::createDefaultProperties() {
    for (int32_t id : {SEW_DISTORTION_X, SEW_DISTORTION_Y}) linkInput(id, getProperty(id), false);
    if (isCombinationMode()) return;
    if (!hasReferences()) {
        // Segments with references take offset and X scale from another element, so no defaults of
        // their own are created for these.
        addMissingProperty(SEW_SEGMENT_OFFSET_X, 0.0F, -1.0F, 1.0F);
        addMissingProperty(SEW_SEGMENT_SCALE_X, 1.0F, 0.0F, 100.0F);
    }
    // With a dynamic feed range the Y scale is derived from that range in setupDynamicFeed and
    // needs no parameter.
    if (!hasDynamicFeedRange()) addMissingProperty(SEW_SEGMENT_SCALE_Y, 1.0F, 0.0F, 100.0F);
}

void CSegment::createGeometryControlInputs() {
    linkInput(SEW_SEGMENT_ACCUMULATED_LENGTH, makeFloat(SEW_SEGMENT_ACCUMULATED_LENGTH, 0.0F, -10000.0F, 10000.0F),
              false);
    if (isCombinationMode()) return;
    if (!hasReferences()) {
        // The links use a range of 0 to 1, a share of the available width or feed, while the
        // segment's scale properties reach up to 100. The configure steps work out the factor
        // between the two.
        linkInput(SEW_OFFSET_X, makeFloat(SEW_OFFSET_X, 0.0F, -1.0F, 1.0F), true);
        linkInput(SEW_SCALE_X, makeFloat(SEW_SCALE_X, 1.0F, 0.0F, 1.0F), true);
    }
    // With a dynamic feed range the link is pinned by equal limits and not observed, so it can't
    // act on the scale.
    if (hasDynamicFeedRange())
        linkInput(SEW_SCALE_Y, makeFloat(SEW_SCALE_Y, 0.5F, 0.5F, 0.5F), false);
    else
        linkInput(SEW_SCALE_Y, makeFloat(SEW_SCALE_Y, 1.0F, 0.0F, 1.0F), true);
}

void CSegment::createGeometryStateOutputs() {
    if (isCombinationMode()) return;
    if (!hasReferences()) {
        linkOutput(SEW_SEGMENT_OFFSET_X, getProperty(SEW_SEGMENT_OFFSET_X));
        // The X output is a clone because configureScaleX writes narrowed limits into it and reads
        // the wanted limits from the property. Sharing one parameter would narrow them further on
        // each run.
        if (CParameterPtr scale = getProperty(SEW_SEGMENT_SCALE_X); !scale.isNull())
            linkOutput(SEW_SEGMENT_SCALE_X, CParameterPtr(scale->clone()));
    }
    if (!hasDynamicFeedRange()) linkOutput(SEW_SEGMENT_SCALE_Y, getProperty(SEW_SEGMENT_SCALE_Y));
    linkOutput(SEW_SCALE_X_RESTRICTION, getProperty(SEW_SCALE_X_RESTRICTION));
    linkOutput(SEW_SCALE_Y_RESTRICTION, getProperty(SEW_SCALE_Y_RESTRICTION));
}

bool CSegment::configureScalingLimits() {
    if (isCombinationMode()) return true;
    auto narrow = [this](bool x, const CParameterPtr& parameter) {
        return restrictScaleRange(x, parameter, "ScaleMinTarget > ScaleMaxTarget");
    };
    if (!hasReferences()) {
        CParameterPtr parameter = parameterOf(getStateOutput(SEW_SEGMENT_SCALE_X));
        // Falls back to the property when no output has been created for the scale.
        if (parameter.isNull()) parameter = getProperty(SEW_SEGMENT_SCALE_X);
        if (!narrow(true, parameter)) return false;
    }
    if (COperandPtr y = getStateOutput(SEW_SEGMENT_SCALE_Y); !y.isNull() && !hasRefProperty(SEW_SEGMENT_SCALE_Y))
        if (!narrow(false, y->getParameter())) return false;
    return true;
}

// Works out which X scales fit the machine. With a machine width of 9, a sewable width of 6 and a
// pattern 3 wide, with scale limits 0 and 100, scaleX_ becomes 3 and the link may go up to 6 / 9,
// rounded to 0.667. That is a segment scale of about 2, which fills the 6. It runs during the
// set-up and again whenever the sewable range changes.
bool CSegment::configureScaleX() {
    if (isCombinationMode() || hasReferences()) return true;
    double machineLeft = -10000.0;
    double machineRight = 10000.0;
    double sewableLeft = -10000.0;
    double sewableRight = 10000.0;
    // Without both ranges, or with one that is turned round, no scale can be derived and the
    // set-up fails.
    if (!getMachineRangeX(machineLeft, machineRight) || !getSewableRange(sewableLeft, sewableRight)) return false;
    double machineWidth = roundTo(machineRight - machineLeft, 0.001);
    double sewableWidth = roundTo(sewableRight - sewableLeft, 0.001);
    if (machineWidth < 0.0 || sewableWidth < 0.0) return false;
    AElement* pattern = getOwner();
    const CUspRect patternRect = pattern != nullptr ? pattern->getBoundingRect() : getBoundingRect();
    const double patternWidth = roundTo(patternRect.getWidth(), 0.001);
    double scaleMin = 0.0;
    double scaleMax = 1000.0;
    double minWidth = 0.0;
    if (CParameterPtr own = getProperty(SEW_SEGMENT_SCALE_X); hasTemp(own)) {
        if (const CVariant* min = own->getMinValue(); min != nullptr) {
            scaleMin = roundTo(min->asDouble(), 0.001);
            // The property's limits are turned into widths, so that they can be compared with the
            // sewable width.
            minWidth = patternWidth * scaleMin;
        }
        if (const CVariant* max = own->getMaxValue(); max != nullptr) {
            scaleMax = roundTo(max->asDouble(), 0.001);
            sewableWidth = std::min(sewableWidth, patternWidth * scaleMax);
        }
    }
    double upper = 0.0;
    double lower = 0.0;
    // Without a usable width both limits stay 0 instead of dividing by a machine width of 0.
    if (std::fabs(sewableWidth) > 0.001 && machineWidth > 0.0) {
        upper = std::max(sewableWidth, minWidth) / machineWidth;
        lower = minWidth / machineWidth;
    }
    upper = roundTo(upper, 0.001);
    lower = roundTo(lower, 0.001);
    lower = std::max(std::max(lower, 0.0), scaleMin);
    upper = std::min(std::min(upper, 1.0), scaleMax);
    double restrictionMin = 0.0;
    double restrictionMax = machineWidth;
    // A restriction is given as a width and becomes a share of the machine width; it can narrow
    // the range but not widen it.
    if (calcLimits(restrictionMin, restrictionMax, parameterOf(getStateOutput(SEW_SCALE_X_RESTRICTION))) &&
        machineWidth > 0.0) {
        lower = std::max(lower, restrictionMin / machineWidth);
        upper = std::min(upper, restrictionMax / machineWidth);
    }
    // When the limits contradict each other the upper one wins, because it protects the available
    // width, and the range shrinks to that single value.
    if (upper < lower) lower = upper;
    // An extreme stored on the pattern takes precedence over the measured rectangle when the
    // factor is formed.
    double referenceWidth = patternRect.getWidth();
    if (CParameterPtr extrema = pattern != nullptr ? pattern->getProperty(SEW_PATTERN_EXTREMA_X) : CParameterPtr();
        hasTemp(extrema))
        referenceWidth = tempOf(extrema)->asDouble();
    scaleX_ = referenceWidth > 0.0 ? machineWidth / referenceWidth : 1.0;
    CParameterPtr output = parameterOf(getStateOutput(SEW_SEGMENT_SCALE_X));
    // A referenced scale belongs to another segment, which sets its own limits; here the factor
    // alone is needed.
    if (hasRefProperty(SEW_SEGMENT_SCALE_X) || !hasTemp(output)) return true;
    // Link limits become scale limits by multiplying with scaleX_.
    output->setMinOverride(new CVariant(static_cast<float>(lower * scaleX_)));
    output->setMaxOverride(new CVariant(static_cast<float>(upper * scaleX_)));
    CParameterPtr input = parameterOf(getControlInput(SEW_SCALE_X));
    TQX_CHECK(!input.isNull());
    setInputRange(input, lower, upper, getProcessorCallback());
    return true;
}

// The Y counterpart of configureScaleX: scaleY_ is the allowed feed divided by the largest Y step.
// An allowed feed of 5 and a largest step of 2.5 give 2, so a link value of 1 stands for a scale
// of 2. Limits are written to the property, the link and, as they share the parameter, the output.
bool CSegment::configureScaleY() {
    if (isCombinationMode()) return true;
    CParameterPtr output = parameterOf(getStateOutput(SEW_SEGMENT_SCALE_Y));
    if (output.isNull() || hasDynamicFeedRange()) return true;
    double measure = 0.0;
    getScaleMeasureY(measure);
    double max = output->getMaxValue() != nullptr ? output->getMaxValue()->asDouble() : 1.0;
    double min = output->getMinValue() != nullptr ? output->getMinValue()->asDouble() : 0.0;
    // The same starting values as in CExtrema, so that an empty scale group yields an extent of
    // 0.1 and not 0.
    double values[4] = {-100.0, 100.0, -0.1, 0.1};
    findCoordinateExtremaY(values[0], values[1], values[2], values[3], -1,
                           getOwner() != nullptr ? getOwner()->getChildNumber(this) : -1);
    double extent = std::fabs(values[2]) > std::fabs(values[3]) ? std::fabs(values[2]) : std::fabs(values[3]);
    AElement* pattern = getOwner();
    if (CParameterPtr extrema = pattern != nullptr ? pattern->getProperty(SEW_PATTERN_EXTREMA_Y) : CParameterPtr();
        hasTemp(extrema)) {
        // An extreme given by the pattern replaces both the extent and the property's upper limit,
        // and the lower limit becomes 0.
        max = extent = tempOf(extrema)->asDouble();
        min = 0.0;
    }
    // A segment without feed has no extent to scale to: its factor stays 1.0.
    const double factor = measure / extent;
    scaleY_ = extent > 0.0 && std::isfinite(factor) && factor > 0.0 ? factor : 1.0;
    double lower = roundTo(min / scaleY_, 0.001);
    double upper = roundTo(std::min(max / scaleY_, 1.0), 0.001);
    double restrictionMin = 0.0;
    double restrictionMax = measure;
    if (calcLimits(restrictionMin, restrictionMax, getProperty(SEW_SCALE_Y_RESTRICTION)) && measure > 0.0) {
        lower = std::max(lower, restrictionMin / measure);
        upper = std::min(upper, restrictionMax / measure);
    }
    // As in X, the upper limit prevails when the two contradict each other.
    if (upper < lower) lower = upper;
    CParameterPtr property = getProperty(SEW_SEGMENT_SCALE_Y);
    TQX_CHECK(!property.isNull());
    property->setMinOverride(new CVariant(static_cast<float>(lower * scaleY_)));
    property->setMaxOverride(new CVariant(static_cast<float>(upper * scaleY_)));
    CParameterPtr input = parameterOf(getControlInput(SEW_SCALE_Y));
    TQX_CHECK(!input.isNull());
    setInputRange(input, lower, upper + 0.001, getProcessorCallback());
    return true;
}

void CSegment::copyScaleToControlInputs() {
    // Needs scaleX_ and scaleY_ and therefore has to run after both configure steps.
    if (isCombinationMode()) return;
    if (!hasReferences())
        copyLayers(getProperty(SEW_SEGMENT_SCALE_X), parameterOf(getControlInput(SEW_SCALE_X)), scaleX_,
                   {CParameter::TEMP, CParameter::USER, CParameter::DEFAULT});
    if (!hasDynamicFeedRange() && !hasRefProperty(SEW_SEGMENT_SCALE_Y))
        copyLayers(getProperty(SEW_SEGMENT_SCALE_Y), parameterOf(getControlInput(SEW_SCALE_Y)), scaleY_,
                   {CParameter::DEFAULT, CParameter::USER, CParameter::TEMP});
}

void CSegment::copyOffsetToControlInput() {
    if (isCombinationMode() || hasReferences()) return;
    CParameterPtr source = getProperty(SEW_SEGMENT_OFFSET_X);
    CParameterPtr target = parameterOf(getControlInput(SEW_OFFSET_X));
    TQX_CHECK(!source.isNull() && !target.isNull());
    // Layers are copied one by one and just where they are set, without looking through to others.
    // A default thus stays a default on the link and doesn't turn into a user or temporary value.
    if (source->isLayerSet(CParameter::TEMP)) target->setTempValue(copyOf(source->getValue(CParameter::TEMP, false)));
    if (source->isLayerSet(CParameter::USER)) target->setUserValue(copyOf(source->getValue(CParameter::USER, false)));
    if (source->isLayerSet(CParameter::DEFAULT))
        target->setDefaultValue(copyOf(source->getValue(CParameter::DEFAULT, false)));
}

void CSegment::createScalerY() {
    COperandPtr output = getStateOutput(SEW_SEGMENT_SCALE_Y);
    // Starts from the segment's Y scale, or from 1.0 without an output, and multiplies by -1 or 1
    // for each reverse switch that exists and is allowed. With scale 2 and both switches on the
    // result is 2 again, because the two signs cancel.
    COperandPtr scaler =
        output.isNull() ? COperandPtr(new CConstantOperation(1.0)) : COperandPtr(new CLinkingOperation(output));
    for (const auto& [reverse, forbidden] : {std::pair{SEW_TEMPORARY_REVERSE_Y, SEW_TEMPORARY_REVERSE_Y_NOT_ALLOWED},
                                             std::pair{SEW_PERMANENT_REVERSE_Y, SEW_PERMANENT_REVERSE_Y_NOT_ALLOWED}})
        if (COperandPtr link = findControlInput(reverse); !link.isNull() && isReverseAllowed(forbidden))
            scaler = COperandPtr(new CProductOperation(scaler, mirrorFactor(link)));
    setScalerY(scaler);
}

void CSegment::createTranslatorX() {
    setTranslatorX(COperandPtr(new CLinkingOperation(getStateOutput(SEW_SEGMENT_OFFSET_X))));
}

bool CSegment::setupScaling() {
    if (!hasReferences()) {
        // The mirror links are created before any scaler, since createScalerX looks them up as
        // control inputs of the segment.
        linkInput(SEW_SEGMENT_MIRROR_HORIZONTAL, getProperty(SEW_SEGMENT_MIRROR_HORIZONTAL), false);
        linkInput(SEW_SEGMENT_MIRROR_VERTICAL, getProperty(SEW_SEGMENT_MIRROR_VERTICAL), false);
    }
    createGeometryStateOutputs();
    createGeometryControlInputs();
    if (isCombinationMode()) return true;
    // With local scaling suppressed the scalers are fixed and the limits aren't configured. The
    // links created above remain, so lookups by other steps still succeed.
    if (hasProperty(SEW_SEGMENT_SUPPRESS_LOCAL_SCALE_Y)) {
        setScalerX(COperandPtr(new CConstantOperation(1.0)));
        setScalerY(COperandPtr(new CConstantOperation(1.0)));
        setTranslatorX(COperandPtr(new CConstantOperation(0.0)));
        return true;
    }
    // The property's range is narrowed before the configure steps read it.
    if (!configureScalingLimits()) return false;
    if (COperandPtr sewable = findStateOutput(SEW_RANGE_SEWABLE); !sewable.isNull())
        sewable->addControlLinkObserver(this);
    if (!configureScaleX() || !configureScaleY()) return false;
    // Copied after the limits and factors are known; earlier, the links would receive values for
    // the wrong factor.
    copyScaleToControlInputs();
    if (!hasReferences()) {
        copyOffsetToControlInput();
        createTranslatorX();
    } else if (!hasHorizontalReferences()) {
        return false;
    }
    // For a dynamic feed, setupDynamicFeed sets the Y scaler instead.
    if (!hasDynamicFeedRange()) createScalerY();
    return true;
}

bool CSegment::teardownScaling() {
    for (int32_t id : {SEW_SEGMENT_ACCUMULATED_LENGTH, SEW_SCALE_X, SEW_SCALE_Y, SEW_OFFSET_X,
                       SEW_SEGMENT_MIRROR_HORIZONTAL, SEW_SEGMENT_MIRROR_VERTICAL})
        removeControlInput(id);
    for (int32_t id : {SEW_SEGMENT_SCALE_X, SEW_SCALE_X_RESTRICTION, SEW_SEGMENT_SCALE_Y, SEW_SCALE_Y_RESTRICTION,
                       SEW_SEGMENT_OFFSET_X})
        removeStateOutput(id);
    releaseScaling();
    return true;
}

bool CSegment::setupLengthMeasuring() {
    COperandPtr mode = findControlInput(SEW_LENGTH_CONTROL_MODE);
    if (CParameterPtr current = getProperty(SEW_LMS_CURRENT_LENGTH); !current.isNull()) {
        linkInput(SEW_LMS_CORRECTION, makeFloat(SEW_LMS_CORRECTION, 0.0F, -1000.0F, 1000.0F), false);
        linkInput(SEW_LMS_CURRENT_LENGTH, current, true);
    }
    if (CParameterPtr range = getProperty(SEW_DYNAMIC_FEED_RANGE); !range.isNull()) {
        linkInput(SEW_DYNAMIC_FEED_RANGE, range, false);
        // Called once directly, because the current mode was set before this segment began to
        // observe it.
        onLengthControlModeChanged();
        if (!mode.isNull()) mode->addControlLinkObserver(this);
    }
    if (!hasProperty(SEW_LMS_CURRENT_LENGTH)) return true;
    // The later source wins: 5.0 is the fallback, the pattern's cutting length replaces it where
    // no change signal is used, and a referenced Y extent overrides both.
    float length = 5.0F;
    COperandPtr cutting = findControlInput(SEW_PATTERN_CUTTING_SPACE_LENGTH);
    if (!hasProperty(SEW_SEGMENT_CHANGE) && !cutting.isNull()) {
        cutting->addControlLinkObserver(this);
        if (CParameterPtr value = cutting->getParameter(); hasTemp(value)) length = tempOf(value)->asFloat();
    }
    if (!refExtY_.isNull()) {
        double target = 0.0;
        refExtY_->getValue(target);
        length = static_cast<float>(target);
    }
    linkOutput(SEW_LMS_LENGTH_TEMP, makeFloat(SEW_LMS_LENGTH_TEMP, length, -99999.9F, 99999.0F));
    return true;
}

bool CSegment::teardownLengthMeasuring() {
    for (int32_t id : {SEW_LMS_CURRENT_LENGTH, SEW_LMS_CORRECTION, SEW_DYNAMIC_FEED_RANGE}) removeControlInput(id);
    removeStateOutput(SEW_LMS_LENGTH_TEMP);
    // The mode link wasn't created by this segment and can live on, so the segment has to take
    // itself off its observers.
    if (COperandPtr mode = findControlInput(SEW_LENGTH_CONTROL_MODE); !mode.isNull())
        mode->removeControlLinkObserver(this);
    // Created in setupRepeat but released here together with the measuring links.
    lengthStepOperand_ = nullptr;
    return true;
}

bool CSegment::setupCounters() {
    COperandPtr mode = findControlInput(SEW_LENGTH_CONTROL_MODE);
    // Stitches and millimetres exclude each other: a segment with a stitch amount never gets
    // millimetre links. In both cases the wanted amount is an input, and the progress is a new
    // output that starts at 0.
    if (CParameterPtr stitches = getProperty(SEW_STITCH_COUNTER_AMOUNT); !stitches.isNull()) {
        linkInput(SEW_STITCH_COUNTER_AMOUNT, stitches, false);
        if (!mode.isNull()) mode->addControlLinkObserver(this);
        linkOutput(SEW_STITCH_COUNTER_AMOUNT_TEMP, makeLong(SEW_STITCH_COUNTER_AMOUNT_TEMP, 0, 0, 9999));
    } else if (CParameterPtr millimetres = getProperty(SEW_MM_COUNTER_AMOUNT); !millimetres.isNull()) {
        linkInput(SEW_MM_COUNTER_AMOUNT, millimetres, false);
        if (!mode.isNull()) mode->addControlLinkObserver(this);
        linkOutput(SEW_MM_COUNTER_AMOUNT_TEMP, makeFloat(SEW_MM_COUNTER_AMOUNT_TEMP, 0.0F, -10000.0F, 10000.0F));
        // The link was created without an observer during scaling. Observing it here lets
        // onAccumulatedLengthChanged carry the progress into the counted output.
        if (COperandPtr accumulated = findControlInput(SEW_SEGMENT_ACCUMULATED_LENGTH); !accumulated.isNull())
            accumulated->addControlLinkObserver(this);
    }
    return true;
}

bool CSegment::teardownCounters() {
    // The millimetre pair goes as well, so that a new set-up starts from fresh links.
    removeControlInput(SEW_STITCH_COUNTER_AMOUNT);
    removeStateOutput(SEW_STITCH_COUNTER_AMOUNT_TEMP);
    removeControlInput(SEW_MM_COUNTER_AMOUNT);
    removeStateOutput(SEW_MM_COUNTER_AMOUNT_TEMP);
    return true;
}

bool CSegment::setupDynamicFeed() {
    // A feed range without an active length measuring or millimetre counter is reported, but the
    // set-up goes on.
    if (findProperty(SEW_LMS_IS_ACTIVE).isNull() && findProperty(SEW_MM_COUNTER_IS_ACTIVE).isNull() &&
        hasProperty(SEW_DYNAMIC_FEED_RANGE))
        reportWarning(8, SEW_DYNAMIC_FEED_RANGE);
    COperandPtr range = getControlInput(SEW_DYNAMIC_FEED_RANGE);
    if (range.isNull()) return true;
    const double length = getLocalPosition().y;
    // The net feed divides the limits below, so a pass that doesn't advance can't have a dynamic
    // feed.
    if (std::fabs(length) < 0.00001) {
        if (IErrorManager* errors = getErrorManager(); errors != nullptr)
            errors->handleError(52, SEW_DYNAMIC_FEED_RANGE);
        return false;
    }
    CParameterPtr parameter = range->getParameter();
    // Turns a feed range into scale factors: limits 1 and 4 with a net feed of 2 give 0.5 and 2.
    const double lower = limitOf(parameter->getMinValue()) / std::fabs(length);
    const double upper = limitOf(parameter->getMaxValue()) / std::fabs(length);
    // Multiplying the two comparisons works as a logical and: the upper factor applies outside a
    // snapshot in mode 1, the lower one otherwise. As operands they follow later changes of mode.
    COperandPtr snapshot(new CEqualOperation(findStateOutput(SEW_SNAPSHOT_MODE), constant(0.0)));
    COperandPtr mode(new CEqualOperation(findControlInput(SEW_LENGTH_CONTROL_MODE), constant(1.0)));
    setScalerY(COperandPtr(new CConditionalOperation(COperandPtr(new CProductOperation(snapshot, mode)),
                                                     constant(upper), constant(lower))));
    return true;
}

bool CSegment::setupTapering() {
    AElement* pattern = getOwner();
    // Tapering links are created just for patterns that carry the tapering property; elsewhere
    // updateGeometry finds no angle and leaves the length alone.
    if (pattern == nullptr || pattern->getProperty(SEW_TAPERING_IS_ACTIVE).isNull()) return true;
    linkInput(SEW_SEGMENT_LENGTH, getProperty(SEW_SEGMENT_LENGTH), false);
    CParameterPtr angle = getProperty(SEW_SEGMENT_TAPERING_ANGLE);
    // The default angles differ by position: the segment with number 2 gets -45, the others 45.
    // The parameter lives on the link and isn't added to the segment's properties.
    if (angle.isNull())
        angle =
            makeFloat(SEW_SEGMENT_TAPERING_ANGLE, pattern->getChildNumber(this) == 2 ? -45.0F : 45.0F, -90.0F, 90.0F);
    linkInput(SEW_SEGMENT_TAPERING_ANGLE, angle, false);
    CParameterPtr centre = getProperty(SEW_SEGMENT_TAPERING_CENTER_LINE_POSITION);
    if (centre.isNull()) centre = makeFloat(SEW_SEGMENT_TAPERING_CENTER_LINE_POSITION, 0.0F, -1.0F, 1.0F);
    linkInput(SEW_SEGMENT_TAPERING_CENTER_LINE_POSITION, centre, false);
    return true;
}

bool CSegment::teardownTapering() {
    for (int32_t id : {SEW_SEGMENT_LENGTH, SEW_SEGMENT_TAPERING_ANGLE, SEW_SEGMENT_TAPERING_CENTER_LINE_POSITION})
        removeControlInput(id);
    return true;
}

bool CSegment::setupRepeat() {
    CParameterPtr change = getProperty(SEW_SEGMENT_CHANGE);
    CParameterPtr count = getProperty(SEW_SEGMENT_REPEAT_COUNT);
    bool remainder = false;
    if (!change.isNull()) linkInput(SEW_SEGMENT_CHANGE, change, true);
    // Three cases lead to a repetition: change signal with count, change signal alone, and count
    // alone. Just the ones with a count get a remainder output, whose presence getRepeatCount
    // later tests. A count alone is ignored under manual length control.
    if (!change.isNull() && !count.isNull()) {
        linkInput(SEW_SEGMENT_REPEAT_COUNT, count, true);
        remainder = true;
    } else if (!change.isNull()) {
        if (hasProperty(SEW_LMS_CURRENT_LENGTH))
            lengthStepOperand_ = new CConditionalOperation(
                findStateOutput(SEW_SNAPSHOT_MODE), constant(0.0),
                COperandPtr(new CEqualOperation(findControlInput(SEW_LENGTH_CONTROL_MODE), constant(5.0))));
    } else if (!count.isNull() && !isManualLengthControl()) {
        linkInput(SEW_SEGMENT_REPEAT_COUNT, count, true);
        remainder = true;
    }
    if (remainder) {
        int32_t start = hasTemp(count) ? tempOf(count)->asLong() : 0;
        // The first pass is already taken off: a count of 3 starts with a remainder of 2. A count
        // of 0 stays 0 and stands for unbounded repetition.
        if (start > 0) --start;
        // A count without a maximum allows any remainder.
        const CVariant* max = count->getMaxValue();
        CParameterPtr left(new CParameter(static_cast<uint16_t>(SEW_SEGMENT_REPEAT_REMAINDER), new CVariant(start),
                                          new CVariant(0), max != nullptr ? new CVariant(max->asLong()) : nullptr));
        linkOutput(SEW_SEGMENT_REPEAT_REMAINDER, left);
        // The count the next change is measured from.
        repeatRemainderParameter_ = count->clone();
    }
    // Comes last, when the change, count and remainder links are in place.
    createRepeatCondition();
    setRepeatCondition(getBuiltRepeatCondition());
    return true;
}

bool CSegment::teardownRepeat() {
    removeControlInput(SEW_SEGMENT_CHANGE);
    removeControlInput(SEW_SEGMENT_REPEAT_COUNT);
    removeStateOutput(SEW_SEGMENT_REPEAT_REMAINDER);
    // Both holders let go of the condition, so that it doesn't keep using links that have just
    // been removed.
    setBuiltRepeatCondition(nullptr);
    setRepeatCondition(nullptr);
    return true;
}

bool CSegment::setupSelectiveBalance() {
    for (int32_t id : {SEW_SEGMENT_HAS_SELECTIVE_BALANCE_Y, SEW_SEGMENT_HAS_SELECTIVE_BALANCE_X})
        linkOutput(id, getProperty(id));
    return true;
}

bool CSegment::teardownSelectiveBalance() {
    removeStateOutput(SEW_SEGMENT_HAS_SELECTIVE_BALANCE_Y);
    removeStateOutput(SEW_SEGMENT_HAS_SELECTIVE_BALANCE_X);
    return true;
}

bool CSegment::processExtentOperands() {
    if (isCombinationMode()) return true;
    const CUspRect rect = getBoundingRect();
    // The X scaler is usually built later, in createScalerX, which then replaces this operand; a
    // referring segment uses the width of the referenced extent and keeps it.
    widthOperand_ =
        hasReferences() ? refExtX_ : COperandPtr(new CProductOperation(constant(rect.getWidth()), getScalerX()));
    COperandPtr measured = getControlInput(SEW_LMS_CURRENT_LENGTH);
    // A measured length takes the place of the computed height. Otherwise the height follows the Y
    // scaler whenever it is evaluated.
    heightOperand_ =
        !measured.isNull() ? measured : COperandPtr(new CProductOperation(constant(rect.getHeight()), getScalerY()));
    // Earlier steps must have set the scaler, either setupScaling or setupDynamicFeed; the
    // operands below can't work without one.
    if (getScalerY().isNull()) {
        trace(TCSI::TL_ERROR, "CSegment::processExtentOperands()  !!! we need ScalerY here !!!");
        TQX_FATAL();
    }
    // Uses the net feed and not the rectangle's height: 3 forward and 1 back give 2 here but 3 as
    // height.
    scaledLengthOperand_ = new CProductOperation(constant(getLocalPosition().y), getScalerY());
    return true;
}

bool CSegment::teardownExtentOperands() {
    heightOperand_ = nullptr;
    widthOperand_ = nullptr;
    return true;
}

void CSegment::onRepeatCountChanged() {
    // Hands over the count kept since the last change, so that the remainder can follow the
    // difference.
    followRepeatCount(SEW_SEGMENT_REPEAT_REMAINDER, SEW_SEGMENT_REPEAT_COUNT, repeatRemainderParameter_);
}

void CSegment::onLengthControlModeChanged() {
    CParameterPtr mode = parameterOf(findControlInput(SEW_LENGTH_CONTROL_MODE));
    CParameterPtr range = parameterOf(getControlInput(SEW_DYNAMIC_FEED_RANGE));
    if (mode.isNull() || range.isNull()) return;
    // Mode 5 selects the smallest feed of the range, other modes the largest. Without a mode link
    // the range keeps its value.
    const bool measuring = hasTemp(mode) && tempOf(mode)->asLong() == 5;
    range->setTempFloat(static_cast<float>(limitOf(measuring ? range->getMinValue() : range->getMaxValue())));
}

void CSegment::onAccumulatedLengthChanged() {
    CParameterPtr mode = parameterOf(findControlInput(SEW_LENGTH_CONTROL_MODE));
    // In mode 4 the accumulated length isn't taken over into the counted amount.
    if (hasTemp(mode) && tempOf(mode)->asLong() == 4) return;
    CParameterPtr accumulated = parameterOf(getControlInput(SEW_SEGMENT_ACCUMULATED_LENGTH));
    CParameterPtr counted = parameterOf(getStateOutput(SEW_MM_COUNTER_AMOUNT_TEMP));
    if (!hasTemp(accumulated) || !hasTemp(counted)) return;
    counted->setTempFloat(tempOf(accumulated)->asFloat());
    if (IParameterNotifier* notifier = getProcessorCallback(); notifier != nullptr)
        notifier->notifyValueChanged(SEW_MM_COUNTER_AMOUNT_TEMP);
}

bool CSegment::consumeCounterProgrammingSequence() {
    COperandPtr sequences = findControlInput(SEW_NUMBER_OF_COUNTER_PROGAMMING_SEQUENCES);
    CParameterPtr parameter = parameterOf(sequences);
    if (parameter.isNull()) return false;
    // Uses up one sequence and returns true when none is left: 2 becomes 1 and gives false, 1
    // becomes 0 and gives true. A parameter without a value counts as 0 and also gives true,
    // whereas a missing one gives false.
    const int32_t left = (hasTemp(parameter) ? tempOf(parameter)->asLong() : 0) - 1;
    parameter->setTempValue(new CVariant(left));
    // Observers are told explicitly through the link, since the value was written to the parameter
    // directly.
    sequences->notify();
    return left < 1;
}

bool CSegment::checkLengthCounting() {
    if (!hasProperty(SEW_STITCH_COUNTER_AMOUNT)) return false;
    CParameterPtr mode = parameterOf(findControlInput(SEW_LENGTH_CONTROL_MODE));
    CParameterPtr amount = parameterOf(getControlInput(SEW_STITCH_COUNTER_AMOUNT));
    CParameterPtr counted = parameterOf(getStateOutput(SEW_STITCH_COUNTER_AMOUNT_TEMP));
    IParameterNotifier* notifier = getProcessorCallback();
    // Without the counter links of the set-up there is nothing to count.
    if (!hasStitchCounterIsActive() || mode.isNull() || !hasTemp(amount) || !hasTemp(counted) || notifier == nullptr)
        return false;
    // The visible count goes to 0 at once. In mode 2 the shared restart flag is set as well, so
    // that the next counted stitch begins again at 1 even if the output has been changed in
    // between.
    counted->setTempValue(new CVariant(0));
    stitchCounterRestart = hasTemp(mode) && tempOf(mode)->asLong() == 2;
    if (stitchCounterRestart) {
        notifier->changeParameter(counted, true, true, -1, -1, -1);
        notifier->notifyValueChanged(SEW_STITCH_COUNTER_AMOUNT_TEMP);
    }
    return true;
}

bool CSegment::finish(bool) {
    // The result is left unused, because a segment without a stitch counter has finished properly
    // too.
    checkLengthCounting();
    return true;
}

// ---- references ----

bool CSegment::findElementPointer(const CElementPointer& target, CElementPointer* referencing) {
    int32_t pattern = -1;
    int32_t segment = -1;
    int32_t action = -1;
    getElementPosition(pattern, segment, action);
    // Copying the target carries over its combination; the numbers are then replaced by this
    // segment's own position, against which the operands compare.
    CElementPointer position(target);
    position.setIndices(pattern, segment, action);
    CElementPointer found;
    bool any = false;
    // The call stands before || any, so the remaining references are still asked after a hit.
    // Where several match, the last one determines found.
    for (const COperandPtr& reference : {refOffX_, refExtX_, refExtY_})
        if (!reference.isNull()) any = reference->getReferencingElement(target, position, found) || any;
    if (refPropertyMap_ != nullptr)
        for (const auto& [id, operand] : refPropertyMap_->getAll())
            if (operand != nullptr) any = operand->getReferencingElement(target, position, found) || any;
    if (any && referencing != nullptr) *referencing = found;
    return any;
}

bool CSegment::resolveReferences(CElementPointer& target, bool follow) {
    int32_t pattern = -1;
    int32_t segment = -1;
    int32_t action = -1;
    getElementPosition(pattern, segment, action);
    CElementPointer position(target);
    position.setIndices(pattern, segment, action);
    // The segment's own combination, two levels up, takes precedence over the one copied from the
    // target.
    if (getOwner() != nullptr && getOwner()->getOwner() != nullptr) position.setCombination(getOwner()->getOwner());
    int32_t failures = 0;
    const std::pair<const char*, COperandPtr> references[] = {
        {"RefOffX", refOffX_}, {"RefExtX", refExtX_}, {"RefExtY", refExtY_}};
    for (const auto& [name, reference] : references) {
        // A failure is counted and the loop goes on, so one call resolves what it can and names
        // each reference that failed.
        if (reference.isNull() || reference->resolveReferenceInformation(position, target, follow)) continue;
        ++failures;
        if (trace.isEnabled(TCSI::TL_WARNING)) {
            std::string text = std::string(name) + " cannot be resolved  -->  ";
            appendHierarchyTitle(text);
            trace(TCSI::TL_WARNING, text);
        }
    }
    if (getRefPropertyCount() > 0)
        for (const auto& [id, operand] : refPropertyMap_->getAll()) {
            if (operand == nullptr || operand->resolveReferenceInformation(position, target, follow)) continue;
            ++failures;
            if (trace.isEnabled(TCSI::TL_INFO)) {
                std::string text = "OK != pOperand->resolveReferenceInformation()  -->  ";
                appendHierarchyTitle(text);
                trace(TCSI::TL_INFO, text);
            }
        }
    return failures == 0;
}

bool CSegment::resolveReverseReferences() {
    int32_t failures = 0;
    // Runs after the tree has been renumbered and lets the operands write the new numbers of their
    // remembered elements. Missing operands count as success; failures are counted without ending
    // the pass.
    auto resolve = [&](IOperand* operand, const char* text) {
        if (operand == nullptr || operand->resolveReverseReferenceInformation()) return;
        ++failures;
        if (trace.isEnabled(TCSI::TL_WARNING)) {
            std::string record = text;
            appendHierarchyTitle(record);
            trace(TCSI::TL_WARNING, record);
        }
    };
    resolve(refOffX_.get(), "OK != RefOffX->resolveReverseReferenceInformation()  -->  ");
    resolve(refExtX_.get(), "OK != RefExtX->resolveReverseReferenceInformation()  -->  ");
    resolve(refExtY_.get(), "OK != RefExtY->resolveReverseReferenceInformation()  -->  ");
    if (refPropertyMap_ != nullptr)
        for (const auto& [id, operand] : refPropertyMap_->getAll())
            resolve(operand, "OK != pOperand->resolveReverseReferenceInformation()  -->  ");
    return failures == 0;
}

// Gives the references their owner, from which they take the tree's root and resolve themselves.
void CSegment::prepareReferences() {
    // A counted pointer to a segment nobody holds yet would delete it when it goes.
    if (getUseCount() == 0) return;
    MMU::CRcPtr<AElement> self(this);
    for (const COperandPtr& reference : {refExtX_, refExtY_, refOffX_})
        if (!reference.isNull()) reference->setOwnerElement(self);
    if (refPropertyMap_ != nullptr) refPropertyMap_->setOwnerElement(self);
}

AElement::COperandPtr CSegment::getRefControlInput(int32_t parameterId) {
    COperandPtr reference = getRefProperty(parameterId);
    if (reference.isNull()) return {};
    // Returns the other element's own link and not a copy, so both segments follow the same
    // parameter. No reference gives a null link silently, while a reference without an element is
    // reported.
    MMU::CRcPtr<AElement> element = reference->getElement();
    if (element.isNull()) {
        reportError(32, parameterId);
        return {};
    }
    return element->getControlInput(parameterId);
}

AElement::COperandPtr CSegment::getRefStateOutput(int32_t parameterId) {
    COperandPtr reference = getRefProperty(parameterId);
    if (reference.isNull()) return {};
    MMU::CRcPtr<AElement> element = reference->getElement();
    if (element.isNull()) {
        reportError(32, parameterId);
        return {};
    }
    return element->getStateOutput(parameterId);
}

bool CSegment::setupRefProperties() {
    // Replaces this segment's links by those of the referenced elements, which must therefore have
    // been set up before.
    if (refPropertyMap_ == nullptr) return true;
    PARI::CParamIdKeySet keys;
    refPropertyMap_->acquirePropertyKeys(keys);
    std::vector<int32_t> ids;
    keys.toVector(ids);
    // Sorting makes the order of the links, and the first error reported, independent of how the
    // map stores its entries.
    std::sort(ids.begin(), ids.end());
    for (int32_t id : ids) {
        // These three need both a state output and a control input from the other element and are
        // handled as pairs below.
        if (id == SEW_SEGMENT_SCALE_X || id == SEW_SEGMENT_SCALE_Y || id == SEW_SEGMENT_OFFSET_X) continue;
        COperandPtr referenced = getRefControlInput(id);
        if (referenced.isNull()) {
            reportError(33, id);
            return false;
        }
        // The old link must go first, because addControlInput doesn't replace an existing one.
        removeControlInput(id);
        addControlInput(id, referenced);
    }
    if (isCombinationMode()) return true;
    const std::pair<int32_t, int32_t> pairs[] = {
        {SEW_SEGMENT_SCALE_X, SEW_SCALE_X}, {SEW_SEGMENT_OFFSET_X, SEW_OFFSET_X}, {SEW_SEGMENT_SCALE_Y, SEW_SCALE_Y}};
    for (const auto& [own, link] : pairs) {
        if (!hasRefProperty(own)) continue;
        MMU::CRcPtr<AElement> element = getRefProperty(own)->getElement();
        if (element.isNull()) {
            reportError(32, own);
            return false;
        }
        // Output and input are both taken from the same element. The scale factor and its link
        // value then stay consistent, since that element converts between them.
        removeStateOutput(own);
        COperandPtr output = element->getStateOutput(own);
        if (output.isNull()) {
            reportError(33, own);
            return false;
        }
        addStateOutput(own, output);
        removeControlInput(link);
        COperandPtr input = element->getControlInput(link);
        if (input.isNull()) {
            reportError(33, link);
            return false;
        }
        addControlInput(link, input);
    }
    return true;
}

bool CSegment::teardownRefProperties() {
    if (refPropertyMap_ == nullptr) return true;
    for (const auto& [id, operand] : refPropertyMap_->getAll()) removeControlInput(static_cast<int32_t>(id));
    // The link ids of the pairs differ from the ids in the map, so the loop above doesn't reach
    // them.
    for (int32_t id : {SEW_SCALE_X, SEW_SCALE_Y, SEW_OFFSET_X}) removeControlInput(id);
    return true;
}

// ---- actions ----

bool CSegment::deriveActionLookAheadOf(CElementVector& actions) {
    if (actions.size() == 0) return true;
    // Gives an action a view of what follows: the absolute X reached so far and the FFX and Y of
    // its successor. X steps 1, 2, -1 store 1 in action 0 and 3 in action 1. The last action has
    // no successor and is left unchanged.
    double sum = actions.getAt(0) != nullptr ? actions.getAt(0)->getX() : 0.0;
    for (int32_t i = 1; i < actions.size(); ++i) {
        AElement* action = actions.getAt(i);
        if (action == nullptr) continue;
        if (AElement* previous = actions.getAt(i - 1); previous != nullptr) {
            previous->setNpx(sum);
            previous->setFfx(action->getFFX());
            previous->setFfy(action->getY());
        }
        sum += action->getX();
    }
    return true;
}

void CSegment::deriveActionLookAhead() {
    deriveActionLookAheadOf(children());
    for (int32_t i = 1; i < getChildCount(); ++i)
        if (AElement* action = getChild(i); action != nullptr) action->setTitle("ActionIndex  ");
}

void CSegment::copyActionsInto(CSegment* source, CSegment* target) {
    if (source == nullptr || target == nullptr) return;
    // Fills the target's master list from the source's children; the children of the target are
    // not touched.
    target->copyMasterActionsFrom(source->children());
}

// Adds to the given height without resetting it, so a caller can sum over several segments.
// Backward steps reduce the sum.
void CSegment::addActionYToHeight(double& height) {
    // Without a pattern the segment counts its own actions.
    AElement* pattern = getOwner();
    AElement* self = pattern != nullptr ? pattern->getChild(pattern->getChildNumber(this)) : this;
    if (self == nullptr) return;
    for (int32_t i = 0; i < self->getChildCount(); ++i) {
        AElement* action = self->getChild(i);
        TQX_CHECK(action != nullptr);
        height += action->getY();
    }
}

// ---- extents ----

bool CSegment::getCurrentWidth(double& width) {
    COperandPtr scaler = getScalerX();
    if (scaler.isNull()) return false;
    // Starts at 0, so a scaler without a value gives a width of 0 and not an unscaled one.
    double factor = 0.0;
    scaler->getValue(factor);
    // A mirrored segment has a negative factor; its width is still positive.
    width = std::fabs(getBoundingRect().getWidth() * factor);
    return true;
}

bool CSegment::getWidth(double& width) {
    // Read into a local first, so the caller's width stays unchanged on failure.
    double value = 0.0;
    if (widthOperand_.isNull() || !widthOperand_->getValue(value)) return false;
    width = value;
    return true;
}

bool CSegment::getHeight(double& height) {
    // Sources in falling order: a referenced extent, a recorded or measured length, the height
    // operand. A measuring link that has no value yet falls through to the scaled Y sum of the
    // actions.
    if (!refExtY_.isNull()) return refExtY_->getValue(height);
    // Segments that end on a change signal use the recorded length, others the current
    // measurement.
    COperandPtr measuring =
        hasProperty(SEW_SEGMENT_CHANGE) ? getStateOutput(SEW_LMS_LENGTH_TEMP) : getControlInput(SEW_LMS_CURRENT_LENGTH);
    if (measuring.isNull()) {
        double value = 0.0;
        if (heightOperand_.isNull() || !heightOperand_->getValue(value)) return false;
        height = value;
        return true;
    }
    if (CParameterPtr measured = measuring->getParameter(); hasTemp(measured)) {
        height = tempOf(measured)->asDouble();
        return true;
    }
    double sum = 0.0;
    addActionYToHeight(sum);
    double factor = 1.0;
    if (COperandPtr scaler = getScalerY(); !scaler.isNull() && scaler->getValue(factor)) sum *= factor;
    height = sum;
    return true;
}

// ---- repetition ----

int32_t CSegment::getRepeatCountSnapshot(double& exactFactor) {
    // Estimates the passes for a snapshot, where nothing is really sewn. The blocks run from the
    // general to the specific, and a later one that applies overrides the result of the earlier
    // ones. exactFactor carries the unrounded number of passes, or the count itself if no block
    // has worked one out.
    exactFactor = 0.0;
    int32_t count = 1;
    const bool matching = isLengthControlModeSupported();
    CParameterPtr repeat = getProperty(SEW_SEGMENT_REPEAT_COUNT);
    const bool change = hasProperty(SEW_SEGMENT_CHANGE);
    if (!repeat.isNull())
        count = hasTemp(repeat) ? tempOf(repeat)->asLong() : 0;
    else if (change)
        count = 10;
    if (isManualLengthControl()) {
        if (!repeat.isNull()) {
            count = 1;
        } else if (change) {
            double scaled = 0.0;
            if (!scaledLengthOperand_.isNull()) scaledLengthOperand_->getValue(scaled);
            double target = 0.0;
            if (COperandPtr snapshot = findControlInput(SEW_SNAPSHOT_SEGMENT_LENGTH); !snapshot.isNull())
                snapshot->getValue(target);
            // A target of 20 with passes of 6 gives an exact factor of 3.33 and 3 full passes.
            // Without any feed the division is avoided and 4 is used.
            if (std::fabs(scaled) > 0.0) {
                exactFactor = std::fabs(target / scaled);
                count = static_cast<int32_t>(exactFactor);
            } else {
                count = 4;
            }
        }
    }
    if (hasProperty(SEW_STITCH_COUNTER_AMOUNT)) {
        AElement* pattern = getOwner();
        CParameterPtr amount;
        // The first segment of the pattern that has a stitch amount decides for the whole pattern;
        // the own property is the fallback.
        for (int32_t i = 0; pattern != nullptr && i < pattern->getChildCount() && amount.isNull(); ++i)
            if (AElement* segment = pattern->getChild(i); segment != nullptr)
                amount = segment->getProperty(SEW_STITCH_COUNTER_AMOUNT);
        if (amount.isNull()) amount = getProperty(SEW_STITCH_COUNTER_AMOUNT);
        // Under a supported length control mode the stored default is shown, because the TEMP
        // value may be the count in progress.
        const int32_t layer = matching ? CParameter::DEFAULT : CParameter::TEMP;
        if (PARI::parameterHasValue(amount, layer, true)) count = amount->getValue(layer, true)->asLong();
    }
    if (CParameterPtr millimetres = getProperty(SEW_MM_COUNTER_AMOUNT); !millimetres.isNull()) {
        double amount = PARI::parameterHasValue(millimetres, CParameter::DEFAULT, true)
                            ? millimetres->getValue(CParameter::DEFAULT, true)->asDouble()
                            : 0.0;
        double extent = 0.0;
        const bool scaled = scaledExtendY(extent, 0.01);
        if (!matching) {
            if (COperandPtr link = getControlInput(SEW_MM_COUNTER_AMOUNT); !link.isNull()) link->getValue(amount);
            // When no scaler gave a factor, the height of the whole pattern serves as the length
            // of a pass.
            if (!scaled && getOwner() != nullptr) extent = getOwner()->getBoundingRect().getHeight();
        }
        if (extent > 0.001) {
            exactFactor = std::fabs(amount / extent);
            // One pass is added for the started remainder: 20 mm with passes of 6 give 3.33 and
            // thus 4 passes.
            count = static_cast<int32_t>(amount / extent) + 1;
        }
    }
    if (COperandPtr length = getControlInput(SEW_SEGMENT_LENGTH); !length.isNull()) {
        double target = 0.0;
        if (length->getValue(target)) {
            double height = getBoundingRect().getHeight();
            double factor = 1.0;
            if (COperandPtr scaler = getScalerY(); !scaler.isNull() && scaler->getValue(factor)) height *= factor;
            if (std::fabs(height) > 0.0) {
                exactFactor = std::fabs(target / height);
                // The passes the length comparison sews: it takes a length reached within 0.01.
                count = static_cast<int32_t>(std::max(0.0, std::fabs(target) - 0.01) / std::fabs(height)) + 1;
            } else {
                count = 4;
            }
        }
    }
    if (!findProperty(SEW_LMS_IS_ACTIVE).isNull()) {
        // Preset to 1.0 before the estimate, which receives it as an in-out value.
        exactFactor = 1.0;
        count = getRepeatCountEstimate(exactFactor);
    }
    // Callers can divide or scale by the factor, so where none was found it falls back to the
    // whole count.
    if (exactFactor < 0.00001) exactFactor = count;
    return count;
}

void CSegment::updateRepeatRemainder() {
    // The stitch counter moves on independently of the remainder, so it is handled before the
    // early return.
    if (hasStitchCounterIsActive() && isLengthControlModeSupported()) updateStitchCounterAmount();
    if (getStateOutput(SEW_SEGMENT_REPEAT_REMAINDER).isNull()) return;
    if (IParameterNotifier* notifier = getProcessorCallback(); notifier != nullptr)
        notifier->notifyValueChanged(SEW_SEGMENT_REPEAT_REMAINDER);
}

// ---- fill gap ----

bool CSegment::needsFillGapY(double& gap, bool suppress) {
    return hasMmCounterIsActive() ? getFillGapYMmCounter(gap, suppress) : getFillGapYForLms(gap, suppress);
}

bool CSegment::getFillGapYForLms(double& gap, bool suppress) {
    if (suppress) return false;
    double step = 0.0;
    // A step operand that exists but can't be read leaves the state unknown, so no gap is filled.
    if (!lengthStepOperand_.isNull() && !lengthStepOperand_->getValue(step)) return false;
    CParameterPtr measured = getProperty(SEW_LMS_CURRENT_LENGTH);
    // Filling belongs to replaying: while a length is being recorded the step reads 1 and there is
    // no target to fill up to.
    if (measured.isNull() || !hasLmsIsActive() || step > 0.1) return false;
    // A length not measured yet counts as 0.
    const double current = hasTemp(measured) ? tempOf(measured)->asDouble() : 0.0;
    double target = 0.0;
    if (refExtY_.isNull()) {
        // Without a referenced extent the recorded length is the target, and that exists just for
        // segments ended by a change signal, the ones with a step operand.
        if (lengthStepOperand_.isNull() || step != 0.0) return false;
        COperandPtr recorded = getStateOutput(SEW_LMS_LENGTH_TEMP);
        if (recorded.isNull() || !recorded->getValue(target)) return false;
    } else if (!refExtY_->getValue(target)) {
        return false;
    }
    return getFillGapYLimited(gap, suppress, target, current);
}

bool CSegment::getFillGapYMmCounter(double& gap, bool) {
    AElement* pattern = getOwner();
    CParameterPtr active =
        parameterOf(pattern != nullptr ? pattern->getControlInput(SEW_MM_COUNTER_IS_ACTIVE) : COperandPtr());
    // The gap is filled while the counter's active link reads false; a missing value counts as no
    // filling.
    if (!hasTemp(active) || tempOf(active)->asBool()) return false;
    double amount = 0.0;
    double accumulated = 0.0;
    if (COperandPtr link = getControlInput(SEW_MM_COUNTER_AMOUNT); !link.isNull()) link->getValue(amount);
    if (COperandPtr link = getControlInput(SEW_SEGMENT_ACCUMULATED_LENGTH); !link.isNull()) link->getValue(accumulated);
    // Shortens a step that would overrun the amount: 20 wanted, 18.5 done and a step of 2.5 give
    // 1.51. The extra 0.01 carries the sum just past the amount.
    if (gap <= amount - accumulated) return false;
    gap = amount - accumulated + 0.01;
    return true;
}

// ---- recording ----

void CSegment::notifyPatternRecorded() {
    IParameterNotifier* notifier = getProcessorCallback();
    if (notifier == nullptr) return;
    // The parameter exists for this message alone; it is not linked to the segment.
    CParameterPtr finished(new CParameter(SEW_RECORDING_OF_PATTERN_IS_FINISHED, new CVariant(true), new CVariant(false),
                                          new CVariant(true)));
    notifier->changeParameter(finished, true, true, -1, -1, -1);
}

void CSegment::finishRecording() {
    // Length measuring takes precedence; the millimetre counter is asked when no measuring is
    // active.
    if (hasLmsIsActive())
        notifyPatternRecorded();
    else if (hasMmCounterIsActive())
        finishMmCounterRecording();
}

void CSegment::finishMmCounterRecording() {
    CParameterPtr sequences = parameterOf(findControlInput(SEW_NUMBER_OF_COUNTER_PROGAMMING_SEQUENCES));
    // The pattern counts as recorded once no programming sequence is left, so earlier segments
    // don't end the recording.
    if (hasTemp(sequences) && tempOf(sequences)->asLong() <= 0) notifyPatternRecorded();
}

bool CSegment::finishLengthRecording() {
    // The result says whether this segment measures a length at all, not whether a recording was
    // ended.
    if (getProperty(SEW_LMS_CURRENT_LENGTH).isNull()) return false;
    CParameterPtr mode = parameterOf(findControlInput(SEW_LENGTH_CONTROL_MODE));
    if (hasTemp(mode) && tempOf(mode)->asLong() == 5) finishRecording();
    return true;
}

void CSegment::onElementLeft() {
    // Handlers set this flag while the segment is still being sewn, and the end is reported when
    // it is left. Clearing it before the call makes sure that it is reported once.
    if (recordingFinishPending_) {
        recordingFinishPending_ = false;
        finishRecording();
    }
    AElement* pattern = getOwner();
    if (pattern == nullptr) return;
    CParameterPtr sibling = parameterOf(pattern->getControlInput(SEW_PATTERN_SIBLING_INDEX));
    CParameterPtr chain = parameterOf(pattern->getControlInput(SEW_FUNCTION_CHAIN_IS_ACTIVE));
    IParameterNotifier* notifier = getProcessorCallback();
    if (!hasTemp(sibling) || !hasTemp(chain) || notifier == nullptr) return;
    // The value false is sent on a clone through the notifier, so the link's own parameter isn't
    // changed behind the notifier's back.
    CParameterPtr copy(chain->clone());
    copy->setTempValue(new CVariant(false));
    notifier->setControlLinkValue(copy, true, true, -1, -1, -1, 2);
}

// ---- reactions ----

void CSegment::onSegmentChange() {
    CParameterPtr change = parameterOf(getControlInput(SEW_SEGMENT_CHANGE));
    AElement* pattern = getOwner();
    // The link also reports when the signal is taken back; just a signal that is set leads on.
    if (!hasTemp(change) || !tempOf(change)->asBool() || pattern == nullptr) return;
    CParameterPtr tapering = parameterOf(pattern->getControlInput(SEW_TAPERING_IS_ACTIVE));
    CParameterPtr mode = parameterOf(findControlInput(SEW_LENGTH_CONTROL_MODE));
    // In mode 6 with tapering switched on, the change signal makes the pattern apply its tapering
    // from 0.
    if (hasTemp(tapering) && tempOf(tapering)->asBool() && hasTemp(mode) && tempOf(mode)->asLong() == 6)
        pattern->applyTapering(0.0F);
}

void CSegment::updateWithLengthControlMode() {
    CParameterPtr mode = parameterOf(findControlInput(SEW_LENGTH_CONTROL_MODE));
    CParameterPtr change = parameterOf(getControlInput(SEW_SEGMENT_CHANGE));
    if (findStateOutput(SEW_RECORDING_OF_PATTERN_IS_FINISHED).isNull() || mode.isNull() || change.isNull()) return;
    const int32_t value = hasTemp(mode) ? tempOf(mode)->asLong() : 0;
    const bool changed = hasTemp(change) && tempOf(change)->asBool();
    if (!getControlInput(SEW_LMS_CURRENT_LENGTH).isNull()) {
        // A segment with length measuring reacts in mode 5 alone; in other modes the counters
        // below aren't considered for it either.
        if (value != 5) return;
        bool adjustable = false;
        for (int32_t i = 0; i < getChildCount(); ++i)
            if (AElement* action = getChild(i); action != nullptr && action->hasProperty(SEW_ACTION_ALLOW_ADJUST_Y))
                adjustable = true;
        // If an action allows its Y to be adjusted, the recording isn't finished by the change
        // signal itself.
        if (changed && !adjustable) notifyPatternRecorded();
    }
    if (hasProperty(SEW_STITCH_COUNTER_AMOUNT)) {
        // The call has to stay last in this condition, because it uses up a sequence: it may run
        // just in mode 2 with the signal set. When it returns true no sequence is left, and the
        // counter keeps its value.
        if (value != 2 || !changed || consumeCounterProgrammingSequence()) return;
        CParameterPtr counted = parameterOf(getStateOutput(SEW_STITCH_COUNTER_AMOUNT_TEMP));
        if (counted.isNull()) return;
        // More sequences follow, so counting starts at 0 for the next one, and the new value is
        // published.
        counted->setTempValue(new CVariant(0));
        if (IParameterNotifier* notifier = getProcessorCallback(); notifier != nullptr) {
            notifier->changeParameter(counted, true, true, -1, -1, -1);
            notifier->notifyValueChanged(SEW_STITCH_COUNTER_AMOUNT_TEMP);
        }
    } else if (hasProperty(SEW_MM_COUNTER_AMOUNT)) {
        if (value != 6 || !changed) return;
        consumeCounterProgrammingSequence();
        // The report waits until the segment is left, by onElementLeft.
        recordingFinishPending_ = true;
    }
}

float CSegment::applyLmsCorrection() {
    CParameterPtr current = parameterOf(getControlInput(SEW_LMS_CURRENT_LENGTH));
    if (current.isNull()) return 0.0F;
    const float measured = hasTemp(current) ? tempOf(current)->asFloat() : 0.0F;
    CParameterPtr cutting = parameterOf(findControlInput(SEW_PATTERN_CUTTING_SPACE_LENGTH));
    if (refExtY_.isNull() || !hasTemp(cutting)) return measured;
    double target = 0.0;
    refExtY_->getValue(target);
    // Takes the part that belongs to the referenced extent beyond the cutting length out of the
    // measurement: measured 25, extent 22 and cutting length 20 give 25 - (22 - 20) = 23. The
    // result is sent out as the new cutting length. Without a referenced extent the measurement is
    // returned unchanged and nothing is sent.
    const auto corrected = static_cast<float>(measured - (target - tempOf(cutting)->asDouble()));
    if (IParameterNotifier* notifier = getProcessorCallback(); notifier != nullptr)
        notifier->setControlLinkValue(
            CParameterPtr(makeFloat(SEW_PATTERN_CUTTING_SPACE_LENGTH, corrected, -10000.0F, 10000.0F)), true, true, -1,
            -1, -1, 2);
    return corrected;
}

void CSegment::onLmsCurrentLengthChanged() {
    double step = 0.0;
    // Acts just while recording, when the step operand reads above 0.1; in replay the cutting
    // length must not be overwritten by measurements.
    if (lengthStepOperand_.isNull() || !lengthStepOperand_->getValue(step) || step <= 0.1) return;
    const float measured = applyLmsCorrection();
    CParameterPtr cutting = parameterOf(findControlInput(SEW_PATTERN_CUTTING_SPACE_LENGTH));
    // A length that reaches the maximum of the cutting parameter ends the recording once the
    // segment is left.
    if (hasTemp(cutting) && cutting->getMaxValue() != nullptr && cutting->getMaxValue()->asFloat() <= measured)
        recordingFinishPending_ = true;
}

void CSegment::onOffsetChanged() {
    CParameterPtr offset = getProperty(SEW_SEGMENT_OFFSET_X);
    CParameterPtr link = parameterOf(getControlInput(SEW_OFFSET_X));
    // Carries the link's offset back to the property unchanged, as both use the same range of -1
    // to 1.
    if (!offset.isNull() && hasTemp(link)) offset->setTempFloat(tempOf(link)->asFloat());
}

// True when the parameter holds a TEMP layer of its own or differs from the value by 0.001 or more.
bool CSegment::rewriteChanged(const CParameterPtr& parameter, double value) {
    return parameter->isLayerSet(CParameter::TEMP) || !hasTemp(parameter) ||
           std::fabs(tempOf(parameter)->asDouble() - value) >= 0.001;
}

void CSegment::onScaleXChanged() {
    CParameterPtr scale = parameterOf(getControlInput(SEW_SCALE_X));
    CParameterPtr output = parameterOf(getStateOutput(SEW_SEGMENT_SCALE_X));
    if (!hasTemp(scale) || output.isNull()) return;
    // Link value times factor gives the segment scale: 0.5 with scaleX_ 3 gives 1.5, the reverse
    // of syncScaleToControlInputs.
    const double value = tempOf(scale)->asDouble() * scaleX_;
    CParameterPtr copy(output->clone());
    if (rewriteChanged(copy, value)) {
        copy->setTempFloat(static_cast<float>(value));
        // The notifier gets a changed clone and is responsible for the output; without a notifier
        // the output is written here.
        if (IParameterNotifier* notifier = getProcessorCallback(); notifier != nullptr)
            notifier->changeParameter(copy, false, true, -1, -1, -1);
        else
            output->setTempFloat(static_cast<float>(value));
    }
    // The X output is a clone of the property, so the property has to be updated separately. For a
    // shared scale the referenced parameter is updated. Skipping small differences avoids setting
    // off another round of changes.
    CParameterPtr own = hasRefProperty(SEW_SEGMENT_SCALE_X) ? getRefProperty(SEW_SEGMENT_SCALE_X)->getParameter()
                                                            : AAdvancedElement::getProperty(SEW_SEGMENT_SCALE_X);
    if (!own.isNull() && rewriteChanged(own, value)) own->setTempFloat(static_cast<float>(value));
}

void CSegment::onScaleYChanged() {
    // Here the scale follows the feed range, and the pinned link has nothing to say.
    if (hasDynamicFeedRange()) return;
    CParameterPtr scale = parameterOf(getControlInput(SEW_SCALE_Y));
    CParameterPtr output = parameterOf(getStateOutput(SEW_SEGMENT_SCALE_Y));
    if (!hasTemp(scale) || output.isNull()) return;
    const double value = tempOf(scale)->asDouble() * scaleY_;
    // The Y output shares its parameter with the property, so unlike in X no second write follows.
    CParameterPtr copy(output->clone());
    copy->setTempFloat(static_cast<float>(value));
    if (IParameterNotifier* notifier = getProcessorCallback(); notifier != nullptr)
        notifier->changeParameter(copy, false, true, -1, -1, -1);
}

// ---- counters ----

bool CSegment::isLastCounterProgrammingSequence() {
    CParameterPtr sequences = parameterOf(findControlInput(SEW_NUMBER_OF_COUNTER_PROGAMMING_SEQUENCES));
    // True with one sequence or none left. A link without a value counts as 0, but a missing link
    // gives false.
    return !sequences.isNull() && (hasTemp(sequences) ? tempOf(sequences)->asLong() : 0) < 2;
}

float CSegment::getMmCounterTemp() {
    CParameterPtr counted = parameterOf(getStateOutput(SEW_MM_COUNTER_AMOUNT_TEMP));
    return hasTemp(counted) ? tempOf(counted)->asFloat() : 0.0F;
}

// Counts one stitch and publishes the progress twice: as the counted output and as the new amount
// on the input link.
void CSegment::updateStitchCounterAmount() {
    if (!isLengthControlModeSupported() || !hasStitchCounterIsActive() || !hasProperty(SEW_SEGMENT_CHANGE) ||
        !hasProperty(SEW_STITCH_COUNTER_AMOUNT))
        return;
    CParameterPtr output = parameterOf(getStateOutput(SEW_STITCH_COUNTER_AMOUNT_TEMP));
    if (!hasTemp(output)) return;
    CParameterPtr counter(output->clone());
    // After a restart the count begins at 1 whatever the output still holds; a leftover 7 would
    // otherwise continue with 8. The flag is shared by the whole process and used up by the first
    // segment that counts.
    if (stitchCounterRestart) {
        counter->setTempValue(new CVariant(0));
        stitchCounterRestart = false;
    }
    const int32_t count = tempOf(counter)->asLong() + 1;
    counter->setTempValue(new CVariant(count));
    IParameterNotifier* notifier = getProcessorCallback();
    if (notifier != nullptr) {
        notifier->changeParameter(counter, true, true, -1, -1, -1);
        notifier->notifyValueChanged(SEW_STITCH_COUNTER_AMOUNT_TEMP);
    }
    CParameterPtr limit = parameterOf(getControlInput(SEW_STITCH_COUNTER_AMOUNT));
    if (limit.isNull()) return;
    // The clone carries the amount's own id and limits, so that the notifier can address the
    // amount link while the original stays unchanged.
    CParameterPtr copy(limit->clone());
    copy->setTempValue(new CVariant(count));
    trace(TCSI::TL_INFO, std::string("StCnt CSegment::updateStitchCounterAmount()  on ") + getTitle() +
                             "  Count = " + std::to_string(count));
    if (notifier != nullptr) notifier->setControlLinkValue(copy, true, true, -1, -1, -1, 2);
}

// ---- user settings and tapering ----

void CSegment::createScalerX() {
    // Multiplies the segment's scale by -1 or 1 for each mirror link on segment, pattern and
    // combination, so two active mirrors cancel. The zoom of the pattern comes in last. The state
    // output has to exist at this point.
    COperandPtr scaler(new CLinkingOperation(getStateOutput(SEW_SEGMENT_SCALE_X)));
    if (COperandPtr mirror = getControlInput(SEW_SEGMENT_MIRROR_HORIZONTAL); !mirror.isNull())
        scaler = new CProductOperation(scaler, mirrorFactor(mirror));
    for (int32_t id : {SEW_PATTERN_MIRROR_HORIZONTAL, SEW_COMBINATION_MIRROR_HORIZONTAL})
        if (COperandPtr mirror = findControlInput(id); !mirror.isNull())
            scaler = new CProductOperation(scaler, mirrorFactor(mirror));
    if (AElement* pattern = getOwner(); pattern != nullptr)
        if (COperandPtr zoom = pattern->getControlInput(SEW_ZOOM_X); !zoom.isNull())
            scaler = new CProductOperation(zoom, scaler);
    setScalerX(scaler);
    // The width operand was built before this scaler existed: it follows the new one.
    if (!isCombinationMode() && !hasReferences())
        widthOperand_ = new CProductOperation(constant(getBoundingRect().getWidth()), scaler);
}

bool CSegment::publishUserSettingsDefault() {
    // References come first: they replace the scale output that the X scaler is about to be linked
    // to.
    if (!setupRefProperties()) return false;
    if (isCombinationMode()) return true;
    createScalerX();
    if (COperandPtr sewable = findStateOutput(SEW_RANGE_SEWABLE); !sewable.isNull())
        sewable->addControlLinkObserver(this);
    return true;
}

void CSegment::updatePatternTaperingGeometry() {
    AElement* pattern = getOwner();
    if (pattern == nullptr) return;
    // The width of one segment can influence its neighbours, so the whole pattern is worked out
    // again, the pattern itself last because it builds on its segments.
    for (int32_t i = 0; i < pattern->getChildCount(); ++i)
        if (AElement* segment = pattern->getChild(i); segment != nullptr) segment->updateGeometry();
    pattern->updateGeometry();
}

void CSegment::updateScale() {
    if (AElement* pattern = getOwner(); pattern != nullptr) pattern->updateScale();
}

void CSegment::updateGeometry() {
    AElement* pattern = getOwner();
    // Works out the length of a tapered segment from its width and angle. The segment's own angle
    // and centre line come before those of the pattern.
    COperandPtr angleLink = getControlInput(SEW_SEGMENT_TAPERING_ANGLE);
    if (angleLink.isNull() && pattern != nullptr) angleLink = pattern->getControlInput(SEW_PATTERN_TAPERING_ANGLE);
    CParameterPtr angle = parameterOf(angleLink);
    // An angle close to 0 has a tangent close to 0 and would make the length grow without bound,
    // so the length stays as it is.
    if (!hasTemp(angle) || std::fabs(tempOf(angle)->asDouble()) < 0.001) return;
    double width = 0.0;
    if (!getCurrentWidth(width)) width = 0.0;
    static const double pi = std::acos(-1.0);
    double length = width / std::tan(std::fabs(tempOf(angle)->asDouble()) * pi / 180.0);
    COperandPtr centreLink = getControlInput(SEW_SEGMENT_TAPERING_CENTER_LINE_POSITION);
    if (centreLink.isNull() && pattern != nullptr)
        centreLink = pattern->getControlInput(SEW_PATTERN_TAPERING_CENTER_LINE_POSITION);
    CParameterPtr centre = parameterOf(centreLink);
    const double c = hasTemp(centre) ? std::fabs(tempOf(centre)->asDouble()) : 0.0;
    // The centre position scales the length between one half and the whole: width 6 at 45 degrees
    // gives 3 with centre 0 and 6 with centre 1 or -1.
    length = length * 1.0 / (2.0 - c);
    if (CParameterPtr own = getProperty(SEW_SEGMENT_LENGTH); !own.isNull()) {
        own->setTempFloat(static_cast<float>(length));
        // The default is set as well, so the length survives when the TEMP layer is cleared.
        own->setDefaultValue(new CVariant(static_cast<float>(length)));
    }
}

}  // namespace USP
