#pragma once
// The screen drivers: the kit's linear screens of each depth, whose end of a
// drawing pass shows the invalid rectangle, cut to the screen, in the window
// 1:1 at the same place, with the screen's intensity applied.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "display/hostwindow.h"
#include "peg/l16screen.h"
#include "peg/l24screen.h"
#include "peg/l32screen.h"
#include "peg/l8screen.h"

namespace UUIWin32 {

// The picture of the area as it leaves the kit: 0x00RRGGBB, the area's width per row.
std::vector<uint32_t> shownPixels(const peg::PegScreen& screen, const peg::PegRectangle& area);
// The same into pixels, which is sized to the area and every pixel written: a buffer of that
// size is reused as it is, without clearing it first. With anyTopByte, a reader that ignores the
// top byte takes a 32-bit screen's rows at full intensity as they are, copied whole.
void shownPixels(const peg::PegScreen& screen, const peg::PegRectangle& area, std::vector<uint32_t>& pixels,
                 bool anyTopByte = false);
// Copies the area (cut to the screen) as it is shown into a buffer of the screen writer's and has
// the writer write it to a PNG file (CScreenPngWriter); written runs on the writer's thread once
// the file is in place. False when the area is empty.
bool writeScreenPng(const peg::PegScreen& screen, const peg::PegRectangle& area, const std::string& path,
                    std::function<void()> written = {});

template <class Linear>
class CPegWinScreen : public Linear {
public:
    CPegWinScreen(const peg::PegRectangle& rect, display::HostWindow& window) : Linear(rect), window_(window) {
        this->setPalette(0, 256, peg::PegScreen::defaultPalette());
    }
    int32_t bitsPerPixel() const { return Linear::kBitsPerPixel; }

protected:
    void present(const peg::PegRectangle& area) override {
        const peg::PegRectangle shown = area.intersect(this->screenRect());
        if (shown.isEmpty()) return;
        const display::Area rect{shown.left, shown.top, shown.width(), shown.height()};
        if (Linear::kBitsPerPixel == 32 && this->intensity() == 100) {
            window_.present(rect, this->frameBuffer(), this->stride());
            return;
        }
        // The picture at the driver's depth, placed in a buffer of the screen's layout.
        const std::vector<uint32_t> pixels = shownPixels(*this, shown);
        scratch_.resize(static_cast<size_t>(this->stride()) * this->verticalResolution());
        for (int32_t row = 0; row < rect.height; ++row)
            std::copy_n(pixels.data() + static_cast<size_t>(row) * rect.width, rect.width,
                        scratch_.data() + static_cast<size_t>(rect.y + row) * this->stride() + rect.x);
        window_.present(rect, scratch_.data(), this->stride());
    }

private:
    display::HostWindow& window_;
    std::vector<uint32_t> scratch_;
};

using CPegWinScreen32Bit = CPegWinScreen<peg::L32Screen>;
using CPegWinScreen24Bit = CPegWinScreen<peg::L24Screen>;
using CPegWinScreen16Bit = CPegWinScreen<peg::L16Screen>;
using CPegWinScreen8Bit = CPegWinScreen<peg::L8Screen>;

}  // namespace UUIWin32
