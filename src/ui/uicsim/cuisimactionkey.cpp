/*
 * For a switching key the key-sense request goes out before the key message, 1 for a press and 0
 * for a release.
 */
#include "uicsim/cuisimactionkey.h"

#include "msbi/cmsgsimkeypressed.h"
#include "msbi/cmsgsimkeyreleased.h"
#include "uicsim/simbus.h"

namespace UICSim {

void CUISimActionKey::performAt(peg::PegThing*, int32_t, int32_t) {
    if (switchesKeySense(keyCode_)) send(kKeySense, pressed_ ? 1.0 : 0.0);
    if (pressed_)
        sendOnBus(new MSBI::CMsgSimKeyPressed(keyCode_));
    else
        sendOnBus(new MSBI::CMsgSimKeyReleased(keyCode_));
}

}  // namespace UICSim
