/*
 * Checks how CUIFPanel scrolls, watches its model and takes its memory. The scrolling tests show a
 * panel through the kit, move a value model and then read back the panel's rectangle or the pixels
 * on the screen. A scroll range is the content's height less the height it is seen through, and it
 * is worked out at layout, so a model fetched earlier has only the default range.
 */
#include <gtest/gtest.h>

#include "uif/cuifbitmapdescriptor.h"
#include "support/servicetable.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifhtmlpanel.h"
#include "uif/cuifpanel.h"
#include "uif/cuifvaluemodel.h"
#include "uif/cuifvisuallook.h"
#include "uiftestsupport.h"

namespace uif_tests {

using namespace UIF;

class PanelTest : public ::testing::Test {
protected:
    CUIFPanel* parentPanel() {
        auto* p = new CUIFPanel(0, 0, 400, 200, 0, 0);
        // These panels are built without a model, so the one the panel supplies is made visible by
        // hand before showing.
        p->presentationModel()->setVisible(true);
        return p;
    }
    UifKit kit;
};

TEST_F(PanelTest, ATallPanelScrollsInsideItsParentAndReturnsToItsTopOnLayout) {
    CUIFPanel* outer = parentPanel();
    auto* tall = new CUIFPanel(10, 0, 100, 500, 0, 0);
    tall->presentationModel()->setVisible(true);
    CUIFValueModel* early = tall->scrollModel();  // no parent yet: the default range
    EXPECT_EQ(early->maximum(), 1.0f);
    outer->add(tall, false);
    kit.show(outer);  // laid out: the real range
    // 500 rows in a parent of 200 leave 300 to scroll. The model fetched before layout is updated
    // in place, so its holder need not fetch it again.
    EXPECT_EQ(early->maximum(), 300.0f);
    early->setValue(120);
    // The value is subtracted from the panel's top: 0 - 120 = -120.
    EXPECT_EQ(tall->realRect().top, -120);
    EXPECT_EQ(tall->realRect().left, 10);
    tall->computeClientRect();
    EXPECT_EQ(early->value(), 0.0f);

    auto* small = new CUIFPanel(200, 0, 100, 100, 0, 0);
    small->presentationModel()->setVisible(true);
    outer->add(small, false);
    CUIFValueModel* fits = small->scrollModel();
    // 100 rows fit in 200, so the default range stays and even its largest value moves nothing.
    EXPECT_EQ(fits->maximum(), 1.0f);
    fits->setValue(1);
    EXPECT_EQ(small->realRect().top, 0);
}

TEST_F(PanelTest, ABackgroundBitmapScrollsWithItsModel) {
    TestBitmap stripes(20, 100, 0x0000FF);
    for (int32_t x = 0; x < 20; ++x) stripes.pixels[static_cast<size_t>(50 * 20 + x)] = 0xFF0000;  // row 50 red
    Held provider(new FixedBitmap(&stripes.record));
    auto* panel = new CUIFPanel(100, 100, 20, 40, 0, 0);
    panel->presentationModel()->setVisible(true);
    panel->visualAspect(0)->bitmap()->setBitmap(provider.get(), CUIFAlignment(0, 0, 0, 0, 1));
    CUIFValueModel* scroll = panel->bitmapScrollModel();
    kit.show(panel);
    // 100 picture rows less 40 panel rows.
    EXPECT_EQ(scroll->maximum(), 60.0f);
    EXPECT_EQ(kit.at(105, 100), 0x0000FFu);
    scroll->setValue(50);
    kit.settle();
    // Row 50 now lies at the panel's top, y = 100, and the blue row 51 just below it.
    EXPECT_EQ(kit.at(105, 100), 0xFF0000u);
    EXPECT_EQ(kit.at(105, 101), 0x0000FFu);

    TestBitmap shortOne(20, 10, 0x00FF00);
    Held shortProvider(new FixedBitmap(&shortOne.record));
    panel->visualAspect(0)->bitmap()->setBitmap(shortProvider.get(), CUIFAlignment(0, 0, 0, 0, 1));
    scroll->setValue(-5);
    kit.settle();
    // A picture shorter than the panel gives a negative range, 10 - 40 = -30.
    EXPECT_EQ(scroll->maximum(), -30.0f);
    EXPECT_EQ(kit.at(105, 105), 0x00FF00u);
}

TEST_F(PanelTest, SettingTheSameModelChangesNothing) {
    Held model(new CUIFDefaultPresentationModel);
    auto* panel = new CUIFPanel(0, 0, 10, 10, model.get(), 0, 0);
    EXPECT_EQ(model->observerCount(), 1u);
    panel->setModel(model.get());
    // A second registration would make this 2, and the destructor must bring it back to 0.
    EXPECT_EQ(model->observerCount(), 1u);
    EXPECT_EQ(panel->widgetKind(), CUIFWidget::kPanel);
    delete panel;
    EXPECT_EQ(model->observerCount(), 0u);
}

TEST_F(PanelTest, PanelsComeFromPoolsOfTheirOwnSize) {
    // Blocks go back to the pool and are handed out again.
    CUIFPanel* first = new CUIFPanel(0, 0, 10, 10, 0, 0);
    delete first;
    CUIFPanel* second = new CUIFPanel(0, 0, 10, 10, 0, 0);
    EXPECT_EQ(second, first);
    delete second;
    CUIFHTMLPanel* page = new CUIFHTMLPanel(0, 0, 100, 100, 0, 0);
    delete page;
    // The sizes asked for differ from the class's own, and the pool must assert. Each death test
    // runs in a child process, so the test itself goes on.
    EXPECT_DEATH(CUIFPanel::operator new(sizeof(CUIFPanel) + 8), "Assertion failed! \\(cuifpanel:");
    EXPECT_DEATH(CUIFHTMLPanel::operator new(16), "Assertion failed! \\(cuifhtmlpanel:");
}

}  // namespace uif_tests
