/*
 * Posts a rewind request on the message bus, with no sewing control involved. The reference taken
 * in create is given back in terminate, so the calls have to pair.
 */
#include "uicsew/cuiactionsewrewindtostart.h"

#include "msbi/cmsgsewrewindtostart.h"
#include "uicsew/cuiactionsewcontrol.h"

namespace UICSew {

bool CUIActionSewRewindToStart::create() {
    retain();
    return true;
}

void CUIActionSewRewindToStart::terminate() { release(); }

bool CUIActionSewRewindToStart::isStarted() { return CUIActionSewControl::busAvailable("CUIActionSewRewindToStart"); }

void CUIActionSewRewindToStart::performWithValue(float) {
    CUIActionSewControl::postOnBus([&] { return new MSBI::CMsgSewRewindToStart(); });
}

}  // namespace UICSew
