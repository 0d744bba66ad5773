#include "usp/ccombination.h"

#include <algorithm>

#include "fatal/assertionfailed.h"
#include "mmu/cuntypedmempool.h"
#include "pari/cparaminfo.h"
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

MMU::CUntypedMemPool& combinationPool() {
    static auto* pool = new MMU::CUntypedMemPool(32, sizeof(CCombination), "CCombination");
    return *pool;
}

// Built during static set-up.
[[maybe_unused]] const bool kPoolBuilt = (combinationPool(), true);

bool hasTemp(const AElement::CParameterPtr& parameter) {
    return PARI::parameterHasValue(parameter, CParameter::TEMP, true);
}

CVariant* tempOf(const AElement::CParameterPtr& parameter) { return parameter->getValue(CParameter::TEMP, true); }

int32_t longOf(const CVariant* value, int32_t fallback) { return value != nullptr ? value->asLong() : fallback; }

AElement::CParameterPtr parameterOfLink(const AElement::COperandPtr& link) {
    return link.isNull() ? AElement::CParameterPtr() : link->getParameter();
}

constexpr int32_t equipmentOutputs[] = {TQX_PRESSER_FOOT_ALTERNATIVES, TQX_PRESSER_FOOT_ACCESSORIES,
                                        TQX_NEEDLE_RECOMMENDATION,     TQX_NEEDLE_ALTERNATIVES,
                                        TQX_NEEDLE_ACCESSORIES,        TQX_STITCH_PLATE_RECOMMENDATION,
                                        TQX_STITCH_PLATE_ALTERNATIVES, TQX_STITCH_PLATE_ACCESSORIES};

void idsOf(const CCombination::CLinkMap& links, std::vector<int32_t>& ids) {
    ids.clear();
    for (const auto& entry : links) ids.push_back(entry.first);
}

void keysOf(const std::vector<int32_t>& ids, PARI::CParamIdKeySet& keys) {
    keys.clear();
    for (int32_t id : ids) keys.insert(id);
}

AElement::COperandPtr findLinked(const CCombination::CLinkMap& links, int32_t parameterId) {
    auto it = links.find(parameterId);
    return it != links.end() ? it->second : AElement::COperandPtr();
}

}  // namespace

void* CCombination::operator new(std::size_t size) {
    TQX_CHECK(size == sizeof(CCombination));
    return combinationPool().allocate();
}

void CCombination::operator delete(void* block) { combinationPool().free(block); }

CCombination::CCombination(float x, float y) : AAdvancedElement(x, y, "(combination)") {}

CCombination::~CCombination() {
    repeatCountSnapshot_.release();
    linkedControlInputs_.clear();
    linkedStateOutputs_.clear();
    treeChanged();
}

void CCombination::describeAttributes(SERI::ISerContext& context) {
    std::string title = getTitle();
    SERI::addAttribute(context, "Title", title);
    setTitle(title);
    describeProperty(context);
}

bool CCombination::calculate() {
    setCalculatedLength(0.0F);
    setExtentMin(0.0F);
    setExtentMax(0.0F);
    setMinFfx(0.0F);
    setMaxFfx(0.0F);
    setMinY(0.0F);
    setMaxY(0.0F);
    setFfxSpan(0.0F);
    setMaxStepY(0.0F);
    setSkippedActions(false);
    setMaxSpeed(2147483647);
    if (CParameterPtr speed = getProperty(SEW_MAX_SPEED); hasTemp(speed)) setMaxSpeed(tempOf(speed)->asLong());
    for (int32_t i = 0; i < getChildCount(); ++i) {
        AElement* pattern = getChild(i);
        if (pattern == nullptr || !pattern->calculate()) return false;
        setMaxSpeed(std::min(getMaxSpeed(), pattern->getMaxSpeed()));
        setCalculatedLength(std::max(getCalculatedLength(), pattern->getCalculatedLength()));
        setFfxSpan(std::max(getFfxSpan(), pattern->getFfxSpan()));
        setMaxStepY(std::max(getMaxStepY(), pattern->getMaxStepY()));
        if (i == 0) {
            setExtentMin(pattern->getExtentMin());
            setExtentMax(pattern->getExtentMax());
            setMinFfx(pattern->getMinFfx());
            setMaxFfx(pattern->getMaxFfx());
            setMinY(pattern->getMinY());
            setMaxY(pattern->getMaxY());
            setPosition(pattern->getPosition());
        } else {
            setExtentMin(std::min(getExtentMin(), pattern->getExtentMin()));
            setExtentMax(std::max(getExtentMax(), pattern->getExtentMax()));
            setMinFfx(std::min(getMinFfx(), pattern->getMinFfx()));
            setMaxFfx(std::max(getMaxFfx(), pattern->getMaxFfx()));
            setMinY(std::min(getMinY(), pattern->getMinY()));
            setMaxY(std::max(getMaxY(), pattern->getMaxY()));
        }
        if (pattern->hasSkippedActions()) setSkippedActions(true);
    }
    return true;
}

