#include "uicutil/cuimodelkeystate.h"

#include "vfm/ckeycodehandler.h"
#include "vfm/ckeycodemap.h"
#include "vfm/ckeycodemapentry.h"

namespace UICUtil {

CUIModelKeyState* CUIModelKeyState::CUIModelKeyStateFactory::createByKeyCode(uint16_t keyCode) {
    auto* model = new CUIModelKeyState();
    model->follow(keyCode);
    return model;
}

CUIModelKeyState* CUIModelKeyState::CUIModelKeyStateFactory::createByVirtualFunction(int32_t functionCode) {
    auto* model = new CUIModelKeyState();
    const VFM::CKeyCodeMapEntry* entry = VFM::CKeyCodeMap::getInstance()->findEntry(functionCode);
    if (entry != nullptr && !entry->getKeyCodes().empty()) model->follow(entry->getKeyCodes().front());
    return model;
}

bool CUIModelKeyState::CUIModelKeyStateFactory::attachThread(OMThread* thread) {
    thread_ = thread;
    return thread != nullptr;
}

void CUIModelKeyState::CUIModelKeyStateFactory::terminate() { delete this; }

CUIModelKeyState::~CUIModelKeyState() {
    if (subscribed_) subscribeKeyCode(keyCode_, false, false);
    subscribed_ = false;
}

void CUIModelKeyState::follow(uint16_t keyCode) {
    keyCode_ = keyCode;
    subscribeKeyCode(keyCode_, true, false);
    subscribed_ = true;
}

void CUIModelKeyState::onMsgKICKeyStateChanged(const KICI::CMsgKICKeyStateChanged& message) {
    if (!subscribed_ || message.getKeyCode() != keyCode_) return;
    pressed_ = message.isKeyPressed();
    VFM::CKeyCodeHandler::requestAudioFeedback(pressed_);
    notifyObservers();
}

}  // namespace UICUtil
