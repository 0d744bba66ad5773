// Favourite functions: widgets registered under numbers, the click of the
// first one under the chosen number, unregistering and the one instance.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "msgi/imsgchannel.h"
#include "pari/cparameter.h"
#include "pari/cparamsetpacker.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "pari/iparamsetstore.h"
#include "peg/pegthing.h"
#include "uicutiltestsupport.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "support/uikit.h"
#include "uicutil/cuifavoritefunction.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/iuifactioncb.h"

namespace uicutil_tests {

using UICUtil::CUIFavoriteFunction;

namespace {

// Appends its own number to a log that the buttons share, so a test reads which buttons were
// clicked, and in what order, as one vector. It keeps a reference, so the log has to outlive the
// button the callback is added to.
class ClickLog : public UIF::IUIFActionCB {
public:
    explicit ClickLog(std::vector<int>& log, int name) : log_(log), name_(name) {}
    void perform(peg::PegThing*) override { log_.push_back(name_); }

private:
    std::vector<int>& log_;
    int name_;
};

// Serves the favourites group with TQX_FAVORITE_FUNCTION holding the number given.
class FavoritesStore : public PARI::IParamSetStore {
public:
    explicit FavoritesStore(int32_t number) : number_(number) {}
    bool loadObject(SERI::IComplexType& object) override {
        auto* packer = dynamic_cast<PARI::CParamSetPacker*>(&object);
        // Any other object is refused with false, so only a request for this one group can count
        // as loaded from this store.
        if (packer == nullptr || std::string(packer->getClassName()) != "UIIFavoriteFunctions") return false;
        packer->getParameterSet().addParameterObject(
            new PARI::CParameter(CUIFavoriteFunction::kFavoriteFunctionId, new PARI::CVariant(number_)));
        return true;
    }
    bool storeObject(SERI::IComplexType&) override { return true; }

private:
    int32_t number_;
};

class Favorites : public testsupport::UiThreadTest {
protected:
    // Delivery starts and the UI thread is named before the object under test is built on that
    // thread. The three buttons come last and share one presentation model, so a single setEnabled
    // on it acts on them all.
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        ui_ = threads_.thread("UI", 21);
        onUi([&] { favorites_ = new CUIFavoriteFunction(); });
        ASSERT_TRUE(favorites_->create());
        // The fixture's own reference, given back in TearDown after the buttons are destroyed.
        model_->retain();
        for (int i = 0; i < 3; ++i) {
            // The buttons start at x = 10, 70 and 130 and are 50 wide, so none overlaps its
            // neighbour and a click on one cannot land on another.
            auto* button = new UIF::CUIFActionButton(static_cast<int16_t>(10 + 60 * i), 10, 50, 30, model_, 0, 0);
            button->addAction(new ClickLog(clicks_, i));
            kit_.manager().add(button, true);
            buttons_.push_back(button);
        }
        kit_.settle();
    }
    // The buttons go first and the queue is drained before the model they use is released. The
    // object under test is terminated before it is deleted, and deleted on the thread that built
    // it.
    void TearDown() override {
        for (UIF::CUIFActionButton* button : buttons_) peg::PegThing::destroy(button);
        kit_.settle();
        model_->release();
        favorites_->terminate();
        onUi([&] { delete favorites_; });
    }
    // Performs the action once and lets it go.
    static void run(UICI::IUIAction* action) {
        // Retaining first makes the reference given up after the call this function's own, so a
        // freshly created action lives through perform.
        action->retain();
        action->perform(nullptr);
        action->release();
    }
    // Clears the log before invoking, so the result holds the clicks of this one call and not
    // those of earlier calls in the same test.
    std::vector<int> invoke() {
        clicks_.clear();
        run(CUIFavoriteFunction::getInvokeFavoriteAction());
        kit_.settle();  // the pointer up arrives through the queue
        return clicks_;
    }

    testsupport::UiKit kit_;
    CUIFavoriteFunction* favorites_ = nullptr;
    UIF::CUIFDefaultPresentationModel* model_ = new UIF::CUIFDefaultPresentationModel();
    std::vector<UIF::CUIFActionButton*> buttons_;
    std::vector<int> clicks_;
};

}  // namespace

