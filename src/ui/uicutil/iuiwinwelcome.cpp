/*
 * Keeps the welcome window's status and text and notifies the observers of the matching model when
 * either is set. A welcome text equal to the debug text also switches the status.
 */
#include "uicutil/iuiwinwelcome.h"

#include <cstring>

#include "fatal/assertionfailed.h"
#include "msbi/cmsgsysteminitialized.h"

namespace UICUtil {

IUIWinWelcome::CModelAppStatus::CModelAppStatus(IUIWinWelcome* window) : window_(window) {
    TQX_CHECK(window != nullptr);
}

IUIWinWelcome::IUIWinWelcome()
    : statusModel_(new CModelAppStatus(this)),
      enterInitialMode_(new CUIActionEnterInitialMode()),
      textModel_(new UIF::CUIFSimpleTextPresentationModel(text_, false)) {
    statusModel_->retain();
    enterInitialMode_->create();
    textModel_->retain();
}

IUIWinWelcome::~IUIWinWelcome() {
    textModel_->release();
    enterInitialMode_->terminate();
    statusModel_->release();
}

void IUIWinWelcome::setAppStatus(int32_t status) {
    if (status == status_) return;
    // The debug status can still be left for 2 or 3.
    if (status_ == kDebug && (status == kHourglass || status == kStartUp)) return;
    status_ = status;
    statusModel_->notifyObservers();
}

void IUIWinWelcome::setWelcomeText(const char* text) {
    if (text == nullptr) return;
    std::strncpy(text_, text, kTextLength);
    // strncpy writes no terminator when the text has 99 or more characters, so the last slot is
    // set here.
    text_[kTextLength] = '\0';
    const char* debug = MSBI::CMsgSystemInitialized::kDebugText;
    if (std::strcmp(text_, debug) == 0 && std::strcmp(text, debug) == 0) setAppStatus(kDebug);
    textModel_->notifyObservers();
}

}  // namespace UICUtil
