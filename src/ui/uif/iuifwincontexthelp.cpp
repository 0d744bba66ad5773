#include "uif/iuifwincontexthelp.h"

#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifsimpletextprovider.h"

namespace UIF {

IUIFWinContextHelp::CModelHelp::~CModelHelp() {
    exchangeRetained(provider_, static_cast<CUIFLoadableBitmapProvider*>(nullptr));
    exchangeRetained(text_, static_cast<IUIFTextProvider*>(nullptr));
}

void IUIFWinContextHelp::CModelHelp::setPage(const char* name) {
    page_ = name;
    exchangeRetained(text_, name ? static_cast<IUIFTextProvider*>(new CUIFSimpleTextProvider(name, true)) : nullptr);
    notifyObservers();
}

IUIFBitmapProvider* IUIFWinContextHelp::CModelHelp::bitmap() {
    if (!provider_) exchangeRetained(provider_, new CUIFLoadableBitmapProvider(page_, nullptr));
    return provider_;
}

IUIFTextProvider* IUIFWinContextHelp::CModelHelp::labelText() {
    if (!page_) return nullptr;
    return new CUIFSimpleTextProvider(page_, true);
}

IUIFWinContextHelp::IUIFWinContextHelp() : help_(new CModelHelp), page_(new CUIFDefaultValueModel) {
    help_->retain();
    page_->retain();
}

IUIFWinContextHelp::~IUIFWinContextHelp() {
    help_->release();
    page_->release();
}

void IUIFWinContextHelp::touchedAt(const peg::PegPoint&, const char*) {}
bool IUIFWinContextHelp::holdsPoint(const peg::PegPoint&) { return false; }
void IUIFWinContextHelp::beneathChanged() {}

void IUIFWinContextHelp::showPage(const char* name) {
    help_->setPage(name);
    page_->setValue(1);
}

void IUIFWinContextHelp::hidePage() { page_->setValue(page_->minimum()); }

}  // namespace UIF
