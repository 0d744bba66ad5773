/*
 * Ties the slot to its provider's reference count through exchangeRetained, so each change of
 * provider, the one to null in the destructor included, goes through that one call.
 */
#include "uif/cuifbitmapdescriptor.h"

#include "uif/iuifbitmapprovider.h"

namespace UIF {

CUIFBitmapDescriptor::CUIFBitmapDescriptor() { alignment_.setReserve(0); }

CUIFBitmapDescriptor::~CUIFBitmapDescriptor() {
    exchangeRetained(provider_, static_cast<IUIFBitmapProvider*>(nullptr));
}

void CUIFBitmapDescriptor::setBitmap(IUIFBitmapProvider* provider, const CUIFAlignment& alignment) {
    exchangeRetained(provider_, provider);
    style_ = 0;
    alignment_ = alignment;
}

// Style and placement stay as they were, unlike in setBitmap.
void CUIFBitmapDescriptor::setProvider(IUIFBitmapProvider* provider) { exchangeRetained(provider_, provider); }

void CUIFBitmapDescriptor::freeResources() {
    if (provider_) provider_->freeResources();
}

}  // namespace UIF
