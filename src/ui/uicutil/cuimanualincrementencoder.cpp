/*
 * Turns the ticks of a knob into changes of a value or parameter, through whichever item is on top
 * of the knob's stack. A message becomes an event for the state chart, which adds up the ticks
 * and, when the valueChanged state times out, has applyTurn scale the sum and hand it to the top
 * item. Items for models and parameters work out their own scale from range, sweep and step, and
 * carry what rounding leaves over into the next turn. The map lets UI actions push and pop items
 * on a knob found by its code.
 */
#include "uicutil/cuimanualincrementencoder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "fatal/assertionfailed.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparaminfo.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "uici/cuiparamadapter.h"
#include "uicutil/uicutilevents.h"
#include "uicutil/uicutiltrace.h"
#include "uif/cuifvaluemodel.h"

namespace UICUtil {

namespace {

using Encoder = CUIManualIncrementEncoder;

// The cast holds because the chart's callbacks are installed by the encoder's own constructor and
// run on that object.
Encoder& encoderOf(UICI::IUIReactive& o) { return static_cast<Encoder&>(o); }

bool isNumberOrBool(const PARI::CVariant* value) {
    return value && (value->isLong() || value->isFloat() || value->isBool());
}

// The two angles the adapter folds into 0 up to 360 degrees: the item lets them run on.
bool isOrientationAngle(int32_t number) {
    // Static, so the lookup by name happens once, at the first call, and not at every turn.
    static const int32_t pattern = PARI::CParamInfo::getId("SEW_PATTERN_ORIENTATION_ANGLE");
    static const int32_t combination = PARI::CParamInfo::getId("SEW_COMBINATION_ORIENTATION_ANGLE");
    return number == pattern || number == combination;
}

}  // namespace

// --- Items ---

Encoder::CActionItem::CActionItem(UICI::IUIAction* action, float unitsPerRotation)
    : unitsPerRotation_(unitsPerRotation), action_(action) {
    // A null action is allowed: such an item takes the turn and does nothing with it.
    if (action_) action_->retain();
}

Encoder::CActionItem::~CActionItem() {
    if (action_) action_->release();
}

void Encoder::CActionItem::increment(float amount) {
    if (action_) action_->performWithValue(amount);
}

void Encoder::CActionItem::setSweep(float degrees, float step) {
    // A negative sweep or step reverses the knob; two negative ones reverse it once and do not
    // cancel out. The magnitudes are kept apart from the sign so that the rounding below works
    // with positive steps.
    if (degrees < 0 || step < 0) direction_ = -1;
    degrees_ = std::fabs(degrees);
    step_ = std::fabs(step);
}

// The sweep is the angle that covers the whole range: 0 to 100 over 180 degrees gives 200 units
// per rotation. Without a sweep a rotation makes 32 steps, so a step of 0.5 gives 16 units. With
// neither it is 32 units.
void Encoder::CActionItem::updateUnitsPerRotation(float minimum, float maximum) {
    float units = 32;
    if (degrees_ > 0)
        units = (maximum - minimum) * 360 / degrees_;
    else if (step_ > 0)
        units = step_ * 32;
    unitsPerRotation_ = units * static_cast<float>(direction_);
}

// Rounds to the nearest step and keeps the difference. With step 5, value 10 and a turn of 3, the
// sum 13 becomes 15 and the remainder -2; another 3 gives 16, which stays 15 with remainder 1.
// Slow turning thus adds up to the right total.
float Encoder::CActionItem::round(float value, float x) {
    const float s = value + x + remainder_;
    float d = s;
    if (step_ != 0) {
        d = s >= 0 ? s + step_ / 2 : s - step_ / 2;
        d = std::trunc(d / step_) * step_;
    }
    remainder_ = s - d;
    return d;
}

Encoder::CActionIncrementValue::CActionIncrementValue(UIF::CUIFValueModel* model, float degrees, float step)
    : CActionItem(nullptr, 0), model_(model) {
    TQX_CHECK(model != nullptr);
    setSweep(degrees, step);
    model_->retain();
    model_->addObserver(this);
    // The scale depends on the model's range, so it is worked out here and again whenever the
    // model reports a change.
    updateUnitsPerRotation(model_->minimum(), model_->maximum());
}

Encoder::CActionIncrementValue::~CActionIncrementValue() {
    // The observer goes before the reference, since the release may be the one that ends the
    // model.
    model_->removeObserver(this);
    model_->release();
}

void Encoder::CActionIncrementValue::modelChanged() { updateUnitsPerRotation(model_->minimum(), model_->maximum()); }

void Encoder::CActionIncrementValue::increment(float amount) {
    const float value = model_->value();
    const float d = round(value, amount);
    // The turn was too small to reach another step. It is not lost, as round has already put it
    // into remainder_: with step 5, three turns of 1 from 10 bring 10, 10 and then 15.
    if (d == value) return;
    if (d > model_->maximum()) {
        model_->setValue(model_->maximum());
    } else if (d < model_->minimum()) {
        model_->setValue(model_->minimum());
    } else {
        model_->setValue(d);
        // A model that rounds or limits itself leaves the difference for the next turn.
        remainder_ += d - model_->value();
    }
}

Encoder::CActionIncrementParam::CActionIncrementParam(UICI::CUIParamAdapter* adapter, float degrees, float step)
    : CActionItem(nullptr, 0), adapter_(adapter) {
    TQX_CHECK(adapter != nullptr);
    setSweep(degrees, step);
    adapter_->retain();
    adapter_->addObserver(this);
    updateUnitsPerRotation(adapter_->minimum(), adapter_->maximum());
}

Encoder::CActionIncrementParam::~CActionIncrementParam() {
    adapter_->removeObserver(this);
    adapter_->release();
}

void Encoder::CActionIncrementParam::modelChanged() {
    // After a reported change the value applied last no longer counts; the next turn starts from
    // the announced parameter.
    lastValue_.reset();
    updateUnitsPerRotation(adapter_->minimum(), adapter_->maximum());
}

float Encoder::CActionIncrementParam::currentValue() const {
    // Until the adapter reports a change, turns build on the value applied last, even if the
    // announced parameter does not show it yet. Without any usable value counting starts at 0.
    if (lastValue_) return *lastValue_;
    const MMU::CRcPtrConst<PARI::CParameter> announced =
        PARI::CMsgPARParameterChanged::getCurrentParameter(adapter_->parameterNumber());
    if (announced.isNull()) return 0;
    const PARI::CVariant* value = announced->getValue(PARI::CParameter::TEMP, true);
    return isNumberOrBool(value) ? value->asFloat() : 0;
}

void Encoder::CActionIncrementParam::increment(float amount) {
    const float current = currentValue();
    switch (PARI::CParamInfo::getType(static_cast<uint16_t>(adapter_->parameterNumber()))) {
        case PARI::CVariant::TYPE_BOOL:
            // A switch follows the direction alone: any positive amount turns it on, zero or a
            // negative one turns it off.
            applyValue(amount > 0 ? 1 : 0);
            break;
        case PARI::CVariant::TYPE_LONG: {
            // Whole numbers collect fractions: from 5, turns of 0.4 give 5.4, 5.8 and 6.2, so the
            // third one moves the value to 6 and leaves 0.2.
            const float s = current + amount + remainder_;
            float g = std::trunc(s);
            if (step_ != 0) {
                // Half a step is cut to a whole number, so step 5 adds 2: 13 becomes 15 and then
                // exactly three steps. The inner trunc drops the unfinished step, the outer one a
                // fraction that a step such as 2.5 would bring in.
                const float half = std::trunc(step_ / 2);
                g = g >= 0 ? g + half : g - half;
                g = std::trunc(std::trunc(g / step_) * step_);
            }
            // Stored before the return below, so a turn that does not move the value still counts
            // towards the next.
            remainder_ = s - g;
            if (g == std::trunc(current)) return;
            applyValue(g);
            break;
        }
        case PARI::CVariant::TYPE_FLOAT: {
            const float d = round(current, amount);
            if (d == current) return;
            applyValue(d);
            break;
        }
        default:
            // A parameter of another type cannot be turned by a knob; pushing one is a programming
            // error that shows at the first turn.
            TQX_CHECK(false);
    }
}

void Encoder::CActionIncrementParam::applyValue(float value) {
    // The range 0 to 1 holds for each limit the parameter does not supply as a number or bool.
    float minimum = 0;
    float maximum = 1;
    const MMU::CRcPtrConst<PARI::CParameter> parameter = adapter_->parameter();
    if (!parameter.isNull()) {
        if (isOrientationAngle(parameter->getId())) {
            // A wide range in place of the parameter's own limits: 350 plus 20 goes to the adapter
            // as 370 instead of stopping at the maximum.
            minimum = -1000;
            maximum = 1000;
        } else {
            if (const PARI::CVariant* min = parameter->getMinValue(); isNumberOrBool(min)) minimum = min->asFloat();
            if (const PARI::CVariant* max = parameter->getMaxValue(); isNumberOrBool(max)) maximum = max->asFloat();
        }
    }
    if (value > maximum) {
        value = maximum;
        // What went past the limit is forgotten, so turning back takes effect at once and need not
        // first use up the excess.
        remainder_ = 0;
    } else if (value < minimum) {
        value = minimum;
        remainder_ = 0;
    }
    // Set before the adapter is told: if setValue calls modelChanged, that must clear this value,
    // and a later assignment would undo it.
    lastValue_ = value;
    adapter_->setValue(value);
}

// --- Map and its actions ---

Encoder::CMIEMapAction::CAction::CAction(int32_t encoderCode, CMIEMapAction* map) : encoderCode_(encoderCode) {
    TQX_CHECK(map != nullptr);
    // Shares the list, not the map, so an action that outlives the map still has a valid list to
    // search.
    knobs_ = map->encoders_;
}

void Encoder::CMIEMapAction::CAction::performWithValue(float) {
    // The knob is looked up at each performance, so it may be added to the map after the action
    // was made. Without a match nothing happens.
    if (Encoder* encoder = find(*knobs_, static_cast<uint16_t>(encoderCode_))) execute(*encoder);
}

Encoder::CMIEMapAction::CActionPushAction::CActionPushAction(int32_t encoderCode, CMIEMapAction* map,
                                                             UICI::IUIAction* action, float unitsPerRotation)
    : CAction(encoderCode, map), unitsPerRotation_(unitsPerRotation), action_(action) {
    if (action_) action_->retain();
}

Encoder::CMIEMapAction::CActionPushAction::~CActionPushAction() {
    if (action_) action_->release();
}

void Encoder::CMIEMapAction::CActionPushAction::execute(Encoder& encoder) {
    // The item pushed takes its own reference to the action, so it keeps working after this push
    // action is gone.
    encoder.pushAction(action_, unitsPerRotation_);
}

Encoder::CMIEMapAction::CActionPushParamAction::CActionPushParamAction(int32_t encoderCode, CMIEMapAction* map,
                                                                       UICI::CUIParamAdapter* adapter, float degrees,
                                                                       float step)
    : CAction(encoderCode, map), degrees_(degrees), step_(step), adapter_(adapter) {
    // Refused here, when the action is made, rather than later when it is performed and the item
    // would refuse it.
    TQX_CHECK(adapter != nullptr);
    adapter_->retain();
}

Encoder::CMIEMapAction::CActionPushParamAction::~CActionPushParamAction() { adapter_->release(); }

void Encoder::CMIEMapAction::CActionPushParamAction::execute(Encoder& encoder) {
    encoder.pushParamAction(adapter_, degrees_, step_);
}

Encoder::CMIEMapAction::CActionPushValueAction::CActionPushValueAction(int32_t encoderCode, CMIEMapAction* map,
                                                                       UIF::CUIFValueModel* model, float degrees,
                                                                       float step)
    : CAction(encoderCode, map), degrees_(degrees), step_(step), model_(model) {
    TQX_CHECK(model != nullptr);
    model_->retain();
}

Encoder::CMIEMapAction::CActionPushValueAction::~CActionPushValueAction() { model_->release(); }

void Encoder::CMIEMapAction::CActionPushValueAction::execute(Encoder& encoder) {
    encoder.pushValueAction(model_, degrees_, step_);
}

UICI::IUIAction* Encoder::CMIEMapAction::createPopAction(int32_t encoderCode) {
    // Like the other create methods, answers a new object on which no reference has been taken.
    return new CActionPopAction(encoderCode, this);
}

UICI::IUIAction* Encoder::CMIEMapAction::createPushAction(int32_t encoderCode, UICI::IUIAction* action,
                                                          float unitsPerRotation) {
    return new CActionPushAction(encoderCode, this, action, unitsPerRotation);
}

UICI::IUIAction* Encoder::CMIEMapAction::createPushNULLAction(int32_t encoderCode) {
    return new CActionPushNULLAction(encoderCode, this);
}

UICI::IUIAction* Encoder::CMIEMapAction::createPushParamAction(int32_t encoderCode, UICI::CUIParamAdapter* adapter,
                                                               float degrees, float step) {
    return new CActionPushParamAction(encoderCode, this, adapter, degrees, step);
}

UICI::IUIAction* Encoder::CMIEMapAction::createPushValueAction(int32_t encoderCode, UIF::CUIFValueModel* model,
                                                               float degrees, float step) {
    return new CActionPushValueAction(encoderCode, this, model, degrees, step);
}

Encoder::CMIEMapAction::CMIEMapAction() : encoders_(std::make_shared<Knobs>()) {}

// Empties the shared list, so actions still alive find no knob and do nothing.
Encoder::CMIEMapAction::~CMIEMapAction() { encoders_->clear(); }

void Encoder::CMIEMapAction::addEncoder(Encoder* encoder) {
    // Null and repeated knobs are ignored. The list does not own them, so a knob must be removed
    // before it is destroyed.
    if (encoder && std::find(encoders_->begin(), encoders_->end(), encoder) == encoders_->end())
        encoders_->push_back(encoder);
}

void Encoder::CMIEMapAction::removeEncoder(Encoder* encoder) {
    if (encoder) std::erase(*encoders_, encoder);
}

Encoder* Encoder::CMIEMapAction::findEncoder(uint16_t encoderCode) const { return find(*encoders_, encoderCode); }

Encoder* Encoder::CMIEMapAction::find(const Knobs& knobs, uint16_t encoderCode) {
    for (Encoder* encoder : knobs)
        if (encoder->getEncoderCode() == encoderCode) return encoder;
    return nullptr;
}

void Encoder::CMIEMapAction::terminate() {
    IUIThing::terminate();
    // The map must come from new, and no member may be touched once terminate has been called.
    delete this;
}

// --- The knob ---

CUIManualIncrementEncoder::CUIManualIncrementEncoder(uint16_t encoderCode, OMThread* thread)
    : IUIReactive(thread, "CUIManualIncrementEncoder", "UIReactive", true), encoderCode_(encoderCode) {
    const auto sum = [](UICI::IUIReactive& o, evUICUtilMIEValueChanged& e) {
        Encoder& encoder = encoderOf(o);
        // Saturated: a sender may announce any delta.
        const int64_t total = int64_t{encoder.tickSum_} + e.delta;
        encoder.tickSum_ = static_cast<int32_t>(
            std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    };
    auto working = chart_.orState("working", state("started"));
    // The sum is cleared on entering idle, which comes after the timeout's applyTurn has used it.
    auto idle = chart_.leaf("idle", working).entry([](UICI::IUIReactive& o) { encoderOf(o).tickSum_ = 0; });
    auto valueChanged = chart_.leaf("valueChanged", working).timeout(kRestMs);
    chart_.on<evUICUtilMIEValueChanged>(idle).action(sum).to(valueChanged);
    // Further changes are added while the turn goes on: deltas of 3, 4 and -1 are applied once, as
    // 6.
    chart_.on<evUICUtilMIEValueChanged>(valueChanged).action(sum).to(valueChanged);
    chart_.onTimeout(valueChanged).action([](UICI::IUIReactive& o) { encoderOf(o).applyTurn(); }).to(idle);
}

CUIManualIncrementEncoder::~CUIManualIncrementEncoder() { clear(); }

void CUIManualIncrementEncoder::clear() {
    // The stack owns its items; deleting them also ends their observing and gives back their
    // references.
    for (CActionItem* item : stack_) delete item;
    stack_.clear();
}

void CUIManualIncrementEncoder::pushAction(UICI::IUIAction* action, float unitsPerRotation) {
    push(new CActionItem(action, unitsPerRotation));
}

// Shields the items below: the knob stays without effect until this one is popped, yet its
// messages are still taken because the stack is not empty.
void CUIManualIncrementEncoder::pushNullAction() { push(new CActionItem(nullptr, 0)); }

void CUIManualIncrementEncoder::pushParamAction(UICI::CUIParamAdapter* adapter, float degrees, float step) {
    push(new CActionIncrementParam(adapter, degrees, step));
}

void CUIManualIncrementEncoder::pushValueAction(UIF::CUIFValueModel* model, float degrees, float step) {
    push(new CActionIncrementValue(model, degrees, step));
}

void CUIManualIncrementEncoder::push(CActionItem* item) {
    stack_.push_back(item);
    if (trace.isEnabled(TCSI::TL_INFO))
        trace(TCSI::TL_INFO, knobName() + " drives a new action, " + std::to_string(stack_.size()) + " on its stack");
}

void CUIManualIncrementEncoder::popAction() {
    if (stack_.empty()) return;
    // Deleting the item drops any remainder it held; the item below continues with its own.
    delete stack_.back();
    stack_.pop_back();
    if (trace.isEnabled(TCSI::TL_INFO))
        trace(TCSI::TL_INFO,
              knobName() + " drives the action before, " + std::to_string(stack_.size()) + " on its stack");
}

std::string CUIManualIncrementEncoder::knobName() const {
    return "CUIManualIncrementEncoder: knob " + std::to_string(encoderCode_);
}

// One line for each turn the knob takes, applied or dropped.
void CUIManualIncrementEncoder::note(int32_t ticks, const std::string& fate) const {
    if (trace.isEnabled(TCSI::TL_INFO))
        trace(TCSI::TL_INFO, knobName() + " turned by " + std::to_string(ticks) + " ticks" + fate);
}

void CUIManualIncrementEncoder::onMsgMIEEncoderValueChanged(const MIEI::CMsgMIEEncoderValueChanged& message) {
    if (stack_.empty()) {
        note(message.getDelta(), ": no action takes it");
        return;
    }
    // Limits the events alive at one time, so a fast knob cannot pile them up without bound. The
    // count belongs to the event class and not to this knob.
    if (evUICUtilMIEValueChanged::inUse() >= kMaxTurnEvents) {
        note(message.getDelta(), ": dropped, " + std::to_string(kMaxTurnEvents) + " turns wait");
        return;
    }
    // Kept for applyTurn, which runs later and has no message at hand; the last accepted message
    // decides.
    ticksPerRotation_ = static_cast<float>(message.getTicksPerRotation());
    postOwn(new evUICUtilMIEValueChanged(message.getDelta()));
}

void CUIManualIncrementEncoder::onEventNotConsumed(IExfEvent* event, int reason) {
    // Handles only this event with reason 0, and merely traces the lost ticks.
    if (reason != 0 || event == nullptr || event->getId() != evUICUtilMIEValueChanged_id) return;
    note(static_cast<evUICUtilMIEValueChanged*>(event)->delta, " while the turn before is applied: dropped");
}

void CUIManualIncrementEncoder::applyTurn() {
    note(tickSum_, "");
    // The item is chosen when the turn is applied, so ticks summed before a push or pop go to
    // whichever item is on top now.
    CActionItem* item = top();
    // Written as a negated comparison so that zero, negative and NaN are all kept out of the
    // division. Zero units mark an item that takes no turns.
    if (!item || !(ticksPerRotation_ > 0) || item->unitsPerRotation() == 0) return;
    // With 24 ticks per rotation and 200 units, 6 ticks are a quarter turn and give 50. A reversed
    // item has negative units, which flips the sign.
    item->increment(static_cast<float>(tickSum_) * item->unitsPerRotation() / ticksPerRotation_);
}

void CUIManualIncrementEncoder::onInitialize(UICI::CUIConfirmationTokenRef) {
    // Messages for this code are asked for only between initialize and deinitialize, which must
    // name the same code.
    subscribeEncoderCode(encoderCode_, true);
}

void CUIManualIncrementEncoder::onDeinitialize(UICI::CUIConfirmationTokenRef) {
    subscribeEncoderCode(encoderCode_, false);
}

}  // namespace UICUtil
