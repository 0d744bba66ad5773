/*
 * Keeps one retained reference to the text provider, swapped through exchangeRetained on a change
 * and given back by the destructor through an exchange for null; the font is a plain pointer that
 * is not retained.
 */
#include "uif/cuiftextdescriptor.h"

#include "uif/iuiffontprovider.h"
#include "uif/iuiftextprovider.h"

namespace UIF {

CUIFTextDescriptor::CUIFTextDescriptor() : font_(getFont(3)) {}

CUIFTextDescriptor::~CUIFTextDescriptor() { exchangeRetained(provider_, static_cast<IUIFTextProvider*>(nullptr)); }

void CUIFTextDescriptor::set(IUIFTextProvider* provider, const CUIFAlignment& alignment, const CUIFColor& colour,
                             const peg::PegFont* font) {
    exchangeRetained(provider_, provider);
    alignment_ = alignment;
    colour_ = colour;
    font_ = font;
}

void CUIFTextDescriptor::setTextProvider(IUIFTextProvider* provider) { exchangeRetained(provider_, provider); }

}  // namespace UIF
