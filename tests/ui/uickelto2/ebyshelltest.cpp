#include <gtest/gtest.h>

#include "peg/pegthing.h"
#include "shellfixture.h"
#include "support/uikit.h"
#include "uickelto2/cuisubappembroidery.h"
#include "uickelto2/cuiwinembroidery.h"
#include "uif/cuifpanel.h"

namespace uickelto2_tests {

// A thing of the tree that notes its end.
class Watched : public peg::PegThing {
public:
    explicit Watched(bool& gone) : PegThing(peg::PegRectangle::sized(0, 0, 10, 10)), gone_(gone) {}
    ~Watched() override { gone_ = true; }

private:
    bool& gone_;
};

// The embroidery run mode of the main application on the kit.
class EbyShell : public ShellFixture {
protected:
    testsupport::UiKit kit_;
};

// The sub-application holds its window from its creation; showing it builds no tree yet, and
// leaving the run mode releases the tree the layout builder left in it.
TEST_F(EbyShell, TheEmbroideryWindowIsHeldFromCreationAndItsTreeGoesWhenTheModeIsLeft) {
    UICKelto2::CUISubAppEmbroidery* embroidery = app_->embroideryApp();
    ASSERT_NE(embroidery, nullptr);
    UICKelto2::CUIWinEmbroidery* window = embroidery->mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->owner(), embroidery);
    ASSERT_TRUE(enter(1, 0));
    EXPECT_EQ(embroidery->mainWindow(), window);
    threads_.runOn(ui_, [&] { embroidery->showMainWindow(1, 0); });
    threads_.drain();
    EXPECT_EQ(window->rootWidget(), nullptr);

    bool gone = false;
    auto* root = new UIF::CUIFPanel(0, 0, 800, 480, 0, 0);
    root->add(new Watched(gone), false);
    threads_.runOn(ui_, [&] {
        window->setRootWidget(root);
        kit_.manager().add(root, false);
    });
    threads_.drain();
    ASSERT_EQ(root->parent(), &kit_.manager());
    ASSERT_TRUE(enter(0, 0));
    EXPECT_EQ(window->rootWidget(), nullptr);
    EXPECT_TRUE(gone);
}

}  // namespace uickelto2_tests
