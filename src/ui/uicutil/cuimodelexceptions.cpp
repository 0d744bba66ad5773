/*
 * Collects reported exceptions until the user action behind confirmAction() empties the list. Bus
 * messages and direct calls share one path through report(), which skips some types, answers low
 * memory at once and appends the others. Observers are notified after each change of the list and
 * can then read it through maximum() and modelForValue(). confirmAction() returns null until
 * create() has run.
 */
#include "uicutil/cuimodelexceptions.h"

#include "fatal/assertionfailed.h"
#include "msbi/cmsgexception.h"
#include "peg/pegkit.h"
#include "peg/pegpresentationmanager.h"
#include "uif/cuifloadablebitmapprovider.h"

namespace UICUtil {

namespace {
// Shown by the violated-conditions window or not at all.
bool shownElsewhere(int32_t type) { return type == 8 || type == 19 || type == 20 || type == 28; }
constexpr uint32_t kExceptionMessage = 1;
}  // namespace

CUIModelExceptions::CException::CException(int32_t type, int32_t severity, const std::string& text)
    : CUIFSimpleTextPresentationModel(text.substr(0, kTextLength).c_str(), true),
      text_(text.substr(0, kTextLength)),
      type_(type),
      severity_(severity) {}

CUIModelExceptions::CActionConfirmOK::CActionConfirmOK(CUIModelExceptions* model) : model_(model) {
    TQX_CHECK(model != nullptr);
}

void CUIModelExceptions::CActionConfirmOK::performWithValue(float) { model_->confirm(); }

CUIModelExceptions::CUIModelExceptions(OMThread* thread) : IUIReactiveAndMsgHandler(thread, "CUIModelExceptions") {}

CUIModelExceptions::~CUIModelExceptions() {
    // Gives back the one reference that report() took for each entry still listed.
    for (CException* exception : exceptions_) exception->release();
    if (confirm_ != nullptr) confirm_->release();
}

bool CUIModelExceptions::create() {
    retain();
    confirm_ = new CActionConfirmOK(this);
    confirm_->retain();
    return true;
}

void CUIModelExceptions::terminate() { IUIReactiveAndMsgHandler::terminate(); }

void CUIModelExceptions::terminateChildren() {
    IUIReactiveAndMsgHandler::terminateChildren();
    // The framework ends the object; the own reference goes without a delete.
    ending_ = true;
    if (refCount() > 0) release();
}

void CUIModelExceptions::destroyIfUnreferenced() {
    // Once ending_ is set, a count of zero no longer deletes the object.
    if (!ending_) CUIFValueModel::destroyIfUnreferenced();
}

UIF::CUIFPresentationModel* CUIModelExceptions::modelForValue(float value) {
    // Values count from 1 and the cast cuts fractions: 1 gives index 0, 2.9 gives index 1, and 0
    // gives -1 and so null. With an empty list, no value has a model.
    const int32_t index = static_cast<int32_t>(value) - 1;
    if (index < 0 || index >= static_cast<int32_t>(exceptions_.size())) return nullptr;
    return exceptions_[static_cast<size_t>(index)];
}

void CUIModelExceptions::onInitialize(UICI::CUIConfirmationTokenRef) { enable(kExceptionMessage, true); }

void CUIModelExceptions::onDeinitialize(UICI::CUIConfirmationTokenRef) {}

void CUIModelExceptions::onMsgException(const MSBI::CMsgException& message) {
    report(message.getExceptionType(), message.getSeverity(), message.getText());
}

void CUIModelExceptions::report(int32_t type, int32_t severity, const std::string& text) {
    if (shownElsewhere(type)) return;
    if (type == kLowMemory) {
        // Low memory adds no entry and notifies no observer. The bitmaps of all linked providers
        // are freed before the redraw is asked for.
        for (UIF::CUIFLoadableBitmapProvider* provider = UIF::CUIFLoadableBitmapProvider::front(); provider != nullptr;
             provider = provider->next())
            provider->freeBitmap();
        if (peg::PegPresentationManager* manager = peg::getPresentationManager()) manager->redraw();
        CMsgUICMessageBoxShowSender::send(2, kLowMemoryPage);
        return;
    }
    auto* exception = new CException(type, severity, text);
    exception->retain();
    exceptions_.push_back(exception);
    // The entry is already in the list here, so observers that ask for maximum() find it counted.
    notifyObservers();
}

void CUIModelExceptions::confirm() {
    std::vector<CException*> gone;
    // Swapping first means that anything running during the releases sees an empty list, not
    // entries that are already released.
    gone.swap(exceptions_);
    for (CException* exception : gone) exception->release();
    notifyObservers();
}

}  // namespace UICUtil
