#include "pfgwin32/cguienvironment.h"

#include "pfgwin32/coperatingitemcontrol.h"
#include "pfgwin32/coperatingitemlist.h"
#include "pfgwin32/pfgwin32trace.h"
#include "platform/controlwindows.h"

namespace PFGWin32 {

CGuiEnvironment::CGuiEnvironment(platform::ControlWindows* windows) : windows_(windows) {
    windows_->post([windows] { COperatingItemList::attach(windows); });
}

CGuiEnvironment::~CGuiEnvironment() = default;

void CGuiEnvironment::onMsgPFEItemInitialized(const PFEI::CMsgPFEItemInitialized& message) {
    const std::string& id = message.getItemId();
    if (message.isOutput()) {
        COperatingItemControl* control = COperatingItemControl::create(
            id, message.getItemType(), message.getDescription(), message.getValue(), message.getFactor(),
            message.getRangeMin(), message.getRangeMax(), message.getUnit());
        if (control == nullptr) return;
        subscribe(id);
        control->setSender(this);
        windows_->post([control] { control->createWindow(); });
        return;
    }
    COperatingItemControl* control = COperatingItemControl::find(id);
    if (control == nullptr) {
        trace(TCSI::TL_ERROR, "input item '" + id + "' has no control; dropped");
        return;
    }
    windows_->post([control] { control->makeSettable(); });
}

void CGuiEnvironment::onMsgPFEItemValueChanged(const PFEI::CMsgPFEItemValueChanged& message) {
    COperatingItemControl* control = COperatingItemControl::find(message.getItemId());
    if (control == nullptr) {
        trace(TCSI::TL_ERROR, "value of item '" + message.getItemId() + "' has no control; dropped");
        return;
    }
    const double value = message.getValue();
    windows_->post([control, value] { control->updateValue(value); });
}

}  // namespace PFGWin32
