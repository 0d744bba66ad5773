#pragma once
// The bridge on the UI thread: takes the emulator's item announcements and
// values, keeps the control table and hands each control to the window thread
// by posted work, in order; its sender carries the typed values back.
// Announcements that do not fit (a second output item of an id, an unknown
// item type, an input item or a value of an id without a control) are
// dropped with an Error trace.
#include "pfei/cmsgpfechangeitemvalue.h"
#include "pfei/cmsgpfeiteminitialized.h"
#include "pfei/cmsgpfeitemvaluechanged.h"

namespace platform {
class ControlWindows;
}

namespace PFGWin32 {

class CGuiEnvironment : public PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender,
                        public PFEI::CMsgPFEItemInitialized::CMsgPFEItemInitializedReceiver,
                        public PFEI::CMsgPFEItemValueChanged::CMsgPFEItemValueChangedReceiver {
public:
    // On the UI thread, which its receivers are bound to.
    explicit CGuiEnvironment(platform::ControlWindows* windows);
    ~CGuiEnvironment() override;

    void onMsgPFEItemInitialized(const PFEI::CMsgPFEItemInitialized& message) override;
    void onMsgPFEItemValueChanged(const PFEI::CMsgPFEItemValueChanged& message) override;

private:
    platform::ControlWindows* windows_;
};

}  // namespace PFGWin32
