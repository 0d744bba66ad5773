#pragma once
// The help panel's model: shows the help page of the widget the pointer rests on and scrolls a
// long page by itself. 600 ms after the last pointer message the widget under the pointer is
// looked up; a new help id opens its page; the same one pauses 8 s, scrolls one unit every
// 100 ms, rests 4 s at the end and starts again from the top.
#include <string>

#include "msgi/cmsgtimer.h"
#include "pdci/cmsgpdcpointingstatechanged.h"
#include "uif/cuifpresentationmodel.h"

namespace UIF {
class CUIFHTMLPanel;
}

namespace UICSim {

class CUISimModelContextHelp : public UIF::CUIFPresentationModel,
                               public PDCI::CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedReceiver,
                               public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    static constexpr uint32_t kLookMs = 600;
    static constexpr uint32_t kPauseMs = 8000;
    static constexpr uint32_t kStepMs = 100;
    static constexpr uint32_t kRestMs = 4000;

    // The first HTML panel that draws the model shows its pages.
    void prepareDraw(UIF::CUIFWidget* widget) override;
    void onMsgPDCPointingStateChanged(const PDCI::CMsgPDCPointingStateChanged& message) override;
    void onMsgTimer(const MSGI::CMsgTimer& message) override;
    // The tick's work, at the pointer's last position.
    void lookAtPointer();

    // The help page shown (the model's own help id is helpId).
    const std::string& shownHelpId() const { return helpId_; }
    UIF::CUIFHTMLPanel* panel() const { return panel_; }
    static bool isAutoScrolling();
    static void setAutoScrolling(bool on);

private:
    void restart(uint32_t periodMs);

    std::string helpId_;
    UIF::CUIFHTMLPanel* panel_ = nullptr;
};

}  // namespace UICSim
