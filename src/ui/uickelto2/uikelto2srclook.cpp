#include "uickelto2/uikelto2srclook.h"

#include <cstring>

#include "uickelto2/uikelto2sewlook.h"
#include "uif/cuifloadablebitmapprovider.h"

namespace UICKelto2 {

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
    applyLook(widget, kSrcLookItems, kSrcLookRows[helper - 1], serviceBitmap);
}

}  // namespace UICKelto2
