/*
 * Applies a technique's stored settings to the sewing machine in timed steps, because the pattern
 * must be loaded before its settings are sent. apply() begins the sequence, patternSelected()
 * moves it on once the sewing control reports a pattern, and onTimer() does the work that
 * applyState_ calls for. Control passes between them through applyState_ and the callback
 * registration with the owner's sewing control.
 */
#include "uicsew/cuicsewmuseguidetechnic.h"

#include "fatal/assertionfailed.h"
#include "framework/omosfactory.h"
#include "msbi/cmsgsewresetstitchsettings.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "seri/attributes.h"
#include "seri/isercontext.h"
#include "uicsew/cuiactionsewcontrol.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/iuifbitmapstreamfactory.h"

namespace UICSew {

namespace {

constexpr uint16_t kCombinationNumber = PARI::SEW_COMBINATION_NUMBER;
constexpr uint16_t kModeIsCombination = PARI::SEW_MODE_IS_COMBINATION;
constexpr int32_t kUserLayer = 1;

// Callers dereference getValue() without a further check, so this test has to come first.
bool hasValue(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    return PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true);
}

}  // namespace

CUICSewMuseGuide::CFabric::CTechnic::CTechnic(CUICSewMuseGuide* owner) : owner_(owner) { TQX_CHECK(owner != nullptr); }

CUICSewMuseGuide::CFabric::CTechnic::~CTechnic() {
    // Leaving the callbacks first keeps the control from calling a destroyed object. The owner and
    // its control must still exist at this point.
    owner_->sewControl()->registerCallback(this, false);
    stop();
    if (bitmap_ != nullptr) bitmap_->release();
    if (text_ != nullptr) text_->release();
}

void CUICSewMuseGuide::CFabric::CTechnic::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Label", label_);
    SERI::addAttribute(context, "Image", image_);
    SERI::addAttribute(context, "Help", help_);
    SERI::addComplexAttribute(context, "Parameters", &parameters_);
}

UIF::IUIFBitmapProvider* CUICSewMuseGuide::CFabric::CTechnic::bitmap() {
    if (bitmap_ == nullptr && !image_.empty()) {
        UIF::IUIFBitmapStreamFactory* resources = UIF::getBitmapStreamFactory();
        if (resources != nullptr && resources->exists(image_.c_str())) {
            bitmap_ = UIF::getStreamedBitmap(image_.c_str());
            bitmap_->retain();
        }
    }
    return bitmap_;
}

UIF::IUIFTextProvider* CUICSewMuseGuide::CFabric::CTechnic::textProvider() {
    // Asking for the picture may load it as a side effect. Once a text provider exists it is kept,
    // even if the picture turns up later.
    if (text_ != nullptr || bitmap() != nullptr) return text_;
    text_ = new UIF::CUIFSimpleTextProvider(label_.empty() ? nullptr : label_.c_str(), false);
    text_->retain();
    return text_;
}

const char* CUICSewMuseGuide::CFabric::CTechnic::helpId() { return help_.empty() ? nullptr : help_.c_str(); }

MMU::CRcPtrConst<PARI::CParameter> CUICSewMuseGuide::CFabric::CTechnic::parameter(uint16_t parameterId) const {
    return parameters_.getParameter(parameterId);
}

void CUICSewMuseGuide::CFabric::CTechnic::selectPattern() {
    const MMU::CRcPtrConst<PARI::CParameter> number = parameter(kCombinationNumber);
    // Without a pattern number nothing is registered or selected, and apply() then ends idle
    // without starting the timer.
    if (!hasValue(number)) return;
    CUICSewControl* control = owner_->sewControl();
    // Registration comes before the selection, so a load reported during the call is not missed.
    control->registerCallback(this, true);
    control->selectPatternByNumber(number->getValue(PARI::CParameter::TEMP, true)->asLong());
}

void CUICSewMuseGuide::CFabric::CTechnic::startTimer() {
    // A restart counts the full interval again: a pattern loaded 400 ms into a 600 ms wait has its
    // settings sent at 1000 ms.
    if (isRunning()) stop();
    startPeriodic(kApplyIntervalMs);
}

void CUICSewMuseGuide::CFabric::CTechnic::apply() {
    applyState_ = kIdle;
    const MMU::CRcPtrConst<PARI::CParameter> mode =
        PARI::CMsgPARParameterChanged::getCurrentParameter(kModeIsCombination);
    if (hasValue(mode) && mode->getValue(PARI::CParameter::TEMP, true)->asBool()) {
        sendBool(kModeIsCombination, false);
        applyState_ = kWaitingForSingleMode;
    }
    if (applyState_ == kIdle) selectPattern();
    // The state is not idle after a request to leave combination mode, or when patternSelected()
    // was called from within selectPattern(). Otherwise the timer is left for patternSelected() to
    // start.
    if (applyState_ != kIdle) startTimer();
}

void CUICSewMuseGuide::CFabric::CTechnic::onTimer() {
    switch (applyState_) {
        case kWaitingForSingleMode:
            selectPattern();
            break;
        case kWaitingToSend: {
            // The reset must precede the settings, or it would undo them. The sleep blocks this
            // thread to give the reset time to act.
            CUIActionSewControl::postOnBus([] { return new MSBI::CMsgSewResetStitchSettings(kUserLayer, 1); });
            OMOSFactory::instance()->sleep(kSettleMs);
            PARI::IParameterSet::CIterator it;
            // getNext() advances the iterator, so the loop has no step of its own.
            for (parameters_.begin(it); parameters_.isValid(it);) {
                const MMU::CRcPtrConst<PARI::CParameter> setting = parameters_.getNext(it);
                // The pattern number is left out because selectPattern() has already used it.
                if (hasValue(setting) && setting->getId() != kCombinationNumber) send(setting);
            }
            // From here on, patterns loaded for other reasons no longer restart this sequence.
            owner_->sewControl()->registerCallback(this, false);
            break;
        }
        default:
            break;
    }
    applyState_ = kIdle;
    stop();
}

void CUICSewMuseGuide::CFabric::CTechnic::patternSelected(const PCC::NodePtr&) {
    applyState_ = kWaitingToSend;
    startTimer();
}

void CUICSewMuseGuide::CFabric::CTechnic::onMsgTimer(const MSGI::CMsgTimer&) { onTimer(); }

}  // namespace UICSew
