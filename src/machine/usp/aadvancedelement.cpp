#include "usp/aadvancedelement.h"

#include <algorithm>
#include <cstdio>

#include "fatal/assertionfailed.h"
#include "pari/cvariant.h"
#include "usp/ierrormanager.h"
#include "usp/iparameternotifier.h"
#include "usp/uspparamids.h"
#include "usp/usptrace.h"

namespace USP {

namespace {

[[noreturn]] void refuseAdvanced(const std::string& text) {
    trace(TCSI::TL_ERROR, text);
    TQX_FATAL();
}

std::string withValue(const char* head, double value) {
    char number[64];
    std::snprintf(number, sizeof number, "%g", value);
    return std::string(head) + number + ")  base class does nothing";
}

bool hasTempLayer(const AElement::CParameterPtr& parameter) {
    return PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true);
}

int32_t tempLayerLong(const AElement::CParameterPtr& parameter) {
    return parameter->getValue(PARI::CParameter::TEMP, true)->asLong();
}

}  // namespace

AAdvancedElement::AAdvancedElement(float x, float y, const std::string& title) : AElement(x, y), title_(title) {}

AAdvancedElement::~AAdvancedElement() { children_.clear(); }

void AAdvancedElement::acquireControlInputKeys(PARI::CParamIdKeySet& keys, bool includeChildren) {
    AElement::acquireControlInputKeys(keys, includeChildren);
    if (!includeChildren) return;
    for (AElement* child : children_) child->acquireControlInputKeys(keys, true);
}

void AAdvancedElement::acquireStateOutputKeys(PARI::CParamIdKeySet& keys, bool includeChildren) {
    AElement::acquireStateOutputKeys(keys, includeChildren);
    if (!includeChildren) return;
    for (AElement* child : children_) child->acquireStateOutputKeys(keys, true);
}

// A combination takes only patterns, a pattern only segments, a segment only actions.
void AAdvancedElement::checkLevel(AElement* element) {
    const int32_t level = element->getType();
    TQX_CHECK(level >= PATTERN);
    TQX_CHECK(level <= ACTION && level == getType() + 1);
}

void AAdvancedElement::addChild(AElement* element) {
    if (element == nullptr) return;
    checkLevel(element);
    element->setOwner(this);
    children_.add(element);
}

void AAdvancedElement::clearChildren() { children_.clear(); }

void AAdvancedElement::collectActions(CElementVector& actions) {
    for (AElement* child : children_) child->collectActions(actions);
}

AElement* AAdvancedElement::findChild(AElement* element) {
    if (element == this) return this;
    return children_.find(element);
}

bool AAdvancedElement::findElementPointer(const CElementPointer& target, CElementPointer* referencing) {
    bool found = false;
    for (AElement* child : children_) found = child->findElementPointer(target, referencing) || found;
    return found;
}

int32_t AAdvancedElement::getDescendantCount() {
    int32_t count = 0;
    for (AElement* child : children_) count += child->getDescendantCount() + 1;
    return count;
}

int32_t AAdvancedElement::getElementCount(bool includeChildren) {
    if (!includeChildren) return 1;
    int32_t count = 1;
    for (AElement* child : children_) count += child->getElementCount(false);
    return count;
}

void AAdvancedElement::getCurrentLength(double& length) {
    refuseAdvanced(withValue("AAdvancedElement::getCurrentLength(", length));
}

bool AAdvancedElement::getCurrentWidth(double& width) {
    refuseAdvanced(withValue("AAdvancedElement::getCurrentWidth(", width));
}

double AAdvancedElement::getScaledExtendY() { refuseAdvanced("AAdvancedElement::getScaledExtendY()  nur in Segment!"); }

double AAdvancedElement::getScaledExtendY(double) {
    refuseAdvanced("AAdvancedElement::getScaledExtendY()  nur in Segment!");
}

std::string& AAdvancedElement::getTitle(std::string& title) {
    title = title_;
    return title;
}

void AAdvancedElement::linkChildren() {
    prepareReferences();
    for (AElement* child : children_) {
        child->setOwner(this);
        child->linkChildren();
    }
}

bool AAdvancedElement::insertChild(AElement* element, int32_t index) {
    if (element == nullptr) return false;
    checkLevel(element);
    if (!children_.insert(element, index)) return false;
    element->setOwner(this);
    return true;
}

bool AAdvancedElement::isRepeatPending() { return !repeatCondition_.isNull() && !repeatCondition_->isFulfilled(); }

bool AAdvancedElement::checkRepeatCondition() {
    double length = 0.0;
    double factor = 1.0;
    if (!scalerY_.isNull() && scalerY_->getValue(factor)) length = localPosition_.y * factor;
    if (repeatCondition_.isNull()) return false;
    return !repeatCondition_->isFulfilledWith(length);
}