AElement::COperandPtr CCombination::getControlInput(int32_t parameterId) {
    COperandPtr own = AAdvancedElement::getControlInput(parameterId);
    return own.isNull() ? findLinked(linkedControlInputs_, parameterId) : own;
}

AElement::COperandPtr CCombination::getStateOutput(int32_t parameterId) {
    COperandPtr own = AAdvancedElement::getStateOutput(parameterId);
    return own.isNull() ? findLinked(linkedStateOutputs_, parameterId) : own;
}

void CCombination::getCombinationControlInputKeys(PARI::CParamIdKeySet& keys) { keysOf(linkedControlInputIds_, keys); }

void CCombination::getCombinationStateOutputKeys(PARI::CParamIdKeySet& keys) { keysOf(linkedStateOutputIds_, keys); }

void CCombination::setCombinationControlInputKeys(const PARI::CParamIdKeySet& keys) {
    keys.toVector(linkedControlInputIds_);
}

void CCombination::setCombinationStateOutputKeys(const PARI::CParamIdKeySet& keys) {
    keys.toVector(linkedStateOutputIds_);
}

void CCombination::setLinkedControlInputs(const CLinkMap& links) {
    linkedControlInputs_ = links;
    idsOf(linkedControlInputs_, linkedControlInputIds_);
    treeChanged();
}

void CCombination::setLinkedStateOutputs(const CLinkMap& links) {
    linkedStateOutputs_ = links;
    idsOf(linkedStateOutputs_, linkedStateOutputIds_);
    treeChanged();
}

int32_t CCombination::getRepeatCount() {
    CParameterPtr count = getProperty(SEW_COMBINATION_REPEAT_COUNT);
    // A stored combination may lack the count: it is sewn once.
    if (!hasTemp(count)) return 1;
    const int32_t value = tempOf(count)->asLong();
    return value == 0 ? 9999 : value;
}

int32_t CCombination::getRepeatCountRemainder() {
    CParameterPtr remainder = parameterOfLink(getStateOutput(SEW_COMBINATION_REPEAT_REMAINDER));
    if (remainder.isNull()) return 0;
    const int32_t value = hasTemp(remainder) ? tempOf(remainder)->asLong() : 0;
    if (value != 0) return value;
    CParameterPtr count = getProperty(SEW_COMBINATION_REPEAT_COUNT);
    return hasTemp(count) && tempOf(count)->asLong() == 0 ? 9999 : 0;
}

bool CCombination::isMirroredVertical(bool) {
    CParameterPtr mirror = getProperty(SEW_COMBINATION_MIRROR_VERTICAL);
    return hasTemp(mirror) && tempOf(mirror)->asBool();
}

bool CCombination::hasUserSettings() {
    bool any = traceUserSettings(getPropertySet());
    for (int32_t i = 0; i < getChildCount(); ++i)
        if (AElement* pattern = getChild(i); pattern != nullptr && pattern->hasUserSettings()) any = true;
    return any;
}

void CCombination::invertHorizontal() {
    for (int32_t i = 0; i < getChildCount(); ++i) {
        AElement* pattern = getChild(i);
        TQX_CHECK(pattern != nullptr);
        pattern->invertHorizontal();
    }
    CParameterPtr offset = getProperty(SEW_COMBINATION_OFFSET_X);
    if (!hasTemp(offset)) return;
    CVariant* value = tempOf(offset);
    offset->setTempValue(value->getType() == CVariant::TYPE_FLOAT ? new CVariant(-value->asFloat())
                                                                  : new CVariant(-value->asLong()));
}

