// Thread items as a list shows them, in the plain look and in the product's look.
#include <gtest/gtest.h>

#include <string>

#include "productlayoutflag.h"
#include "support/uikit.h"
#include "uiceby/cuicebythreadbrand.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvisuallook.h"
#include "uif/cuifwidget.h"

namespace uiceby_tests {

namespace {

using CThread = UICEby::CUICEbyThreadBrand::CThreadList::CThread;

const std::string kItemReferences = TQX_SOURCE_DIR "/tests/ui/uiceby/ref";

// The kit that draws what it shows at once.
class ItemKit : public testsupport::UiKit {
public:
    ItemKit() : UiKit(480, 120) {
        queue().idleHook = [] {
            UIF::CUIFWidget::flushInvalidArea();
            return false;
        };
    }
    void show(peg::PegThing* widget) {
        manager().add(widget, true);
        settle();
    }
};

// A light and a dark thread of one look side by side in a row at y; the product's items have
// no fill of their own.
void showRow(ItemKit& kit, int16_t y, bool product) {
    ebytest::ProductLayoutFlag layout(product);
    const char* lines[] = {"0012,Tqx,Snow White,,255,250,250", "1703,Tqx,Navy,,20,30,110"};
    for (int16_t i = 0; i < 2; ++i) {
        auto* thread = new CThread();
        EXPECT_TRUE(thread->parse(lines[i]));
        auto* item = new UIF::CUIFActionButton(static_cast<int16_t>(8 + i * 236), y, 228, 48, thread, 0, 0);
        UIF::CUIFVisualAspect* aspect = item->visualAspect(0);
        if (!product) aspect->fillColor().setPacked(0xE0E0E0);
        aspect->frameColor().setPacked(0x606060);
        aspect->caption()->color().setPacked(0x000000);
        kit.show(item);
    }
}

}  // namespace

// Top: the plain look, a black-framed swatch at the left; below: the product's look, the swatch
// over the item with the text in a contrast colour.
TEST(ThreadItems, BothLooksAsReviewed) {
    ItemKit kit;
    showRow(kit, 8, false);
    showRow(kit, 64, true);
    EXPECT_TRUE(testsupport::matchesReference(kItemReferences, "eby-thread-items", kit.screen(), {0, 0, 479, 119}));
}

}  // namespace uiceby_tests