bool AAdvancedElement::setupRecursive(bool force, bool recursive, bool childrenFirst) {
    if (!recursive) return setupIfNeeded(force);
    auto children = [&]() {
        for (AElement* child : children_)
            if (!child->checkBeforeSetup()) return false;
        for (AElement* child : children_)
            if (!child->setupRecursive(force, recursive, childrenFirst)) return false;
        for (AElement* child : children_)
            if (!child->checkAfterSetup()) return false;
        return true;
    };
    if (childrenFirst) return children() && setupIfNeeded(force);
    return setupIfNeeded(force) && children();
}

bool AAdvancedElement::removeChild(AElement* element) {
    if (element == nullptr || children_.indexOf(element) < 0) return false;
    element->setOwner(nullptr);
    children_.remove(element);
    return true;
}

bool AAdvancedElement::teardownRecursive(bool recursive, bool childrenFirst) {
    invalidateSetup();
    repeatCondition_ = nullptr;
    if (!recursive) return teardownAll();
    bool ok = true;
    if (!childrenFirst) ok = teardownAll() && ok;
    for (AElement* child : children_) ok = child->teardownRecursive(recursive, childrenFirst) && ok;
    if (childrenFirst) ok = teardownAll() && ok;
    return ok;
}

bool AAdvancedElement::resetRepeat() {
    if (!repeatCondition_.isNull()) repeatCondition_->reset();
    return true;
}

bool AAdvancedElement::resolveReferences(CElementPointer& pointer, bool follow) {
    bool ok = true;
    for (AElement* child : children_) ok = child->resolveReferences(pointer, follow) && ok;
    return ok;
}

bool AAdvancedElement::checkReferences() {
    bool ok = true;
    for (AElement* child : children_) ok = child->checkReferences() && ok;
    return ok;
}

void AAdvancedElement::reverseChildren(bool recursive) {
    children_.reverse();
    if (!recursive) return;
    for (AElement* child : children_) child->reverseChildren(recursive);
}

bool AAdvancedElement::finishRecursive(bool recursive, bool childrenFirst, bool flag) {
    if (!recursive) return finish(flag);
    bool ok = true;
    if (!childrenFirst) ok = finish(flag) && ok;
    for (AElement* child : children_) ok = child->finishRecursive(recursive, childrenFirst, flag) && ok;
    if (childrenFirst) ok = finish(flag) && ok;
    return ok;
}

void AAdvancedElement::setProcessorCallback(IParameterNotifier* callback) {
    AElement::setProcessorCallback(callback);
    for (AElement* child : children_) child->setProcessorCallback(callback);
}

bool AAdvancedElement::updateRepeatCondition() {
    if (!repeatCondition_.isNull() && repeatCondition_->advance()) updateRepeatRemainder();
    return true;
}

bool AAdvancedElement::checkStructureOfChildren(bool recursive, bool childrenFirst) {
    for (int32_t i = 0; i < children_.size(); ++i) {
        AElement* child = children_.getAt(i);
        if (child == nullptr || !child->checkStructureRecursive(recursive, childrenFirst)) return false;
    }
    return true;
}

bool AAdvancedElement::checkProcessedOfChildren(bool recursive, bool childrenFirst) {
    bool ok = true;
    for (AElement* child : children_) ok = child->checkProcessedRecursive(recursive, childrenFirst) && ok;
    return ok;
}

bool AAdvancedElement::isReverseAllowed(int32_t parameterId) {
    if (parameterId != SEW_PERMANENT_REVERSE_Y_NOT_ALLOWED && parameterId != SEW_TEMPORARY_REVERSE_Y_NOT_ALLOWED)
        return true;
    COperandPtr link = findStateOutput(parameterId);
    if (link.isNull()) return true;
    CParameterPtr parameter = link->getParameter();
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return true;
    return !parameter->getValue(PARI::CParameter::TEMP, true)->asBool();
}

void AAdvancedElement::copyAdvancedInto(AAdvancedElement& copy) const {
    copyElementInto(copy);
    copy.boundingRect_ = boundingRect_;
    copy.title_ = title_;
    copy.extentMin_ = extentMin_;
    copy.calculatedLength_ = calculatedLength_;
    copy.extentMax_ = extentMax_;
    copy.localPosition_ = localPosition_;
    copy.position_ = position_;
    copy.storedValue_ = storedValue_;
    for (AElement* child : children_) copy.addChild(child->makeDeepCopy());
}

void AAdvancedElement::addMissingProperty(int32_t parameterId, float value, float min, float max) {
    if (!getProperty(parameterId).isNull()) return;
    setProperty(CParameterPtr(new PARI::CParameter(static_cast<uint16_t>(parameterId), new PARI::CVariant(value),
                                                   new PARI::CVariant(min), new PARI::CVariant(max))));
    reportWarning(2, parameterId);
}

