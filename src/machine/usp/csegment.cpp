#include "usp/csegment.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "fatal/assertionfailed.h"
#include "mmu/cpagedpool.h"
#include "pari/cvariant.h"
#include "seri/attributes.h"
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

MMU::CPagedPool& segmentPool() {
    static auto* pool = new MMU::CPagedPool(sizeof(CSegment));
    return *pool;
}

bool hasTemp(const AElement::CParameterPtr& parameter) {
    return PARI::parameterHasValue(parameter, CParameter::TEMP, true);
}

CVariant* tempOf(const AElement::CParameterPtr& parameter) { return parameter->getValue(CParameter::TEMP, true); }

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
    IElementFactory* elements = AElement::getElementFactory();
    SERI::IComplexTypeFactory* operands = elements != nullptr ? elements->getOperandFactory() : nullptr;
    if (operands == nullptr) operands = AElement::getOperandFactory();
    return operands != nullptr ? operands : COperandFactory::getInstance();
}

// Replaces the element's parameters by a copy of the given ones.
void replaceProperties(AElement* element, PARI::IParameterSet* source) {
    element->deletePropertySet();
    if (source != nullptr) element->setPropertySet(*source);
}

}  // namespace

void* CSegment::operator new(std::size_t size) {
    TQX_CHECK(size == sizeof(CSegment));
    return segmentPool().allocate();
}

void CSegment::operator delete(void* block) { segmentPool().free(block); }

CSegment::CSegment(float x, float y) : AAdvancedElement(x, y, "(segment)") {}

CSegment::~CSegment() {
    deleteRefProperties();
    masterActions_.clear();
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
    AAdvancedElement::read(streamer);
    addReferencesToChildren();
    refOffX_ = adopt(refOffXPlain_);
    refExtX_ = adopt(refExtXPlain_);
    refExtY_ = adopt(refExtYPlain_);
    if (refPropertyPlain_ != nullptr) {
        auto* map = dynamic_cast<COperandMap*>(refPropertyPlain_);
        if (map == nullptr) {
            delete refPropertyPlain_;
        } else if (map->getSize() == 0) {
            delete map;
        } else {
            deleteRefProperties();
            refPropertyMap_ = map;
        }
        refPropertyPlain_ = nullptr;
    }
    copyMasterActionsFrom(children());
    return streamer;
}

SERI::IOutputStreamer& CSegment::write(SERI::IOutputStreamer& streamer) {
    writing_ = true;
    AAdvancedElement::write(streamer);
    writing_ = false;
    return streamer;
}

void CSegment::describeAttributes(SERI::ISerContext& context) {
    std::string title = getTitle();
    SERI::addAttribute(context, "Title", title);
    setTitle(title);
    SERI::IComplexTypeFactory* operands = operandFactory();
    if (writing_) {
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
    masterActions_.clear();
    for (int32_t i = 0; i < actions.size(); ++i)
        if (AElement* action = actions.getAt(i); action != nullptr) masterActions_.add(action->makeDeepCopy());
}

void CSegment::makeActionsMaster() {
    masterActions_.clear();
    for (int32_t i = 0; i < getChildCount(); ++i)
        if (AElement* action = getChild(i); action != nullptr) masterActions_.add(action);
}

void CSegment::addControlInput(int32_t parameterId, const COperandPtr& operand) {
    if (getControlInput(parameterId).isNull()) AAdvancedElement::addControlInput(parameterId, operand);
}

void CSegment::traceWalkWarning(const std::string& text, int32_t index) {
    AElement* pattern = getOwner();
    AElement* combination = pattern != nullptr ? pattern->getOwner() : nullptr;
    const std::string title = *getTitle() != '\0' ? getTitle() : "unknown";
    trace(TCSI::TL_WARNING, text + "  ActionIdx = " + std::to_string(index) + "  combinationTitle = " +
                                (combination != nullptr ? combination->getTitle() : "unknownCombinationTitle") +
                                " patternTitle: " + (pattern != nullptr ? pattern->getTitle() : "unkownPatternTitle") +
                                "  segmentTitle: " + title);
}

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
            accumulatedX += x;
            step = i == n - 1 ? std::fabs(x + static_cast<float>(getChild(0)->getX())) : std::fabs(x);
        }
        if (i == n - 1 && i > 0 && std::fabs(accumulatedX) >= 0.01F)
            traceWalkWarning(" accumulatedX nach dem StopSkip ist nicht auf 0.0    --> accumulatedX = " +
                                 std::to_string(accumulatedX),
                             i);
        double left = -10000.0;
        double right = 10000.0;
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
        rect.include({sumX, sumY}, i == 0);
        setExtentMin(std::min(getExtentMin(), accumulatedX));
        setExtentMax(std::max(getExtentMax(), accumulatedX));
        if (getCalculatedLength() < step) setCalculatedLength(step);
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
    setLocalPosition({sumX, sumY});
    return true;
}

