#include "uicsew/cuiactionsewshowmuseguide.h"

#include "fatal/assertionfailed.h"
#include "uicsew/iuicsewwinmuseguide.h"
#include "ussi/cmsgussset.h"

namespace UICSew {

CUIActionSewShowMuseGuide::CUIActionSewShowMuseGuide(CUICSewMuseGuide* museGuide) : museGuide_(museGuide) {
    TQX_CHECK(museGuide != nullptr);
}

bool CUIActionSewShowMuseGuide::create() {
    retain();
    return true;
}

void CUIActionSewShowMuseGuide::terminate() { release(); }

void CUIActionSewShowMuseGuide::performWithValue(float) {
    if (USSI::CMsgUSSSet::getLastActivate()) return;
    // A key that comes while the sewing sub-application is going (a mode change) finds no
    // advice window to show.
    if (!IUICSewWinMuseGuide::hasFactory()) return;
    IUICSewWinMuseGuide::requestWindow(museGuide_);
}

}  // namespace UICSew
