#pragma once
// The bitmap slot of a visual aspect: a placement (not reserving), a draw style and a provider.
#include "uif/cuifalignment.h"
#include "uif/iuifreferencecounted.h"

namespace UIF {

class IUIFBitmapProvider;

class CUIFBitmapDescriptor : public IUIFReferenceCounted {
public:
    CUIFBitmapDescriptor();
    ~CUIFBitmapDescriptor() override;

    // Exchanges the provider, resets the style to plain and copies the placement.
    void setBitmap(IUIFBitmapProvider* provider, const CUIFAlignment& alignment);
    void setProvider(IUIFBitmapProvider* provider);
    IUIFBitmapProvider* provider() const { return provider_; }
    int32_t style() const { return style_; }
    void setStyle(int32_t style) { style_ = style; }
    CUIFAlignment& alignment() { return alignment_; }
    void freeResources();

private:
    CUIFAlignment alignment_;
    int32_t style_ = 0;
    IUIFBitmapProvider* provider_ = nullptr;
};

}  // namespace UIF