// With no group loaded the number is 5, so button 0 under 4 is passed over. Buttons 1 and 2 are
// both under 5 and the one registered first is clicked. Once button 1 is unregistered, button 2
// takes its place.
TEST_F(Favorites, WithoutAChosenNumberTheFirstWidgetOfFiveIsClicked) {
    EXPECT_EQ(CUIFavoriteFunction::getFavoriteFunctionNumber(), 5);
    EXPECT_TRUE(invoke().empty());  // nothing registered
    run(CUIFavoriteFunction::createRegisterWidgetAction(4, buttons_[0]));
    run(CUIFavoriteFunction::createRegisterWidgetAction(5, buttons_[1]));
    run(CUIFavoriteFunction::createRegisterWidgetAction(5, buttons_[2]));
    EXPECT_EQ(invoke(), std::vector<int>{1});
    run(CUIFavoriteFunction::createUnregisterWidgetAction(buttons_[1]));
    EXPECT_EQ(invoke(), std::vector<int>{2});
}

// Three registrations stand: 1 and 5 for button 0, and 1 for button 1. Unregistering button 0
// takes two of them at once, leaving one. Nothing remains under the default 5, so the favourite
// clicks nothing.
TEST_F(Favorites, UnregisteringRemovesEveryNumberOfTheWidget) {
    CUIFavoriteFunction::registerWidget(1, buttons_[0]);
    CUIFavoriteFunction::registerWidget(5, buttons_[0]);
    CUIFavoriteFunction::registerWidget(1, buttons_[1]);
    CUIFavoriteFunction::unregisterWidget(buttons_[0]);
    EXPECT_EQ(favorites_->registrationCount(), 1u);
    EXPECT_TRUE(invoke().empty());
    // Takes its number directly instead of the chosen one, which shows that button 1's
    // registration survived. The log is still empty from the invoke above.
    CUIFavoriteFunction::invokeFunction(1);
    kit_.settle();
    EXPECT_EQ(clicks_, std::vector<int>{1});
}

TEST_F(Favorites, ADisabledWidgetIsNotClicked) {
    CUIFavoriteFunction::registerWidget(5, buttons_[0]);
    // Disabling leaves the registration in place: after enabling again the same button is clicked
    // without being registered a second time.
    model_->setEnabled(false);
    EXPECT_TRUE(invoke().empty());
    model_->setEnabled(true);
    EXPECT_EQ(invoke(), std::vector<int>{0});
}

TEST_F(Favorites, TheChosenNumberComesFromTheLoadedGroup) {
    FavoritesStore store(2);
    PARI::IParamSetStore::setInstance(&store);
    bool loaded = false;
    // The group is read during this call, so the store has to be installed before it and is not
    // needed after it. The number 2 is still reported once the store is gone.
    onUi([&] { loaded = favorites_->isInitialized(); });
    // Taken out before the assertion below, because a failed ASSERT leaves the test at once and
    // would leave the global pointer on a destroyed local.
    PARI::IParamSetStore::setInstance(nullptr);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(CUIFavoriteFunction::getFavoriteFunctionNumber(), 2);
    // Registered first and under the default number, so a click on button 1 proves that the loaded
    // 2 has replaced the 5.
    CUIFavoriteFunction::registerWidget(5, buttons_[0]);
    CUIFavoriteFunction::registerWidget(2, buttons_[1]);
    EXPECT_EQ(invoke(), std::vector<int>{1});
}

// Uses no fixture, so no favourites object exists. The static functions must then cope alone: no
// instance, no action, the number 5, and calls that return without doing anything, even for a null
// widget.
TEST(FavoritesWithoutObject, EverythingIsQuietlyNothing) {
    EXPECT_EQ(CUIFavoriteFunction::instance(), nullptr);
    EXPECT_EQ(CUIFavoriteFunction::getInvokeFavoriteAction(), nullptr);
    EXPECT_EQ(CUIFavoriteFunction::getFavoriteFunctionNumber(), 5);
    CUIFavoriteFunction::invokeFavoriteFunction();
    CUIFavoriteFunction::registerWidget(5, nullptr);
}

// The fixture already holds the one instance, so constructing another must end the process with a
// message that matches the given text. The death test does this in a child process, and the
// fixture's object is untouched.
TEST_F(Favorites, ASecondObjectIsFatal) { EXPECT_DEATH(CUIFavoriteFunction(), "cuifavoritefunction"); }

}  // namespace uicutil_tests