AElement* CCombination::makeDeepCopy() {
    IElementFactory* factory = getElementFactory();
    TQX_CHECK(factory != nullptr);
    AElement* copy = factory->createCombination();
    copy->setObjectId(objectId_);
    if (getPropertySet() != nullptr) copy->setPropertySet(*getPropertySet());
    copy->setTitle(getTitle());
    for (int32_t i = 0; i < getChildCount(); ++i)
        if (AElement* pattern = getChild(i); pattern != nullptr) copy->addChild(pattern->makeDeepCopy());
    return copy;
}

void CCombination::mirrorVertical(bool, bool, double axis, double offset) {
    reverseChildren(false);
    for (int32_t i = 0; i < getChildCount(); ++i)
        if (AElement* pattern = getChild(i); pattern != nullptr) pattern->mirrorVertical(false, false, axis, offset);
}

bool CCombination::checkStructure() {
    IErrorManager* errors = getErrorManager();
    if (CParameterPtr release = getProperty(SEW_COMBINATION_RELEASE_INFO); hasTemp(release)) {
        const std::string text = tempOf(release)->asString();
        if (!text.empty() && errors != nullptr) errors->handleError(58, text.c_str());
    }
    if (isCombinationMode() && (hasLmsIsActive() || isManualLengthControl() || hasStitchCounterIsActive())) {
        if (errors != nullptr) errors->handleError(29, "ButtonholeMode in CombinationMode");
        return false;
    }
    if (getChildCount() < 1) {
        if (errors != nullptr) errors->handleError(11, "Combination");
        return false;
    }
    return true;
}

bool CCombination::checkProcessed() {
    if (isProcessed()) return true;
    if (IErrorManager* errors = getErrorManager(); errors != nullptr) errors->handleError(34, "Combination");
    return false;
}

void CCombination::updateRepeatRemainder() {
    IParameterNotifier* notifier = getProcessorCallback();
    if (notifier != nullptr && !getStateOutput(SEW_COMBINATION_REPEAT_REMAINDER).isNull())
        notifier->notifyValueChanged(SEW_COMBINATION_REPEAT_REMAINDER);
}

bool CCombination::setupAll() {
    if (!checkStructure() || !calculate()) return false;
    return setupHasUserSettings() && setupActivePattern() && setupBaseline() && setupElongation() &&
           setupCombinationProperties() && setupMachineEquipment() && setupMeasuringMode() && setupRepeatCount() &&
           setupFadeAndBreak() && setupSpeedLimit() && setupBalance() && setupThreadTension() &&
           setupPresserFootPressure() && setupScopeSets();
}

bool CCombination::teardownAll() {
    const bool results[] = {
        teardownHasUserSettings(),       teardownActivePattern(),    teardownBaseline(),      teardownElongation(),
        teardownCombinationProperties(), teardownMachineEquipment(), teardownMeasuringMode(), teardownRepeatCount(),
        teardownFadeAndBreak(),          teardownSpeedLimit(),       teardownBalance(),       teardownThreadTension(),
        teardownPresserFootPressure(),   teardownScopeSets()};
    return std::count(std::begin(results), std::end(results), false) == 0;
}

bool CCombination::setupThreadTension() {
    linkInput(SEW_COMBINATION_THREAD_TENSION_OFFSET);
    return true;
}

void CCombination::notifyControlLinkChanged(int32_t parameterId) {
    if (parameterId == SEW_COMBINATION_REPEAT_COUNT)
        onRepeatCountChanged();
    else if (parameterId == SEW_COMBINATION_MIRROR_HORIZONTAL)
        invertHorizontal();
}

void CCombination::linkInput(int32_t parameterId) {
    if (CParameterPtr parameter = getProperty(parameterId); !parameter.isNull())
        addControlInput(parameterId, COperandPtr(new CControlLink(parameter)));
}

void CCombination::linkOutput(int32_t parameterId) {
    if (CParameterPtr parameter = getProperty(parameterId); !parameter.isNull())
        addStateOutput(parameterId, COperandPtr(new CControlLink(parameter)));
}

bool CCombination::setupActivePattern() {
    linkInput(SEW_SELECTED_PATTERN_INDEX);
    return true;
}

bool CCombination::setupBaseline() {
    double descender = 0.0;
    for (int32_t i = 0; i < getChildCount(); ++i)
        if (AElement* pattern = getChild(i); pattern != nullptr)
            descender = std::max(descender, pattern->getDescender());
    CParameterPtr baseline(new CParameter(SEW_BASELINE_POSITION, new CVariant(static_cast<float>(descender)),
                                          new CVariant(0.0F), new CVariant(10000.0F)));
    COperandPtr output = findStateOutput(SEW_BASELINE_POSITION);
    if (output.isNull())
        addStateOutput(SEW_BASELINE_POSITION, COperandPtr(new CControlLink(baseline)));
    else
        output->setParameter(baseline);
    return true;
}

