#include "uickelto2/uikelto2srclook.h"

#include <cstring>

#include "uif/cuifalignment.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifcolor.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvisualaspect.h"
#include "uif/cuifwidget.h"
#include "uif/iuiffontprovider.h"

namespace UICKelto2 {

namespace {

UIF::CUIFAlignment serviceAlignment(const SewPlace& p) {
    return UIF::CUIFAlignment(p.horizontal, p.xOffset, p.vertical, p.yOffset, p.clip);
}

uint8_t red(uint32_t packed) { return static_cast<uint8_t>(packed >> 16); }
uint8_t green(uint32_t packed) { return static_cast<uint8_t>(packed >> 8); }
uint8_t blue(uint32_t packed) { return static_cast<uint8_t>(packed); }
uint8_t alpha(uint32_t packed) { return static_cast<uint8_t>(packed >> 24); }

// setRGB keeps the colour's alpha; a table alpha is set after it.
void setColour(UIF::CUIFColor& colour, uint32_t packed) {
    colour.setRGB(red(packed), green(packed), blue(packed));
    if (alpha(packed) != 0) colour.setAlpha(alpha(packed));
}

}  // namespace

UIF::CUIFStreamedBitmapProvider* serviceBitmap(int32_t index) {
    if (index < 0 || index >= kSrcBitmapCount || kSrcBitmaps[index].name == nullptr) return nullptr;
    UIF::CUIFLoadableBitmapProvider* provider = UIF::getStreamedBitmap(kSrcBitmaps[index].name);
    switch (kSrcBitmaps[index].transparency) {
        case SrcTransparency::kWhite:
            provider->setTransparentColor(255, 255, 255);
            break;
        case SrcTransparency::kRed:
            provider->setTransparentColor(255, 0, 0);
            break;
        case SrcTransparency::kNone:
            break;
    }
    return provider;
}

int32_t serviceBitmapIndex(const char* name, SrcTransparency transparency) {
    for (int32_t i = 0; name != nullptr && i < kSrcBitmapCount; ++i)
        if (kSrcBitmaps[i].name != nullptr && std::strcmp(kSrcBitmaps[i].name, name) == 0 &&
            kSrcBitmaps[i].transparency == transparency)
            return i;
    return -1;
}

void applyServiceAspect(UIF::CUIFWidget* widget, int32_t helper) {
    if (helper < 1 || helper > kSrcAspectCount) return;
    const SrcAspectRow& row = kSrcAspects[helper - 1];
    // One provider for every text setting of the helper; the literal is referenced, not copied.
    UIF::CUIFSimpleTextProvider* provider =
        row.text != nullptr ? new UIF::CUIFSimpleTextProvider(row.text, false) : nullptr;
    for (uint16_t i = row.first; i < row.first + row.count; ++i) {
        const SewLookItem& item = kSrcLookItems[i];
        // A derived state's aspect is made here, as a copy of its base set so far.
        UIF::CUIFVisualAspect* aspect = widget->visualAspect(item.state);
        switch (item.op) {
            case SewLookOp::kFrame:
                aspect->frameKind() = item.value;
                break;
            case SewLookOp::kFill:
                setColour(aspect->fillColor(), item.colour);
                break;
            case SewLookOp::kFrameColour:
                setColour(aspect->frameColor(), item.colour);
                break;
            case SewLookOp::kText:
            case SewLookOp::kCaption: {
                const UIF::CUIFColor colour(red(item.colour), green(item.colour), blue(item.colour), 0);
                UIF::CUIFTextDescriptor* descriptor = item.op == SewLookOp::kText ? aspect->text() : aspect->caption();
                descriptor->set(item.text != nullptr ? provider : nullptr, serviceAlignment(item.place), colour,
                                UIF::getFont(item.value));
                break;
            }
            case SewLookOp::kBackground:
                aspect->bitmap()->setBitmap(serviceBitmap(item.value), serviceAlignment(item.place));
                break;
            case SewLookOp::kIcon:
                aspect->icon()->setBitmap(serviceBitmap(item.value), serviceAlignment(item.place));
                break;
        }
    }
}

}  // namespace UICKelto2
