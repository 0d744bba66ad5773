/*
 * Drives the help panel from one periodic timer. Pointer messages restart it with the look delay,
 * and each tick finds the help id under the pointer, then either opens a new page or moves the
 * current one on. The scroll part picks the period of the next tick itself, so the timer also
 * keeps the place in the pause, step and rest cycle.
 */
#include "uicsim/cuisimmodelcontexthelp.h"

#include "peg/pegconstants.h"
#include "peg/pegkit.h"
#include "peg/pegpresentationmanager.h"
#include "uif/cuifhtmlpanel.h"
#include "uif/cuifvaluemodel.h"

namespace UICSim {

namespace {
// Shared by every help model; used on the UI thread only.
bool autoScroll = false;

// Climbs from the thing through its parents to the nearest widget with a help id, so a part
// without one shows the help of what contains it; null when none has one.
const char* helpIdAt(peg::PegThing* thing) {
    for (; thing != nullptr; thing = thing->parent()) {
        if (thing->type() != peg::kTypeWidget) continue;
        auto* widget = dynamic_cast<UIF::CUIFWidget*>(thing);
        if (widget == nullptr) continue;
        if (const char* id = widget->helpId()) return id;
    }
    return nullptr;
}
}  // namespace

bool CUISimModelContextHelp::isAutoScrolling() { return autoScroll; }

void CUISimModelContextHelp::setAutoScrolling(bool on) { autoScroll = on; }

void CUISimModelContextHelp::prepareDraw(UIF::CUIFWidget* widget) {
    // A widget that is no HTML panel leaves panel_ null, so a later draw can still set it.
    if (panel_ == nullptr) panel_ = dynamic_cast<UIF::CUIFHTMLPanel*>(widget);
}

void CUISimModelContextHelp::onMsgPDCPointingStateChanged(const PDCI::CMsgPDCPointingStateChanged&) {
    if (panel_ != nullptr) restart(kLookMs);
}

void CUISimModelContextHelp::onMsgTimer(const MSGI::CMsgTimer&) { lookAtPointer(); }

void CUISimModelContextHelp::restart(uint32_t periodMs) {
    stop();
    startPeriodic(periodMs);
}

void CUISimModelContextHelp::lookAtPointer() {
    if (panel_ == nullptr) return;
    peg::PegPresentationManager* manager = peg::getPresentationManager();
    if (manager == nullptr) return;
    const peg::PegPoint at = peg::PegPoint::of(PDCI::CMsgPDCPointingStateChanged::getLastPositionX(),
                                               PDCI::CMsgPDCPointingStateChanged::getLastPositionY());
    const char* id = helpIdAt(manager->thingAt(at));
    // The page stays open and the timer keeps its period, so the next tick looks again.
    if (id == nullptr) return;
    if (helpId_ != id) {
        helpId_ = id;
        panel_->openPage(id, false);
        autoScroll = false;
        return;
    }
    UIF::CUIFValueModel* scroll = panel_->scrollModel();
    if (scroll == nullptr) return;
    stop();
    if (!autoScroll) {
        startPeriodic(kPauseMs);
        autoScroll = true;
        return;
    }
    // With a range of 0 to 50, 49 moves to 50 and rests; the next tick gets 51, goes back to 0 and
    // clears the flag, so the tick after that begins the long pause again.
    float x = scroll->value() + 1;
    if (x > scroll->maximum()) {
        autoScroll = false;
        x = scroll->minimum();
    }
    startPeriodic(x == scroll->maximum() ? kRestMs : kStepMs);
    scroll->setValue(x);
}

}  // namespace UICSim
