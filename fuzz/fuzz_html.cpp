// fuzz-deps: uif
// The HTML page parser on arbitrary bytes: parsed, laid out, image maps bound and hit-tested.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "uif/cuifhtmlitem.h"
#include "uif/cuifhtmlpanel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UIF::CUIFHTMLPanel::initPrototypes();
    const std::string page(reinterpret_cast<const char*>(data), size);
    size_t length = page.size();
    std::unique_ptr<UIF::CUIFHTMLItem> root(UIF::CUIFHTMLItem::createFromText(page.c_str(), length));
    if (!root) return 0;
    root->layout({0, 0}, 650);
    root->resolve();
    for (int32_t y = 0; y < 400; y += 37)
        for (int32_t x = 0; x < 650; x += 41) root->hitTest({x, y});
    return 0;
}