bool CCombination::setupCombinationProperties() {
    if (CParameterPtr mirror = getProperty(SEW_COMBINATION_MIRROR_HORIZONTAL); !mirror.isNull()) {
        COperandPtr link(new CControlLink(mirror));
        link->addControlLinkObserver(this);
        addControlInput(SEW_COMBINATION_MIRROR_HORIZONTAL, link);
    }
    linkInput(SEW_COMBINATION_MIRROR_VERTICAL);
    linkInput(SEW_COMBINATION_THREAD_TENSION_OFFSET);
    linkInput(SEW_COMBINATION_ORIENTATION_ANGLE);
    for (int32_t id : {SEW_COMBINATION_OVERALL_WIDTH, SEW_COMBINATION_OVERALL_LENGTH}) {
        CParameterPtr parameter = getProperty(id);
        if (parameter.isNull()) parameter = new CParameter(static_cast<uint16_t>(id), new CVariant(0.0F));
        addControlInput(id, COperandPtr(new CControlLink(parameter)));
    }
    CParameterPtr sibling = getProperty(SEW_PATTERN_SIBLING_INDEX);
    if (sibling.isNull()) return true;
    if (!hasTemp(sibling)) {
        trace(TCSI::TL_WARNING, std::string(getTitle()) + ":  Property  " +
                                    PARI::CParamInfo::getName(SEW_PATTERN_SIBLING_INDEX) + "  has no default value!!!");
        sibling = new CParameter(SEW_PATTERN_SIBLING_INDEX, new CVariant(0), new CVariant(0), new CVariant(1));
    }
    addControlInput(SEW_PATTERN_SIBLING_INDEX, COperandPtr(new CControlLink(sibling)));
    return true;
}

bool CCombination::setupHasUserSettings() {
    CParameterPtr parameter = getProperty(SEW_PATTERN_HAS_USER_SETTINGS);
    if (parameter.isNull()) parameter = new CParameter(SEW_PATTERN_HAS_USER_SETTINGS, new CVariant(false));
    addStateOutput(SEW_PATTERN_HAS_USER_SETTINGS, COperandPtr(new CControlLink(parameter)));
    return true;
}

bool CCombination::setupMachineEquipment() {
    linkInput(TQX_PRESSER_FOOT_RECOMMENDATION);
    for (int32_t id : equipmentOutputs) linkOutput(id);
    return true;
}

bool CCombination::setupMeasuringMode() {
    linkInput(SEW_LENGTH_CONTROL_MODE);
    return true;
}

bool CCombination::setupRepeatCount() {
    if (CParameterPtr count = getProperty(SEW_COMBINATION_REPEAT_COUNT); !count.isNull()) {
        COperandPtr link(new CControlLink(count));
        link->addControlLinkObserver(this);
        addControlInput(SEW_COMBINATION_REPEAT_COUNT, link);
        CParameterPtr remainder = getProperty(SEW_COMBINATION_REPEAT_REMAINDER);
        if (remainder.isNull()) {
            const CVariant* max = count->getMaxValue();
            remainder = new CParameter(SEW_COMBINATION_REPEAT_REMAINDER,
                                       new CVariant(longOf(count->getValue(CParameter::DEFAULT, true), 0)),
                                       new CVariant(0), max != nullptr ? new CVariant(max->asLong()) : nullptr);
            remainder->setTempValue(new CVariant(hasTemp(count) ? tempOf(count)->asLong() : 0));
        }
        addStateOutput(SEW_COMBINATION_REPEAT_REMAINDER, COperandPtr(new CControlLink(remainder)));
        repeatCountSnapshot_ = count->clone();
    }
    createRepeatCondition();
    setRepeatCondition(getBuiltRepeatCondition());
    return true;
}

void CCombination::createRepeatCondition() {
    if (getProperty(SEW_COMBINATION_REPEAT_COUNT).isNull()) return;
    setBuiltRepeatCondition(MMU::CRcPtr<IRepeatCondition>(new CRepeatConditionCountedDescending(
        getStateOutput(SEW_COMBINATION_REPEAT_REMAINDER), getControlInput(SEW_COMBINATION_REPEAT_COUNT),
        "PARI::SEW_COMBINATION_REPEAT_REMAINDER")));
}

