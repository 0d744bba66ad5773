#pragma once
// A window with an optional title bar above its client area.
#include <string>

#include "peg/pegwindow.h"

namespace peg {

class PegDecoratedWindow : public PegWindow {
public:
    explicit PegDecoratedWindow(const PegRectangle& rect = {}, uint8_t frameStyle = kFrameThin);

    void draw() override;
    void initClient() override;

    const std::string& title() const { return title_; }
    void setTitle(const char* title);

    static constexpr int32_t kTitleHeight = 20;

protected:
    void drawTitle();

private:
    std::string title_;
};

}  // namespace peg
