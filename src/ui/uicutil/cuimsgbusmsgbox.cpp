#include "uicutil/cuimsgbusmsgbox.h"

#include <string>

#include "msbi/cmsguimessagebox.h"
#include "msbi/cmsguimessageboxresult.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "uicutil/uicutilevents.h"
#include "uicutil/iuiwinmsgbox.h"
#include "uicutil/uicutiltrace.h"

namespace UICUtil {

CUIMsgBusMsgBox::CUIMsgBusMsgBox(OMThread* thread) : IUIReactiveAndMsgHandler(thread, "CUIMsgBusMsgBox") {
    chart_.on<evUICUtilMessageBoxShow>(state("started")).action([](UICI::IUIReactive& o, evUICUtilMessageBoxShow& e) {
        UICI::CMsgUICMessageBoxShow* message = e.message;
        message->addRef();  // showBox releases it
        static_cast<CUIMsgBusMsgBox&>(o).showBox(message, e.request);
    });
}

void CUIMsgBusMsgBox::onInitialize(UICI::CUIConfirmationTokenRef token) {
    enable(kBusMessageBox, true);
    token.release();
}

void CUIMsgBusMsgBox::onDeinitialize(UICI::CUIConfirmationTokenRef token) { token.release(); }

namespace {

// The help page of a box's text key: a page name, or a link that already names the
// page ("htm://m25"), with the pages' extension.
std::string pageOf(const std::string& key) {
    const std::string prefix = "htm://";
    std::string page = key.rfind(prefix, 0) == 0 ? key : prefix + key;
    const std::string extension = ".htm";
    if (page.size() < extension.size() ||
        page.compare(page.size() - extension.size(), extension.size(), extension) != 0)
        page += extension;
    return page;
}

}  // namespace

void CUIMsgBusMsgBox::onMsgUIMessageBox(const MSBI::CMsgUIMessageBox& message) {
    const int32_t kind = message.getKind();
    if (kind != 0 && kind != 1) {
        // The request may come from a host script: refused, and answered as declined.
        trace(TCSI::TL_ERROR, "CUIMsgBusMsgBox: message box of unknown kind " + std::to_string(kind) + " refused");
        MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance();
        if (MSBI::IMsgBus* bus = manager ? manager->getMsgBus() : nullptr)
            bus->sendMsg(new MSBI::CMsgUIMessageBoxResult(message.getBoxId(), 1));
        return;
    }
    const int32_t type = kind == 0 ? 0 : 2;
    std::string text = message.getText();
    if (!message.getTextKey().empty()) text = pageOf(message.getTextKey());
    OMReactive::CDeletionHold hold(this);
    const int32_t result = IUIWinMsgBox::requestBox(type, text.c_str(), IUIWinMsgBox::ParameterPtr());
    MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance();
    if (MSBI::IMsgBus* bus = manager ? manager->getMsgBus() : nullptr)
        bus->sendMsg(new MSBI::CMsgUIMessageBoxResult(message.getBoxId(), result == 0 ? 0 : 1));
}

void CUIMsgBusMsgBox::onMsgUICMessageBoxShow(const UICI::CMsgUICMessageBoxShow& message) {
    auto* held = const_cast<UICI::CMsgUICMessageBoxShow*>(&message);
    held->addRef();
    const uint64_t id = ++lastRequest_;
    requests_.push_back(CBoxRequest{false, message.getSerialNumber(), nullptr, id});
    if (closeRequests_ == 0) {
        showBox(held, id);
        return;
    }
    postOwn(new evUICUtilMessageBoxShow(held, id));
    held->release();  // the event holds its own
}

int32_t CUIMsgBusMsgBox::boxTypeOf(int32_t boxType) {
    switch (boxType) {
        case 0:
            return 8;
        case 2:
            return 1;
        case 3:
            return 2;
        case 4:
            return 9;
        default:
            return 0;
    }
}

void CUIMsgBusMsgBox::showBox(UICI::CMsgUICMessageBoxShow* message, uint64_t id) {
    const int32_t type = boxTypeOf(message->getBoxType());
    const uint32_t serial = message->getSerialNumber();
    auto request = requests_.begin();
    while (request != requests_.end() && request->id != id) ++request;
    // Only this call removes the entry: it stays where it is while the box runs.
    if (request != requests_.end() && !request->closeRequested) {
        // The box runs the UI's events until it ends, the object's termination among them.
        OMReactive::CDeletionHold hold(this);
        const int32_t result =
            IUIWinMsgBox::requestBox(type, message->getText().c_str(), IUIWinMsgBox::ParameterPtr(), &request->box);
        request->box = nullptr;
        // The machine's box outlives the screen that went under it (a refused mode change goes
        // back at once): shown again on the screen that follows, still waiting for its answer.
        if (IUIWinMsgBox::lastEndedUnanswered() && !request->closeRequested) {
            postOwn(new evUICUtilMessageBoxShow(message, id));
            message->release();
            return;
        }
        CMsgUICMessageBoxResultSender::send(static_cast<int32_t>(serial), result == 0 ? 1 : 0);
    }
    if (request != requests_.end()) {
        if (request->closeRequested) --closeRequests_;
        requests_.erase(request);
    }
    message->release();
}

void CUIMsgBusMsgBox::onMsgUICMessageBoxClose(const UICI::CMsgUICMessageBoxClose& message) {
    const int32_t boxId = message.getBoxId();
    // A box id names every request of its message: one message sent twice shows two boxes.
    for (CBoxRequest& request : requests_) {
        if (boxId != 0 && static_cast<uint32_t>(boxId) != request.serial) continue;
        if (!request.closeRequested) {
            request.closeRequested = true;
            ++closeRequests_;
        }
        if (request.box != nullptr && request.box->isShown()) {
            request.box->confirm(1);
            CMsgUICMessageBoxResultSender::send(static_cast<int32_t>(request.serial), 0);
        }
    }
}

}  // namespace UICUtil
