#include "uickelto2/cuiwinembroidery.h"

#include <cstring>

#include "fatal/assertionfailed.h"
#include "uickelto2/uikelto2ebytables.h"
#include "uickelto2/uikelto2sewlook.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifpanel.h"

namespace UICKelto2 {

namespace {

UICEby::CUICEbyApp& checkedOwner(UICEby::CUICEbyApp* owner) {
    TQX_CHECK_AS(owner != nullptr, "uickelto2/cuiwinembroidery");
    return *owner;
}

// The index of the name in a table whose indices `order` lists in the names' order; -1 when
// absent.
template <typename NameOf>
int32_t find(const char* name, const uint16_t* order, int32_t count, NameOf nameOf) {
    if (name == nullptr) return -1;
    int32_t low = 0;
    int32_t high = count - 1;
    while (low <= high) {
        const int32_t middle = (low + high) / 2;
        const int32_t index = order[middle];
        const int32_t c = std::strcmp(nameOf(index), name);
        if (c == 0) return index;
        if (c < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

}  // namespace

CUIWinEmbroidery::CUIWinEmbroidery(UICEby::CUICEbyApp* owner) : CUICEbyWinMain(checkedOwner(owner)), owner_(owner) {}

CUIWinEmbroidery::~CUIWinEmbroidery() = default;

CUIWinEmbroidery& CUIWinEmbroidery::releaseWidgets() {
    if (root_ == nullptr) return *this;
    root_->invalidate(false);
    UIF::CUIFPanel* root = root_;
    root_ = nullptr;
    peg::PegThing::destroy(root);
    return *this;
}

UIF::CUIFStreamedBitmapProvider* CUIWinEmbroidery::bitmapAt(int32_t index) {
    if (index < 0 || index >= kEbyBitmapCount) return nullptr;
    UIF::CUIFLoadableBitmapProvider* provider = UIF::getStreamedBitmap(kEbyBitmapNames[index]);
    if (!kEbyBitmapOpaque[index]) provider->setTransparentColor(255, 255, 255);
    return provider;
}

int32_t CUIWinEmbroidery::bitmapIndex(const char* name) {
    return find(name, kEbyBitmapByName, kEbyBitmapCount, [](int32_t i) { return kEbyBitmapNames[i]; });
}

UIF::CUIFStreamedBitmapProvider* CUIWinEmbroidery::bitmap(const char* name) { return bitmapAt(bitmapIndex(name)); }

int32_t CUIWinEmbroidery::lookIndex(const char* name) {
    return find(name, kEbyLookByName, kEbyLookCount, [](int32_t i) { return kEbyLookRows[i].name; });
}

void CUIWinEmbroidery::applyLook(UIF::CUIFWidget* widget, int32_t look) {
    TQX_CHECK(widget != nullptr && look >= 0 && look < kEbyLookCount);
    UICKelto2::applyLook(widget, kEbyLookItems, kEbyLookRows[look], bitmapAt);
}

}  // namespace UICKelto2
