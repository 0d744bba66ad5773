#pragma once
// A text slot of a visual aspect: placement, colour (none draws nothing), font and an own text
// provider used when the widget's model gives none.
#include "uif/cuifalignment.h"
#include "uif/cuifcolor.h"
#include "uif/iuifreferencecounted.h"

namespace peg {
struct PegFont;
}

namespace UIF {

class IUIFTextProvider;

class CUIFTextDescriptor : public IUIFReferenceCounted {
public:
    CUIFTextDescriptor();
    ~CUIFTextDescriptor() override;

    void set(IUIFTextProvider* provider, const CUIFAlignment& alignment, const CUIFColor& colour,
             const peg::PegFont* font);
    void setTextProvider(IUIFTextProvider* provider);
    IUIFTextProvider* textProvider() const { return provider_; }

    CUIFAlignment& alignment() { return alignment_; }
    CUIFColor& color() { return colour_; }
    const peg::PegFont* font() const { return font_; }
    void setFont(const peg::PegFont* font) { font_ = font; }

private:
    CUIFAlignment alignment_;
    CUIFColor colour_;
    const peg::PegFont* font_;
    IUIFTextProvider* provider_ = nullptr;
};

}  // namespace UIF
