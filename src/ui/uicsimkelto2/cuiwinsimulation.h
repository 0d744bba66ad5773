#pragma once
// The emulator's window around the machine's screen: a 1124 x 735 frame whose controls stand for
// the machine's keys, knobs, LEDs, foot control, attachments, bobbin winder, feed dog, embroidery
// module and sewing surface. It is the UI host's window manager: the machine's screens go into
// its screen panel at (136, 6).
#include "ccvi/cmsgccvconditionitemviolated.h"
#include "pfei/cmsgpfechangeitemvalue.h"
#include "uicsim/cuisimwin.h"
#include "uicsimkelto2/csimpictures.h"

namespace UIF {
class CUIFPanel;
}

namespace UICSimKelto2 {

class CUIWinSimulation : public UICSim::CUISimWin,
                         public CCVI::CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedReceiver,
                         public PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender {
public:
    static constexpr int32_t kWidth = 1124;
    static constexpr int32_t kHeight = 735;

    explicit CUIWinSimulation(UICSim::CUISimulation* simulation);

    void close() override {}
    // Makes this window the UI host's window manager.
    virtual bool registerWindowManager();

    const char* getTitle() override { return nullptr; }
    void screenSize(int32_t& width, int32_t& height) override;
    // The screen panel once built, else the presentation manager.
    peg::PegThing* rootWindow() override;
    peg::PegThing* applicationWindow() override { return nullptr; }
    void buildWindow() override;

    void onMsgCCVConditionItemViolated(const CCVI::CMsgCCVConditionItemViolated& message) override;

    UIF::CUIFPanel* screenPanel() const { return screenPanel_; }
    UIF::CUIFPanel* rootPanel() const { return rootPanel_; }

private:
    CSimPictures pictures_;
    UIF::CUIFPanel* screenPanel_ = nullptr;
    UIF::CUIFPanel* applicationPanel_ = nullptr;
    UIF::CUIFPanel* rootPanel_ = nullptr;
};

}  // namespace UICSimKelto2
