#pragma once
// Fonts by number (0 smallest ... 6; 3 the default). One provider may be registered: it is
// while it lives; without one the built-in table answers (0-2 the kit's 13-pixel font, 3-5 its
// 16-pixel font). Line breaking for a width.
#include <cstdint>
#include <string>
#include <vector>

namespace peg {
struct PegFont;
}

namespace UIF {

class IUIFFontProvider {
public:
    IUIFFontProvider();  // a second registration is fatal
    virtual ~IUIFFontProvider();
    IUIFFontProvider(const IUIFFontProvider&) = delete;
    IUIFFontProvider& operator=(const IUIFFontProvider&) = delete;

    virtual const peg::PegFont* font(int32_t number) = 0;
};

const peg::PegFont* getFont(int32_t number);
void setBuiltInFont(int32_t number, const peg::PegFont* font);
// The font of the number before the given font's; the font itself for number 0.
const peg::PegFont* smallerFont(const peg::PegFont* font);

// Breaks the text into lines for the available width; width receives the widest line's width
// and height the total. False (and no lines) when the text fits on one line as it is.
bool wrapText(const char* text, const peg::PegFont* font, int32_t& width, int32_t& height,
              std::vector<std::string>& lines);

}  // namespace UIF
