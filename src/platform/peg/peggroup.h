#pragma once
// A titled frame around other controls; the signals of its children go on to its parent.
#include <cstdint>
#include <string>

#include "peg/pegthing.h"

namespace peg {

struct PegFont;

class PegGroup : public PegThing {
public:
    PegGroup(const PegRectangle& rect, const char* title, uint16_t id = 0, uint16_t style = kStyleGroup);

    int32_t message(const PegMessage& message) override;
    void draw() override;

    const char* title() const { return title_.c_str(); }

private:
    std::string title_;
    const PegFont* font_;
};

}  // namespace peg