bool AAdvancedElement::restrictScaleRange(bool x, const CParameterPtr& parameter, const char* emptyRangeText) {
    IErrorManager* errors = getErrorManager();
    double low = 0.0;
    double high = 0.0;
    if (x)
        getScaleRangeX(low, high);
    else
        getScaleRangeY(low, high);
    if (high < low) {
        if (errors != nullptr)
            errors->handleError(x ? 15 : 16,
                                x ? "ScaleMinActionsX > ScaleMaxActionsX" : "ScaleMinActionsY > ScaleMaxActionsY");
        return false;
    }
    const double targetMin = std::max(low, 0.0);
    const double targetMax = std::min(high, 100.0);
    if (targetMax < targetMin) {
        if (errors != nullptr) errors->handleError(x ? 20 : 21, emptyRangeText);
        return false;
    }
    restrictParameterRange(static_cast<float>(targetMin), static_cast<float>(targetMax), parameter);
    return true;
}

bool AAdvancedElement::isMirroredVerticalBy(int32_t mirrorId, bool cumulative) {
    CParameterPtr mirror = getProperty(mirrorId);
    const bool own = hasTempLayer(mirror) && mirror->getValue(PARI::CParameter::TEMP, true)->asBool();
    if (!cumulative) return own;
    AElement* owner = getOwner();
    return own != (owner != nullptr && owner->isMirroredVertical(true));
}

bool AAdvancedElement::hasOwnOrChildUserSettings() {
    bool any = traceUserSettings(getPropertySet());
    for (int32_t i = 0; i < getChildCount(); ++i)
        if (AElement* child = getChild(i); child != nullptr && child->hasUserSettings()) any = true;
    return any;
}

void AAdvancedElement::followRepeatCount(int32_t remainderId, int32_t countId, CParameterPtr& lastCount) {
    COperandPtr remainderLink = getStateOutput(remainderId);
    COperandPtr countLink = getControlInput(countId);
    CParameterPtr remainder = remainderLink.isNull() ? CParameterPtr() : remainderLink->getParameter();
    CParameterPtr count = countLink.isNull() ? CParameterPtr() : countLink->getParameter();
    if (remainder.isNull() || count.isNull()) return;
    const int32_t newCount = hasTempLayer(count) ? tempLayerLong(count) : 0;
    const int32_t oldCount = hasTempLayer(lastCount) ? tempLayerLong(lastCount) : newCount;
    // Taken in 64 bits: counts from outside may lie at the ends of the 32-bit range.
    const int64_t sum =
        int64_t{hasTempLayer(remainder) ? tempLayerLong(remainder) : 0} + (int64_t{newCount} - oldCount);
    int32_t left = sum > 0 ? static_cast<int32_t>(std::min<int64_t>(sum, newCount)) : 1;
    if (newCount == 0) left = 0;
    if (IParameterNotifier* notifier = getProcessorCallback(); notifier != nullptr) {
        CParameterPtr copy(remainder->clone());
        copy->setTempValue(new PARI::CVariant(left));
        notifier->changeParameter(copy, true, true, -1, -1, -1);
        notifier->notifyValueChanged(remainderId);
    } else {
        // Without a generator the element keeps its remainder itself.
        remainder->setTempValue(new PARI::CVariant(left));
    }
    lastCount = count->clone();
}

void AAdvancedElement::releaseScaling() {
    for (int32_t id : {SEW_MACHINE_RANGE_X, SEW_RESTRICTED_RANGE_X, SEW_MACHINE_RANGE_Y})
        if (COperandPtr range = findControlInput(id); !range.isNull()) range->removeControlLinkObserver(this);
    setScalerX(nullptr);
    setScalerY(nullptr);
    setTranslatorX(nullptr);
}

void AAdvancedElement::copyLayers(const CParameterPtr& source, const CParameterPtr& target, double divisor,
                                  std::initializer_list<int32_t> layers) {
    if (source.isNull() || target.isNull() || divisor == 0.0) return;
    for (int32_t layer : layers) {
        if (!source->isLayerSet(layer)) continue;
        auto* value = new PARI::CVariant(static_cast<float>(source->getValue(layer, false)->asDouble() / divisor));
        if (layer == PARI::CParameter::TEMP)
            target->setTempValue(value);
        else if (layer == PARI::CParameter::USER)
            target->setUserValue(value);
        else
            target->setDefaultValue(value);
    }
}

void AAdvancedElement::setInputRange(const CParameterPtr& input, double lower, double upper,
                                     IParameterNotifier* notifier) {
    if (notifier != nullptr) {
        CParameterPtr copy(input->clone());
        copy->setMinOverride(new PARI::CVariant(static_cast<float>(lower)));
        copy->setMaxOverride(new PARI::CVariant(static_cast<float>(upper)));
        notifier->changeRange(copy, true, false, -1, -1, -1);
    }
    input->setMinOverride(new PARI::CVariant(static_cast<float>(lower)));
    input->setMaxOverride(new PARI::CVariant(static_cast<float>(upper)));
}

}  // namespace USP
