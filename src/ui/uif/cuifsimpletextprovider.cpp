#include "uif/cuifsimpletextprovider.h"

#include <cstring>

namespace UIF {

CUIFSimpleTextProvider::CUIFSimpleTextProvider(const char* text, bool copy) {
    if (!copy) {
        text_ = text;
        return;
    }
    if (!text || !*text) return;
    const size_t length = std::strlen(text);
    char* own = new char[length + 1];
    std::memcpy(own, text, length + 1);
    text_ = own;
    owned_ = true;
}

CUIFSimpleTextProvider::~CUIFSimpleTextProvider() {
    if (owned_) delete[] text_;
}

}  // namespace UIF
