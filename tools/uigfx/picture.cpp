/*
 * Splits a label at its first bar into symbol and text, and reads an animation's frame count from
 * that text.
 */
#include "picture.h"

#include <cstdlib>

namespace uigfx {

// Without a bar, find gives npos and the whole label is the symbol.
std::string Picture::symbol() const { return label.substr(0, label.find('|')); }

std::string Picture::text() const {
    const size_t bar = label.find('|');
    return bar == std::string::npos ? std::string() : label.substr(bar + 1);
}

int32_t frameCount(const Picture& picture) {
    return picture.kind == "animation" ? std::atoi(picture.text().c_str()) : 1;
}

}  // namespace uigfx
