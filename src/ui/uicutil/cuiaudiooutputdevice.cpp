#include "uicutil/cuiaudiooutputdevice.h"

#include <atomic>

#include "fatal/assertionfailed.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "uicutil/uicutilevents.h"
#include "uif/cuifwidget.h"
#include "vfm/ckeycodehandler.h"

namespace UICUtil {

namespace {
constexpr const char* kSource = "cuiaudiooutputdevice";
std::atomic<CUIAudioOutputDevice*> gDevice{nullptr};
// The parameter holding each feedback kind's sound.
constexpr int32_t kKindParameters[] = {86, 85, 94, 110, 88, 93, 96, 87, 95, 101};
constexpr uint32_t kKinds = sizeof(kKindParameters) / sizeof(kKindParameters[0]);

// The effective TEMP value when the parameter has a numeric one.
bool numericValue(const MMU::CRcPtrConst<PARI::CParameter>& parameter, int32_t& value) {
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return false;
    const PARI::CVariant* variant = parameter->getValue(PARI::CParameter::TEMP, true);
    if (variant == nullptr || !variant->isNumeric()) return false;
    value = variant->asLong();
    return true;
}

CUIAudioOutputDevice& deviceOf(UICI::IUIReactive& reactive) { return static_cast<CUIAudioOutputDevice&>(reactive); }
}  // namespace

CUIAudioOutputDevice::CKeyStrokeAction::CKeyStrokeAction(CUIAudioOutputDevice* device) {
    TQX_CHECK_AS(device != nullptr, kSource);
}

void CUIAudioOutputDevice::CKeyStrokeAction::perform(peg::PegThing* source) {
    auto* widget = dynamic_cast<UIF::CUIFWidget*>(source);
    const float value = widget != nullptr ? widget->value() : 0.0f;
    playFeedback(value < 0 ? kKinds : static_cast<uint32_t>(value));
}

void CUIAudioOutputDevice::CKeyStrokeAction::performWithValue(float) { playFeedback(0); }

CUIAudioOutputDevice::CActionPlaySound::CActionPlaySound(CUIAudioOutputDevice* device, uint32_t sound) : sound_(sound) {
    TQX_CHECK_AS(device != nullptr, kSource);
}

void CUIAudioOutputDevice::CActionPlaySound::performWithValue(float) { playSound(sound_); }

CUIAudioOutputDevice::CVFMAudioFeedBack::CVFMAudioFeedBack(CUIAudioOutputDevice* device) {
    TQX_CHECK_AS(device != nullptr, kSource);
}

void CUIAudioOutputDevice::CVFMAudioFeedBack::playFeedback(bool pressed) {
    if (pressed) CUIAudioOutputDevice::playFeedback(0);
}

CUIAudioOutputDevice::CUIAudioOutputDevice(OMThread* thread)
    : IUIReactiveAndMsgHandler(thread, "CUIAudioOutputDevice") {
    CUIAudioOutputDevice* expected = nullptr;
    TQX_CHECK_AS(gDevice.compare_exchange_strong(expected, this), kSource);
    packer_ = new PARI::CPublicParamSetPacker("UIIBeepTypes");
    packer_->addCallback(this);
    auto started = state("started");
    chart_.on<evUICUtilTestSoundOn>(started).action([](UICI::IUIReactive& o) {
        CUIAudioOutputDevice& device = deviceOf(o);
        if (!device.testSound_.isPending()) device.testSound_.schedule(kTestSoundMs);
    });
    chart_.on<evUICUtilTestSoundOff>(started).action([](UICI::IUIReactive& o) { deviceOf(o).testSound_.cancel(); });
    chart_.onTimeout(testSound_, started).action([](UICI::IUIReactive& o) {
        CUIAudioOutputDevice& device = deviceOf(o);
        device.send(1);
        device.testSound_.schedule(kTestSoundMs);
    });
}

CUIAudioOutputDevice::~CUIAudioOutputDevice() {
    CUIAudioOutputDevice* expected = this;
    TQX_CHECK_AS(gDevice.compare_exchange_strong(expected, nullptr), kSource);
    testSound_.cancel();
    packer_->removeCallback(this);
    delete packer_;
    delete feedback_;
    delete keyCodeHandler_;
    if (keyStroke_ != nullptr) keyStroke_->release();
}

CUIAudioOutputDevice* CUIAudioOutputDevice::getInstance() { return gDevice.load(); }

bool CUIAudioOutputDevice::create() {
    keyStroke_ = new CKeyStrokeAction(this);
    keyStroke_->retain();
    keyCodeHandler_ = new VFM::CKeyCodeHandler(nullptr);
    feedback_ = new CVFMAudioFeedBack(this);
    return true;
}

bool CUIAudioOutputDevice::attachThread(OMThread* thread) {
    if (!IUIReactiveAndMsgHandler::attachThread(thread)) return false;
    if (keyCodeHandler_ == nullptr) return true;
    keyCodeHandler_->setThread(thread);
    return keyCodeHandler_->startBehavior();
}

void CUIAudioOutputDevice::onInitialize(UICI::CUIConfirmationTokenRef) {
    packer_->load();
    if (keyStroke_ != nullptr) UIF::CUIFWidget::addPressObserver(keyStroke_);
    if (keyCodeHandler_ != nullptr && feedback_ != nullptr) keyCodeHandler_->setAudioFeedback(feedback_);
}

void CUIAudioOutputDevice::onDeinitialize(UICI::CUIConfirmationTokenRef) {
    if (keyStroke_ != nullptr) UIF::CUIFWidget::removePressObserver(keyStroke_);
    if (keyCodeHandler_ != nullptr) keyCodeHandler_->clearAudioFeedback();
}

void CUIAudioOutputDevice::terminateChildren() {
    IUIReactiveAndMsgHandler::terminateChildren();
    testSound_.cancel();
    if (keyStroke_ != nullptr) keyStroke_->release();
    keyStroke_ = nullptr;
    delete keyCodeHandler_;
    keyCodeHandler_ = nullptr;
    delete feedback_;
    feedback_ = nullptr;
}

CUIAudioOutputDevice::CActionPlaySound* CUIAudioOutputDevice::createPlaySoundAction(uint32_t sound) {
    CUIAudioOutputDevice* device = getInstance();
    return device != nullptr ? new CActionPlaySound(device, sound) : nullptr;
}

bool CUIAudioOutputDevice::isAudioOn() {
    CUIAudioOutputDevice* device = getInstance();
    if (device == nullptr) return true;
    const MMU::CRcPtrConst<PARI::CParameter> master = device->packer_->getParameter(kMasterSwitch);
    if (!PARI::parameterHasValue(master, PARI::CParameter::TEMP, true)) return true;
    const PARI::CVariant* value = master->getValue(PARI::CParameter::TEMP, true);
    if (value == nullptr || !value->isBool()) return true;
    return value->asBool();
}

void CUIAudioOutputDevice::playFeedback(uint32_t kind) {
    CUIAudioOutputDevice* device = getInstance();
    if (device == nullptr || kind >= kKinds || !isAudioOn()) return;
    int32_t sound = 0;
    if (!numericValue(device->packer_->getParameter(kKindParameters[kind]), sound)) return;
    if (kKindParameters[kind] == kFabricMovedTooFast) {
        if (sound != 0) playSound(kWarningSound);
        return;
    }
    if (sound > 0) playSound(static_cast<uint32_t>(sound));
}

void CUIAudioOutputDevice::playSound(uint32_t sound) {
    CUIAudioOutputDevice* device = getInstance();
    if (device == nullptr || sound < 1 || sound > 12) return;
    if (sound == kAlwaysSound) {
        device->send(static_cast<int32_t>(sound));
    } else if (sound == kTestSoundOn) {
        device->postOwn(new evUICUtilTestSoundOn());
    } else if (sound == kTestSoundOff) {
        device->postOwn(new evUICUtilTestSoundOff());
    } else if (isAudioOn()) {
        device->send(static_cast<int32_t>(sound));
    }
}

MMU::CRcPtrConst<PARI::CParameter> CUIAudioOutputDevice::filterChange(
    const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    int32_t sound = 0;
    if (numericValue(parameter, sound)) {
        if (parameter->getId() == kFabricMovedTooFast) {
            if (sound != 0) playSound(kWarningSound);
        } else if (sound > 0) {
            playSound(static_cast<uint32_t>(sound));
        }
    }
    return parameter;
}

void CUIAudioOutputDevice::onMsgASLFabricMovedTooFast(const ASLI::CMsgASLFabricMovedTooFast&) { playFeedback(9); }

void CUIAudioOutputDevice::send(int32_t sound) { AODI::CMsgAODStartPlayingWaveFile::Sender::send(sound, 1u); }

}  // namespace UICUtil
