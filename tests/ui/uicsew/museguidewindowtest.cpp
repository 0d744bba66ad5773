// The sewing-advice window interface: one window for the whole program, toggled by show, and
// the product's factory registered once.
#include <gtest/gtest.h>

#include <vector>

#include "uicsew/cuiactionsewshowmuseguide.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicsew/iuicsewwinmuseguide.h"

namespace uicsew_tests {

namespace {

using UICSew::CUIActionSewShowMuseGuide;
using UICSew::CUICSewMuseGuide;
using UICSew::IUICSewWinMuseGuide;

// Any address stands for the advice model: the interface only hands it on.
CUICSewMuseGuide* adviceModel() {
    static int model = 0;
    return reinterpret_cast<CUICSewMuseGuide*>(&model);
}

// A window without widgets (no screen in this test).
class Window : public IUICSewWinMuseGuide {
public:
    Window() : IUICSewWinMuseGuide(adviceModel()) {}
    int built = 0;
    int resets = 0;

protected:
    UIF::CUIFWidget* createRootWidget() override {
        ++built;
        return nullptr;
    }
    void resetMuseGuide() override { ++resets; }
};

class Factory : public IUICSewWinMuseGuide::IFactory {
public:
    explicit Factory(std::vector<CUICSewMuseGuide*>* shown) : shown_(shown) {}
    void showWindow(CUICSewMuseGuide* museGuide) override { shown_->push_back(museGuide); }

private:
    std::vector<CUICSewMuseGuide*>* shown_;
};

}  // namespace

TEST(MuseGuideWindow, ShowTogglesTheOneWindowOfTheProgram) {
    Window first;
    Window second;
    first.close();  // nothing shown: nothing happens
    EXPECT_FALSE(IUICSewWinMuseGuide::isShown());
    first.show();
    EXPECT_TRUE(IUICSewWinMuseGuide::isShown());
    EXPECT_EQ(first.built, 1);
    EXPECT_EQ(first.resets, 1);
    second.show();  // the second request closes the shown window
    EXPECT_FALSE(IUICSewWinMuseGuide::isShown());
    EXPECT_EQ(second.built, 0);
    second.show();
    first.close();
    EXPECT_FALSE(IUICSewWinMuseGuide::isShown());
    EXPECT_EQ(first.museGuide(), adviceModel());
}

TEST(MuseGuideWindow, TheFactoryIsRegisteredOnceAndRequestsNeedIt) {
    std::vector<CUICSewMuseGuide*> shown;
    EXPECT_DEATH(IUICSewWinMuseGuide::requestWindow(adviceModel()), "iuicsewwinmuseguide");
    EXPECT_DEATH(IUICSewWinMuseGuide::deleteFactory(), "iuicsewwinmuseguide");
    IUICSewWinMuseGuide::setFactory(new Factory(&shown));
    EXPECT_DEATH(IUICSewWinMuseGuide::setFactory(new Factory(&shown)), "iuicsewwinmuseguide");
    IUICSewWinMuseGuide::requestWindow(adviceModel());
    EXPECT_EQ(shown, std::vector<CUICSewMuseGuide*>{adviceModel()});
    IUICSewWinMuseGuide::deleteFactory();
    EXPECT_DEATH(IUICSewWinMuseGuide::requestWindow(adviceModel()), "iuicsewwinmuseguide");
    EXPECT_DEATH(UICSew::CUICSewControl::CModelIsCombiModified(nullptr), "cuicsewcontrol");
}

// The show-advice key reaches its action during a mode change too, after the sewing
// sub-application has taken its factory down: nothing is shown and the program runs on.
TEST(MuseGuideWindow, TheAdviceKeyWithoutTheFactoryShowsNothing) {
    std::vector<CUICSewMuseGuide*> shown;
    CUIActionSewShowMuseGuide* action = new CUIActionSewShowMuseGuide(adviceModel());
    action->create();
    action->performWithValue(1.0f);
    IUICSewWinMuseGuide::setFactory(new Factory(&shown));
    action->performWithValue(1.0f);
    IUICSewWinMuseGuide::deleteFactory();
    action->performWithValue(1.0f);
    EXPECT_EQ(shown, std::vector<CUICSewMuseGuide*>{adviceModel()});
    action->terminate();
}

}  // namespace uicsew_tests