void CSegment::findExtrema(bool axisX, double& nearestNegative, double& nearestPositive, double& farthestNegative,
                           double& farthestPositive) {
    for (int32_t i = 0; i < getChildCount(); ++i) {
        AElement* action = getChild(i);
        TQX_CHECK(action != nullptr);
        const double value = axisX ? action->getX() : action->getY();
        if (value < 0.0) {
            nearestNegative = std::max(nearestNegative, value);
            farthestNegative = std::min(farthestNegative, value);
        } else {
            nearestPositive = std::min(nearestPositive, value);
            farthestPositive = std::max(farthestPositive, value);
        }
    }
}

void CSegment::findCoordinateExtremaX(double& nearestNegative, double& nearestPositive, double& farthestNegative,
                                      double& farthestPositive, int32_t, int32_t) {
    findExtrema(true, nearestNegative, nearestPositive, farthestNegative, farthestPositive);
}

void CSegment::findCoordinateExtremaY(double& nearestNegative, double& nearestPositive, double& farthestNegative,
                                      double& farthestPositive, int32_t, int32_t) {
    findExtrema(false, nearestNegative, nearestPositive, farthestNegative, farthestPositive);
}

void CSegment::getDesignRange(double& left, double& right) {
    AElement* pattern = getOwner();
    const CUspRect rect = hasReferences() || pattern == nullptr ? getBoundingRect() : pattern->getBoundingRect();
    left = rect.getLeft();
    right = rect.getRight();
}

double CSegment::getFirstAbsoluteX() { return getChildCount() > 0 ? getChild(0)->getX() : 0.0; }

double CSegment::getFirstAbsoluteY() { return getChildCount() > 1 ? getChild(1)->getY() : 0.0; }

double CSegment::getLastAbsoluteX() {
    AElement* last = getChild(getChildCount() - 1);
    return last != nullptr ? last->getX() : 0.0;
}

double CSegment::getLastAbsoluteY() {
    AElement* last = getChild(getChildCount() - 1);
    return last != nullptr ? last->getY() : 0.0;
}

AElement::CParameterPtr CSegment::getProperty(int32_t parameterId) {
    CParameterPtr own = AAdvancedElement::getProperty(parameterId);
    if (!own.isNull()) return own;
    COperandPtr reference = getRefProperty(parameterId);
    return reference.isNull() ? CParameterPtr() : reference->getParameter();
}

AElement::CParameterPtr CSegment::getPropertyCopy(int32_t parameterId) {
    CParameterPtr parameter = getProperty(parameterId);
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
    return AAdvancedElement::hasProperty(parameterId) || hasRefProperty(parameterId);
}

bool CSegment::hasRefProperty(int32_t parameterId) {
    return refPropertyMap_ != nullptr && refPropertyMap_->hasOperand(static_cast<uint32_t>(parameterId));
}

void CSegment::setRefProperty(int32_t parameterId, const COperandPtr& operand) {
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
    if (refPropertyMap_->getSize() == 0) deleteRefProperties();
}

void CSegment::setRefPropertyMap(COperandMap* map) {
    if (map == nullptr || map->getSize() == 0) return;
    if (refPropertyMap_ == nullptr) refPropertyMap_ = new COperandMap();
    *refPropertyMap_ = *map;
}

