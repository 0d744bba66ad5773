#pragma once
// The states of the pictures: the state words their names end in, and each state's picture derived
// from the normal one.
#include <cstdint>
#include <string>

#include "picture.h"

namespace uigfx {

// The suffixes of a button's five looks, one file each.
extern const char* const kButtonVariants[5];

// The name's last state word with what follows it: the name without it and the word. False when
// the name has none.
bool stripState(const std::string& name, std::string& base, std::string& state);

// A picture's name without its state word (the key of its meaning), and the state word
// ("NORMAL" when it has none).
std::string baseName(const std::string& name);
std::string stateOf(const std::string& name);

// A state's picture from the normal one, by one rule: each drawn pixel moves toward the state's
// colour (pressed darker, disabled grey and faint, selected blue, alternate warm, changed from its
// defaults blue as an active value is); a selected face also takes a frame of the selection's colour.
void deriveState(Image& image, const std::string& state);

// The colours of a button drawn as its row says, in one of its looks: raised, pressed (darker,
// contents one pixel down and right), disabled (washed out), selected (a thick frame) or alternate
// (ink and face swapped).
struct OwnButtonLook {
    peg::PegColour face, border, ink;
    int32_t shift = 0, frameWidth = 2;
};
OwnButtonLook ownButtonLook(const Picture& p, const std::string& variant);

}  // namespace uigfx
