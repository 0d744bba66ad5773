// The UI's actions: a click performs with 0, the action that performs another,
// and the container that performs its actions in order and empties itself on
// its last release.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "uici/cuiactionaction.h"
#include "uici/cuiactioncontainer.h"
#include "uici/cuithingcontainer.h"
#include "uici/iuiaction.h"

namespace uici_tests {

using UICI::CUIActionAction;
using UICI::CUIActionContainer;
using UICI::IUIAction;

namespace {

using Log = std::vector<std::pair<std::string, float>>;

class Recorded : public IUIAction {
public:
    Recorded(Log& log, std::string name, bool* deleted = nullptr)
        : log_(log), name_(std::move(name)), deleted_(deleted) {}
    ~Recorded() override {
        if (deleted_) *deleted_ = true;
    }
    void performWithValue(float value) override { log_.emplace_back(name_, value); }

private:
    Log& log_;
    std::string name_;
    bool* deleted_;
};

}  // namespace

TEST(UiActions, AClickPerformsWithZeroAndAnInnerActionAlwaysSeesZero) {
    Log log;
    auto* inner = new Recorded(log, "inner");
    auto* outer = new CUIActionAction(inner);
    outer->retain();
    EXPECT_EQ(inner->refCount(), 1);

    outer->perform(nullptr);
    outer->performWithValue(2.5f);  // a turn of the knob
    EXPECT_EQ(log, (Log{{"inner", 0.0f}, {"inner", 0.0f}}));

    bool innerDeleted = false;
    auto* watched = new Recorded(log, "watched", &innerDeleted);
    auto* holder = new CUIActionAction(watched);
    holder->retain();
    holder->release();  // deletes the holder, which releases the last reference
    EXPECT_TRUE(innerDeleted);

    outer->release();

    auto* empty = new CUIActionAction();
    empty->retain();
    empty->performWithValue(1.0f);  // nothing, no report
    empty->release();
}

TEST(UiActions, AContainerPerformsEachActionOnceInTheOrderOfAdding) {
    Log log;
    auto* a = new Recorded(log, "a");
    auto* b = new Recorded(log, "b");
    CUIActionContainer container;
    container.retain();
    container.addAction(a);
    container.addAction(b);
    container.addAction(a);  // held once, counted once
    EXPECT_EQ(container.actions().size(), 2u);
    EXPECT_EQ(a->refCount(), 1);
    EXPECT_EQ(b->refCount(), 1);

    container.perform(nullptr);
    container.performWithValue(-0.5f);
    EXPECT_EQ(log, (Log{{"a", 0.0f}, {"b", 0.0f}, {"a", -0.5f}, {"b", -0.5f}}));

    container.release();  // the last reference empties it and releases a and b
    EXPECT_TRUE(container.actions().empty());
    EXPECT_EQ(container.refCount(), 0);
}

TEST(UiActions, AContainerHeldOnlyByItsThingContainerEmptiesOnTerminateAndIsFilledAgain) {
    Log log;
    bool deleted = false;
    auto* a = new Recorded(log, "a", &deleted);
    a->retain();  // the test's own reference, to see the container's release
    auto* container = new CUIActionContainer();
    UICI::CUIThingContainer things;
    things.add(container);
    container->addAction(a);
    EXPECT_EQ(a->refCount(), 2);

    ASSERT_TRUE(things.create());
    EXPECT_EQ(container->refCount(), 1);
    things.terminate();
    EXPECT_TRUE(container->actions().empty());
    EXPECT_EQ(container->refCount(), 0);
    EXPECT_EQ(a->refCount(), 1);  // released once
    EXPECT_FALSE(deleted);

    // Still a valid container: filled and performed again.
    container->addAction(a);
    container->performWithValue(0.25f);
    EXPECT_EQ(log, (Log{{"a", 0.25f}}));
    delete container;  // its creator deletes it; it lets go of what it holds
    EXPECT_EQ(a->refCount(), 1);
    a->release();
    EXPECT_TRUE(deleted);
}

TEST(UiActionsDeathTest, ANullActionAddedToAContainerIsFatal) {
    CUIActionContainer container;
    EXPECT_DEATH(container.addAction(nullptr), "cuiactioncontainer");
}

}  // namespace uici_tests