int32_t CSegment::getRepeatCount() {
    CParameterPtr count = getProperty(SEW_SEGMENT_REPEAT_COUNT);
    if (!hasTemp(count)) return 1;
    const int32_t value = tempOf(count)->asLong();
    return value == 0 ? 9999 : value;
}

int32_t CSegment::getRepeatCountRemainder() {
    COperandPtr output = getStateOutput(SEW_SEGMENT_REPEAT_REMAINDER);
    CParameterPtr remainder = output.isNull() ? CParameterPtr() : output->getParameter();
    return hasTemp(remainder) ? tempOf(remainder)->asLong() : 0;
}

bool CSegment::isMirroredVertical(bool cumulative) {
    CParameterPtr mirror = getProperty(SEW_SEGMENT_MIRROR_VERTICAL);
    const bool own = hasTemp(mirror) && tempOf(mirror)->asBool();
    if (!cumulative) return own;
    AElement* owner = getOwner();
    return own != (owner != nullptr && owner->isMirroredVertical(true));
}

bool CSegment::hasUserSettings() {
    bool any = traceUserSettings(getPropertySet());
    for (int32_t i = 0; i < getChildCount(); ++i)
        if (AElement* action = getChild(i); action != nullptr && action->hasUserSettings()) any = true;
    return any;
}

void CSegment::invertHorizontal() {
    CParameterPtr offset = getProperty(SEW_SEGMENT_OFFSET_X);
    if (!hasTemp(offset)) return;
    const float negated = -tempOf(offset)->asFloat();
    offset->setTempFloat(negated);
    if (COperandPtr link = getControlInput(SEW_OFFSET_X); !link.isNull() && !link->getParameter().isNull())
        link->getParameter()->setTempFloat(negated);
}

AElement* CSegment::makeDeepCopy() {
    IElementFactory* factory = getElementFactory();
    TQX_CHECK(factory != nullptr);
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
    copy->copyMasterActionsFrom(masterActions_);
    return copy;
}

void CSegment::mirrorVertical(bool keepSign, bool, double axis, double) {
    const int32_t n = getChildCount();
    if (n <= 1 || getOwner() == nullptr) return;
    std::vector<AElement*> actions;
    for (int32_t i = 0; i < n; ++i) actions.push_back(getChild(i));
    for (AElement* action : actions) TQX_CHECK(action != nullptr);
    const std::string where =
        std::string(" **** Pattern: ") + getOwner()->getTitle() + " Segment: " + std::string(getTitle());
    float sum = 0.0F;
    for (AElement* action : actions) {
        sum += static_cast<float>(action->getX());
        if (sum < -4.501F || sum > 4.501F)
            trace(TCSI::TL_WARNING, "USP::CSegment::mirrorVertical()  ==> absX ist ausserhalb des Bereichs  absX = " +
                                        std::to_string(sum) + where);
    }
    if (std::fabs(-sum) > 0.001F)
        trace(TCSI::TL_WARNING, "USP::CSegment::mirrorVertical()  ==> der StopSkip stimmt um " + std::to_string(-sum) +
                                    " nicht!" + where);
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
    for (int32_t k = 1; k <= n - 2; ++k) {
        PARI::IParameterSet* next = order[k + 1]->getPropertySet();
        order[k]->deletePropertySet();
        if (next != nullptr) order[k]->setPropertySet(*next);
    }
    CElementVector reordered;
    for (AElement* action : order) reordered.add(action);
    children() = reordered;
}

bool CSegment::checkStructure() {
    if (getChildCount() > 1) return true;
    if (IErrorManager* errors = getErrorManager(); errors != nullptr) errors->handleError(9, "Segment");
    return false;
}

bool CSegment::checkProcessed() {
    if (isProcessed()) return true;
    if (IErrorManager* errors = getErrorManager(); errors != nullptr) errors->handleError(34, "Segment");
    return false;
}

bool CSegment::setupAll() { return checkStructure() && calculate() && setupSpeedLimit() && setupScopeSets(); }

bool CSegment::teardownAll() {
    const bool speed = teardownSpeedLimit();
    const bool scopes = teardownScopeSets();
    return speed && scopes;
}

}  // namespace USP
