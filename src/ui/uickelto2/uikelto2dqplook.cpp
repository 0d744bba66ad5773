#include "uickelto2/uikelto2dqplook.h"

#include <cstring>

#include "uickelto2/uikelto2sewlook.h"
#include "uif/cuifloadablebitmapprovider.h"

namespace UICKelto2 {

UIF::CUIFStreamedBitmapProvider* dqpBitmap(int32_t index) {
    if (index < 0 || index >= kDqpBitmapCount) return nullptr;
    UIF::CUIFLoadableBitmapProvider* provider = UIF::getStreamedBitmap(kDqpBitmapNames[index]);
    if (!kDqpBitmapOpaque[index]) provider->setTransparentColor(255, 255, 255);
    return provider;
}

int32_t dqpBitmapIndex(const char* name) {
    for (int32_t i = 0; name != nullptr && i < kDqpBitmapCount; ++i)
        if (std::strcmp(kDqpBitmapNames[i], name) == 0) return i;
    return -1;
}

UIF::CUIFStreamedBitmapProvider* dqpBitmap(const char* name) { return dqpBitmap(dqpBitmapIndex(name)); }

const SewLookRow* dqpLookRow(const char* name) {
    for (uint16_t i = 0; name != nullptr && i < kDqpLookCount; ++i)
        if (std::strcmp(kDqpLookRows[i].name, name) == 0) return &kDqpLookRows[i];
    return nullptr;
}

void applyDqpLook(UIF::CUIFWidget* widget, const SewLookRow& row) {
    applyLook(widget, kDqpLookItems, row, [](int32_t index) { return dqpBitmap(index); });
}

}  // namespace UICKelto2
