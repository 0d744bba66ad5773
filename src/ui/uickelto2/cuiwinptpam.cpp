/*
 * Provides a window whose build step does nothing: it passes on the owner's calibration action and
 * can still give up a root widget.
 */
#include "uickelto2/cuiwinptpam.h"

#include "fatal/assertionfailed.h"
#include "peg/pegconstants.h"
#include "peg/pegkit.h"
#include "peg/pegmessagequeue.h"
#include "peg/pegpresentationmanager.h"
#include "peg/pegthing.h"
#include "uickelto2/cuiactioncalibratetouch.h"
#include "uickelto2/cuisubappservice.h"
#include "uif/cuifwidget.h"

namespace UICKelto2 {

CUIWinPTPAM::CUIWinPTPAM(CUISubAppService* owner) : CUICSrcWinService(owner) {
    TQX_CHECK_AS(owner != nullptr, "uickelto2\\defaultconfig\\cuiwinptpam");
    owner_ = owner;
}

void CUIWinPTPAM::releaseWidgets() {
    // Without a root nothing is destroyed and no redraw is queued, so a second call in a row does
    // nothing.
    if (root_ == nullptr) return;
    peg::PegThing::destroy(root_);
    // The whole screen is drawn again.
    peg::queueRedraw();
    root_ = nullptr;
}

void CUIWinPTPAM::buildWidgets(peg::PegThing* /*parent*/) {}

UIF::IUIFActionCB* CUIWinPTPAM::calibrateTouchAction() const { return owner_->calibrateAction(); }

}  // namespace UICKelto2