bool CCombination::teardownActivePattern() {
    removeControlInput(SEW_SELECTED_PATTERN_INDEX);
    removeControlInput(SEW_PATTERN_SIBLING_INDEX);
    return true;
}

bool CCombination::teardownBaseline() {
    removeStateOutput(SEW_BASELINE_POSITION);
    return true;
}

bool CCombination::teardownCombinationProperties() {
    removeControlInput(SEW_COMBINATION_THREAD_TENSION_OFFSET);
    removeControlInput(SEW_COMBINATION_MIRROR_HORIZONTAL);
    removeControlInput(SEW_COMBINATION_MIRROR_VERTICAL);
    removeControlInput(SEW_COMBINATION_ORIENTATION_ANGLE);
    return true;
}

bool CCombination::teardownHasUserSettings() {
    removeStateOutput(SEW_PATTERN_HAS_USER_SETTINGS);
    return true;
}

bool CCombination::teardownMachineEquipment() {
    removeControlInput(TQX_PRESSER_FOOT_RECOMMENDATION);
    for (int32_t id : equipmentOutputs) removeStateOutput(id);
    return true;
}

bool CCombination::teardownMeasuringMode() {
    removeControlInput(SEW_LENGTH_CONTROL_MODE);
    return true;
}

bool CCombination::teardownRepeatCount() {
    removeControlInput(SEW_COMBINATION_REPEAT_COUNT);
    removeStateOutput(SEW_COMBINATION_REPEAT_REMAINDER);
    setRepeatCondition(nullptr);
    setBuiltRepeatCondition(nullptr);
    return true;
}

void CCombination::onRepeatCountChanged() {
    CParameterPtr remainder = parameterOfLink(getStateOutput(SEW_COMBINATION_REPEAT_REMAINDER));
    CParameterPtr count = parameterOfLink(getControlInput(SEW_COMBINATION_REPEAT_COUNT));
    if (remainder.isNull() || count.isNull()) return;
    const int32_t newCount = hasTemp(count) ? tempOf(count)->asLong() : 0;
    const int32_t oldCount = hasTemp(repeatCountSnapshot_) ? tempOf(repeatCountSnapshot_)->asLong() : newCount;
    // Taken in 64 bits: counts from outside may lie at the ends of the 32-bit range.
    int64_t left = int64_t{hasTemp(remainder) ? tempOf(remainder)->asLong() : 0} + (int64_t{newCount} - oldCount);
    if (left < 1)
        left = 1;
    else if (left >= newCount)
        left = newCount;
    if (newCount == 0) left = 0;
    const auto kept = static_cast<int32_t>(left);  // within 1 to the new count, or 0
    if (IParameterNotifier* notifier = getProcessorCallback(); notifier != nullptr) {
        CParameterPtr copy(remainder->clone());
        copy->setTempValue(new CVariant(kept));
        notifier->changeParameter(copy, true, true, -1, -1, -1);
        notifier->notifyValueChanged(SEW_COMBINATION_REPEAT_REMAINDER);
    } else {
        // Without a generator the combination keeps its remainder itself.
        remainder->setTempValue(new CVariant(kept));
    }
    repeatCountSnapshot_ = count->clone();
}

bool CCombination::publishUserSettingsDefault() {
    CParameterPtr flag = parameterOfLink(getStateOutput(SEW_PATTERN_HAS_USER_SETTINGS));
    if (!flag.isNull()) flag->setDefaultValue(new CVariant(hasUserSettings()));
    return true;
}

bool CCombination::setUserSettingsFlag() {
    CParameterPtr flag = parameterOfLink(getStateOutput(SEW_PATTERN_HAS_USER_SETTINGS));
    if (flag.isNull()) return false;
    const bool any = hasUserSettings();
    flag->setTempValue(new CVariant(any));
    return any;
}

bool CCombination::findPatternTypeStart(int32_t start, int32_t& reached) {
    reached = start;
    bool counted = false;
    if (start <= 0 || start >= getChildCount()) return false;
    for (int32_t i = start - 1; i >= 0; --i) {
        reached = i;
        CParameterPtr type = getChild(i)->getProperty(SEW_PATTERN_TYPE);
        if (hasTemp(type) && tempOf(type)->asLong() == 35) break;
        counted = true;
    }
    return counted;
}

}  // namespace USP
