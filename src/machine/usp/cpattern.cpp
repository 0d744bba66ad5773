#include "usp/cpattern.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "fatal/assertionfailed.h"
#include "mmu/cpagedpool.h"
#include "pari/cvariant.h"
#include "seri/attributes.h"
#include "usp/ccontrollink.h"
#include "usp/crepeatconditioncounteddescending.h"
#include "usp/ielementfactory.h"
#include "usp/ierrormanager.h"
#include "usp/iparameternotifier.h"
#include "usp/uspparamids.h"
#include "usp/usptrace.h"

namespace USP {

namespace {

using PARI::CParameter;
using PARI::CVariant;

MMU::CPagedPool& patternPool() {
    static auto* pool = new MMU::CPagedPool(sizeof(CPattern));
    return *pool;
}

bool hasTemp(const AElement::CParameterPtr& parameter) {
    return PARI::parameterHasValue(parameter, CParameter::TEMP, true);
}

CVariant* tempOf(const AElement::CParameterPtr& parameter) { return parameter->getValue(CParameter::TEMP, true); }

bool boolOf(const AElement::CParameterPtr& parameter) { return hasTemp(parameter) && tempOf(parameter)->asBool(); }

AElement::CParameterPtr parameterOfLink(const AElement::COperandPtr& link) {
    return link.isNull() ? AElement::CParameterPtr() : link->getParameter();
}

AElement::CParameterPtr makeLong(int32_t id, int32_t value, int32_t min, int32_t max) {
    return AElement::CParameterPtr(
        new CParameter(static_cast<uint16_t>(id), new CVariant(value), new CVariant(min), new CVariant(max)));
}

}  // namespace

void* CPattern::operator new(std::size_t size) {
    TQX_CHECK(size == sizeof(CPattern));
    return patternPool().allocate();
}

void CPattern::operator delete(void* block) { patternPool().free(block); }

CPattern::CPattern(float x, float y) : AAdvancedElement(x, y, "(pattern)") {}

CPattern::~CPattern() { repeatCountParameter_.release(); }

SERI::IInputStreamer& CPattern::read(SERI::IInputStreamer& streamer) {
    AAdvancedElement::read(streamer);
    addReferencesToChildren();
    addMissingProperties();
    return streamer;
}

void CPattern::describeAttributes(SERI::ISerContext& context) {
    std::string title = getTitle();
    SERI::addAttribute(context, "Title", title);
    setTitle(title);
    describeProperty(context);
    children().describeAttributes(context);
}

void CPattern::addMissingProperties() {
    CParameterPtr type = getProperty(SEW_PATTERN_TYPE);
    const bool balanced = hasTemp(type) && tempOf(type)->asLong() == 44;
    const int32_t ids[] = {balanced ? SEW_CHANGE_PATTERN_OFFSET_BALANCE_X : SEW_CHANGE_PATTERN_OFFSET_X,
                           balanced ? SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y : SEW_CHANGE_PATTERN_OFFSET_Y};
    for (int32_t id : ids)
        if (getProperty(id).isNull()) setProperty(makeLong(id, 0, -1000000, 1000000));
}

bool CPattern::calculate() {
    if (getCalculatedLength() >= 0.0F) return true;
    setCalculatedLength(0.0F);
    CUspRect rect;
    setExtentMin(0.0F);
    setExtentMax(0.0F);
    setMinFfx(0.0F);
    setMaxFfx(0.0F);
    setFfxSpan(0.0F);
    setMinY(0.0F);
    setMaxY(0.0F);
    setMaxStepY(0.0F);
    setSkippedActions(false);
    setBoundingRect(rect);
    if (CParameterPtr speed = getProperty(SEW_MAX_SPEED); hasTemp(speed)) setMaxSpeed(tempOf(speed)->asLong());
    CUspPoint running;
    float startX = 0.0F;
    float previousLastY = 0.0F;
    for (int32_t i = 0; i < getChildCount(); ++i) {
        AElement* segment = getChild(i);
        if (segment == nullptr || !segment->calculate()) return false;
        setMaxSpeed(std::min(getMaxSpeed(), segment->getMaxSpeed()));
        if (i == 0) setPosition(segment->getPosition());
        const float jump = std::fabs(static_cast<float>(segment->getFirstAbsoluteY()) - previousLastY);
        if (jump > getMaxStepY()) setMaxStepY(jump);
        CUspRect moved = segment->getBoundingRect();
        moved += running;
        rect.include(moved.getBottomLeft(), false);
        rect.include(moved.getTopRight(), false);
        setCalculatedLength(std::max(getCalculatedLength(), segment->getCalculatedLength()));
        setFfxSpan(std::max(getFfxSpan(), segment->getFfxSpan()));
        setMaxStepY(std::max(getMaxStepY(), segment->getMaxStepY()));
        if (i == 0) {
            setExtentMin(segment->getExtentMin());
            setExtentMax(segment->getExtentMax());
            setMinFfx(segment->getMinFfx());
            setMaxFfx(segment->getMaxFfx());
            setMinY(segment->getMinY());
            setMaxY(segment->getMaxY());
        } else {
            setExtentMin(std::min(getExtentMin(), segment->getExtentMin()));
            setExtentMax(std::max(getExtentMax(), segment->getExtentMax()));
            setMinFfx(std::min(getMinFfx(), segment->getMinFfx()));
            setMaxFfx(std::max(getMaxFfx(), segment->getMaxFfx()));
            setMinY(std::min(getMinY(), segment->getMinY()));
            setMaxY(std::max(getMaxY(), segment->getMaxY()));
        }
        const CUspPoint end = segment->getLocalPosition();
        running = {running.x + end.x, running.y + end.y};
        if (segment->hasSkippedActions()) setSkippedActions(true);
        startX = getPosition().x;
        previousLastY = static_cast<float>(segment->getLastAbsoluteY());
        setBoundingRect(rect);
    }
    setLocalPosition({running.x + startX, running.y});
    return true;
}

void CPattern::findCoordinateExtremaX(double& nearestNegative, double& nearestPositive, double& farthestNegative,
                                      double& farthestPositive, int32_t patternNumber, int32_t segmentNumber) {
    double work[4] = {-100.0, 100.0, 0.0, 0.0};
    for (int32_t i = 0; i < getChildCount(); ++i) {
        AElement* segment = getChild(i);
        TQX_CHECK(segment != nullptr);
        segment->findCoordinateExtremaX(work[0], work[1], work[2], work[3], patternNumber, segmentNumber);
        nearestNegative = std::max(nearestNegative, work[0]);
        nearestPositive = std::min(nearestPositive, work[1]);
        farthestNegative = std::min(farthestNegative, work[2]);
        farthestPositive = std::max(farthestPositive, work[3]);
    }
}

void CPattern::findCoordinateExtremaY(double& nearestNegative, double& nearestPositive, double& farthestNegative,
                                      double& farthestPositive, int32_t patternNumber, int32_t segmentNumber) {
    double work[4] = {-100.0, 100.0, 0.0, 0.0};
    for (int32_t i = 0; i < getChildCount(); ++i) {
        AElement* segment = getChild(i);
        TQX_CHECK(segment != nullptr);
        segment->findCoordinateExtremaY(work[0], work[1], work[2], work[3], patternNumber, segmentNumber);
        nearestNegative = std::max(nearestNegative, work[0]);
        nearestPositive = std::min(nearestPositive, work[1]);
        farthestNegative = std::min(farthestNegative, work[2]);
        farthestPositive = std::max(farthestPositive, work[3]);
    }
}

double CPattern::getAscender() {
    const CUspRect rect = getBoundingRect();
    if (boolOf(getProperty(SEW_PATTERN_ALPHABET_WITH_SHIFTED_BASELINE))) return rect.getRight() - getPosition().x;
    return rect.getRight() - rect.getLeft();
}

double CPattern::getBaselinePosition() {
    trace(TCSI::TL_ERROR, "CPattern::getBaselinePosition()  do not use this....eliminate it!!");
    TQX_FATAL();
}

double CPattern::getDescender() {
    if (CParameterPtr baseline = getProperty(SEW_BASELINE_POSITION); hasTemp(baseline))
        return tempOf(baseline)->asDouble();
    if (boolOf(getProperty(SEW_PATTERN_ALPHABET_WITH_SHIFTED_BASELINE)))
        return getPosition().x - getBoundingRect().getLeft();
    return 0.0;
}

void CPattern::getDesignRange(double& left, double& right) {
    left = getBoundingRect().getLeft();
    right = getBoundingRect().getRight();
}

int32_t CPattern::getRepeatCount() {
    CParameterPtr count = getProperty(SEW_PATTERN_REPEAT_COUNT);
    if (count.isNull()) return 0;
    const int32_t value = hasTemp(count) ? tempOf(count)->asLong() : 0;
    return value == 0 ? 9999 : value;
}

int32_t CPattern::getRepeatCountRemainder() {
    COperandPtr output = getStateOutput(SEW_PATTERN_REPEAT_REMAINDER);
    if (output.isNull()) return 0;
    CParameterPtr remainder = output->getParameter();
    const int32_t value = hasTemp(remainder) ? tempOf(remainder)->asLong() : 0;
    if (value != 0) return value;
    CParameterPtr count = getProperty(SEW_PATTERN_REPEAT_COUNT);
    return hasTemp(count) && tempOf(count)->asLong() == 0 ? 9999 : 0;
}

int32_t CPattern::getRepeatCountSnapshot() {
    if (hasLengthControlModeAndInitialWidth() || isCombinationMode()) return 1;
    CParameterPtr count = getProperty(SEW_PATTERN_REPEAT_COUNT);
    return hasTemp(count) ? tempOf(count)->asLong() : 1;
}

bool CPattern::isMirroredVertical(bool cumulative) {
    const bool own = boolOf(getProperty(SEW_PATTERN_MIRROR_VERTICAL));
    if (!cumulative) return own;
    AElement* owner = getOwner();
    return own != (owner != nullptr && owner->isMirroredVertical(true));
}

bool CPattern::hasUserSettings() {
    bool any = traceUserSettings(getPropertySet());
    for (int32_t i = 0; i < getChildCount(); ++i)
        if (AElement* segment = getChild(i); segment != nullptr && segment->hasUserSettings()) any = true;
    return any;
}

void CPattern::invertHorizontal() {
    for (int32_t i = 0; i < getChildCount(); ++i) {
        AElement* segment = getChild(i);
        TQX_CHECK(segment != nullptr);
        segment->invertHorizontal();
    }
    CParameterPtr offset = getProperty(SEW_PATTERN_OFFSET_X);
    if (!hasTemp(offset)) return;
    const float negated = -tempOf(offset)->asFloat();
    offset->setTempFloat(negated);
    if (CParameterPtr link = parameterOfLink(getControlInput(SEW_OFFSET_X)); !link.isNull())
        link->setTempFloat(negated);
}

AElement* CPattern::makeDeepCopy() {
    IElementFactory* factory = getElementFactory();
    TQX_CHECK(factory != nullptr);
    AElement* copy = factory->createPattern();
    copy->setObjectId(objectId_);
    if (getPropertySet() != nullptr && getPropertyCount() > 0) copy->setPropertySet(*getPropertySet());
    copy->setTitle(getTitle());
    for (int32_t i = 0; i < getChildCount(); ++i)
        if (AElement* segment = getChild(i); segment != nullptr) copy->addChild(segment->makeDeepCopy());
    return copy;
}

void CPattern::mirrorVertical(bool, bool, double, double) {
    const int32_t n = getChildCount();
    const bool alphabet = boolOf(getProperty(SEW_PATTERN_IS_ALPHABET_TYPE));
    if (alphabet)
        trace(TCSI::TL_WARNING, std::string(getTitle()) +
                                    ": alphabet pattern without SEW_FINALIZE_PATTERN mirrored here, "
                                    "otherwise the first penetration would be wrong");
    bool keepSign = true;
    const bool back = mirroredVertical_;
    auto segmentAt = [&](int32_t k) { return getChild(back ? n - 1 - k : k); };
    // One entry per segment and one more: sized by the pattern, not by a fixed table.
    std::vector<float> startX(static_cast<std::size_t>(n) + 1, 0.0F);
    std::vector<float> startY(startX.size(), 0.0F);
    std::vector<float> startFfx(startX.size(), 0.0F);
    for (int32_t k = 0; k < n; ++k) {
        AElement* segment = segmentAt(k);
        AElement* first = segment != nullptr ? segment->getChild(0) : nullptr;
        if (first == nullptr) continue;
        startX[k] = static_cast<float>(first->getX());
        startY[k] = static_cast<float>(first->getY());
        startFfx[k] = static_cast<float>(first->getFFX());
    }
    if (n > 0) {
        startX[n] = startX[0];
        startY[n] = startY[0];
        startFfx[n] = startFfx[0];
    }
    CParameterPtr finalize = getProperty(SEW_FINALIZE_PATTERN);
    for (int32_t k = 0; k < n; ++k) {
        AElement* segment = segmentAt(k);
        if (segment == nullptr) continue;
        double newX = startX[k + 1] + startFfx[k + 1];
        const double newY = startY[k + 1];
        if (!finalize.isNull() && !alphabet && hasTemp(finalize) && !tempOf(finalize)->asBool() && k + 1 == n &&
            n == 1) {
            if (AElement* last = segment->getChild(segment->getChildCount() - 1); last != nullptr) {
                newX = last->getX();
                keepSign = false;
            }
        }
        const bool first = back && k == 0 && n > 1;
        segment->mirrorVertical(keepSign, first, newX, newY);
    }
    mirroredVertical_ = !mirroredVertical_;
}

void CPattern::resetCounters() {
    for (int32_t i = 0; i < getChildCount(); ++i) {
        AElement* segment = getChild(i);
        TQX_CHECK(segment != nullptr);
        segment->resetCounters();
    }
}

void CPattern::resetTemporaryValues() {
    for (int32_t i = 0; i < getChildCount(); ++i) {
        AElement* segment = getChild(i);
        TQX_CHECK(segment != nullptr);
        segment->resetTemporaryValues();
        if (MMU::CRcPtr<IRepeatCondition> condition = segment->getMyRepeatCondition(); !condition.isNull())
            condition->setFlag(false);
    }
}

bool CPattern::checkStructure() {
    if (getChildCount() > 0) return true;
    if (IErrorManager* errors = getErrorManager(); errors != nullptr) errors->handleError(10, getTitle());
    return false;
}

bool CPattern::checkProcessed() {
    if (isProcessed()) return true;
    if (IErrorManager* errors = getErrorManager(); errors != nullptr) errors->handleError(34, "Pattern");
    return false;
}

void CPattern::updateRepeatRemainder() {
    IParameterNotifier* notifier = getProcessorCallback();
    if (notifier != nullptr && !getStateOutput(SEW_PATTERN_REPEAT_REMAINDER).isNull())
        notifier->notifyValueChanged(SEW_PATTERN_REPEAT_REMAINDER);
}

bool CPattern::setupAll() {
    if (!checkStructure() || !calculate()) return false;
    const bool done = setupGeometry() && setupRepeat() && setupSpeedLimit() && setupScopeSets();
    if (done) alignMirror();
    return done;
}

bool CPattern::teardownAll() {
    const bool results[] = {teardownGeometry(), teardownRepeat(), teardownSpeedLimit(), teardownScopeSets()};
    return std::count(std::begin(results), std::end(results), false) == 0;
}

void CPattern::notifyControlLinkChanged(int32_t parameterId) {
    if (parameterId == SEW_PATTERN_REPEAT_COUNT)
        updateWithRepeatCount();
    else if (parameterId == SEW_PATTERN_MIRROR_VERTICAL)
        alignMirror();
    else if (parameterId == SEW_PATTERN_MIRROR_HORIZONTAL)
        invertHorizontal();
}

void CPattern::linkInput(int32_t parameterId, bool observed) {
    CParameterPtr parameter = getProperty(parameterId);
    if (parameter.isNull()) return;
    COperandPtr link(new CControlLink(parameter));
    if (observed) link->addControlLinkObserver(this);
    addControlInput(parameterId, link);
}

bool CPattern::setupGeometry() {
    linkInput(SEW_PATTERN_MIRROR_VERTICAL, true);
    linkInput(SEW_PATTERN_MIRROR_HORIZONTAL, true);
    linkInput(SEW_PATTERN_OFFSET_X, false);
    return true;
}

bool CPattern::teardownGeometry() {
    removeControlInput(SEW_PATTERN_MIRROR_VERTICAL);
    removeControlInput(SEW_PATTERN_MIRROR_HORIZONTAL);
    removeControlInput(SEW_PATTERN_OFFSET_X);
    return true;
}

bool CPattern::setupRepeat() {
    if (CParameterPtr count = getProperty(SEW_PATTERN_REPEAT_COUNT); !count.isNull()) {
        linkInput(SEW_PATTERN_REPEAT_COUNT, true);
        CParameterPtr remainder = getProperty(SEW_PATTERN_REPEAT_REMAINDER);
        if (remainder.isNull()) {
            const CVariant* max = count->getMaxValue();
            remainder = new CParameter(SEW_PATTERN_REPEAT_REMAINDER, new CVariant(0), new CVariant(0),
                                       max != nullptr ? new CVariant(max->asLong()) : nullptr);
            remainder->setTempValue(new CVariant(hasTemp(count) ? tempOf(count)->asLong() : 0));
        }
        addStateOutput(SEW_PATTERN_REPEAT_REMAINDER, COperandPtr(new CControlLink(remainder)));
        repeatCountParameter_ = count->clone();
    }
    createRepeatCondition();
    setRepeatCondition(getBuiltRepeatCondition());
    return true;
}

bool CPattern::teardownRepeat() {
    removeControlInput(SEW_PATTERN_REPEAT_COUNT);
    removeStateOutput(SEW_PATTERN_REPEAT_REMAINDER);
    setRepeatCondition(nullptr);
    setBuiltRepeatCondition(nullptr);
    return true;
}

void CPattern::createRepeatCondition() {
    if (getProperty(SEW_PATTERN_REPEAT_COUNT).isNull()) return;
    setBuiltRepeatCondition(MMU::CRcPtr<IRepeatCondition>(new CRepeatConditionCountedDescending(
        getStateOutput(SEW_PATTERN_REPEAT_REMAINDER), getControlInput(SEW_PATTERN_REPEAT_COUNT),
        "PARI::SEW_PATTERN_REPEAT_REMAINDER")));
}

void CPattern::updateWithRepeatCount() {
    CParameterPtr remainder = parameterOfLink(getStateOutput(SEW_PATTERN_REPEAT_REMAINDER));
    CParameterPtr count = parameterOfLink(getControlInput(SEW_PATTERN_REPEAT_COUNT));
    if (remainder.isNull() || count.isNull()) return;
    const int32_t newCount = hasTemp(count) ? tempOf(count)->asLong() : 0;
    const int32_t oldCount = hasTemp(repeatCountParameter_) ? tempOf(repeatCountParameter_)->asLong() : newCount;
    int32_t left = (hasTemp(remainder) ? tempOf(remainder)->asLong() : 0) + (newCount - oldCount);
    left = left > 0 ? std::min(left, newCount) : 1;
    if (newCount == 0) left = 0;
    if (IParameterNotifier* notifier = getProcessorCallback(); notifier != nullptr) {
        CParameterPtr copy(remainder->clone());
        copy->setTempValue(new CVariant(left));
        notifier->changeParameter(copy, true, true, -1, -1, -1);
        notifier->notifyValueChanged(SEW_PATTERN_REPEAT_REMAINDER);
    } else {
        // Without a generator the pattern keeps its remainder itself.
        remainder->setTempValue(new CVariant(left));
    }
    repeatCountParameter_ = count->clone();
    COperandPtr pause = findControlInput(SEW_PATTERN_TEMPORARY_BREAK_AT_END);
    CParameterPtr pending = parameterOfLink(pause);
    if (hasTemp(pending) && tempOf(pending)->asLong() != 0) {
        pending->setTempValue(new CVariant(0));
        pause->notify();
    }
}

void CPattern::alignMirror() {
    if (mirroredVertical_ != isMirroredVertical(true)) mirrorVertical(false, false, 0.0, 0.0);
}

}  // namespace USP
