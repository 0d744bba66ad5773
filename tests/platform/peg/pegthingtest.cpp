/*
 * Checks how a tree of things behaves: the order of children, showing and hiding, clipping,
 * statuses and signals, destruction, and capture of the pointer. Tests of order and geometry build
 * a bare tree under a parent on the stack, which needs no queue or manager. The others put
 * RecordingThings under a Kit's manager and compare the messages they received, or a log shared by
 * several things, with the exact sequence expected. In that log a message appears as id * 1000 +
 * type and a destructor as -id, so one vector shows the order of both across parent and child.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "peg/pegthing.h"
#include "recordingthing.h"

namespace peg_tests {

using namespace peg;

// Walks the sibling links from the first child on, so the result runs from front to back. It is a
// snapshot: call it again after each change of the tree.
std::vector<PegThing*> childrenOf(const PegThing& parent) {
    std::vector<PegThing*> list;
    for (PegThing* c = pegThingFirstChild(&parent); c; c = pegThingNextSibling(c)) list.push_back(c);
    return list;
}

TEST(PegThing, NewestChildIsFirstAndAddToEndAppends) {
    PegThing parent(PegRectangle::sized(0, 0, 100, 100));
    auto* a = new PegThing(PegRectangle::sized(0, 0, 10, 10), 1);
    auto* b = new PegThing(PegRectangle::sized(0, 0, 10, 10), 2);
    auto* c = new PegThing(PegRectangle::sized(0, 0, 10, 10), 3);
    parent.add(a);
    parent.add(b);
    parent.addToEnd(c);
    // b was added after a and so stands before it, while addToEnd puts c behind both although it
    // came last.
    EXPECT_EQ(childrenOf(parent), (std::vector<PegThing*>{b, a, c}));
    EXPECT_EQ(pegThingParent(a), &parent);
    EXPECT_EQ(parent.find(3), c);
    // Adding a child of another parent moves it.
    PegThing other;
    other.add(a, false);
    EXPECT_EQ(childrenOf(parent), (std::vector<PegThing*>{b, c}));
    EXPECT_EQ(a->parent(), &other);
}

TEST(PegThing, BringToFrontKeepsStaysInFrontChildrenAhead) {
    PegThing parent;
    auto* plain1 = new PegThing({}, 1);
    auto* plain2 = new PegThing({}, 2);
    auto* front1 = new PegThing({}, 3);
    auto* front2 = new PegThing({}, 4);
    // The status is set before the things are added, so it already counts when they take their
    // places in the list.
    front1->addStatus(kStatusStaysInFront);
    front2->addStatus(kStatusStaysInFront);
    parent.add(plain1);
    parent.add(plain2);
    parent.add(front1);
    parent.add(front2);  // front2 front1 plain2 plain1
    // plain1 passes plain2 but stops behind the two that stay in front: front2 front1 plain2
    // plain1 becomes front2 front1 plain1 plain2.
    parent.bringToFront(plain1);
    EXPECT_EQ(childrenOf(parent), (std::vector<PegThing*>{front2, front1, plain1, plain2}));
    // Among things that stay in front the call does reorder: front1 passes front2.
    parent.bringToFront(front1);
    EXPECT_EQ(childrenOf(parent), (std::vector<PegThing*>{front1, front2, plain1, plain2}));
    front1->removeStatus(kStatusStaysInFront);
    front2->removeStatus(kStatusStaysInFront);
    // With the status gone from both, nothing holds plain2 back, and it goes from the last place
    // to the very first.
    parent.bringToFront(plain2);
    EXPECT_EQ(childrenOf(parent).front(), plain2);
}

TEST(PegThing, ShownParentShowsItsNewChildAndRemoveHidesIt) {
    Kit kit;
    auto* child = new RecordingThing(PegRectangle::sized(10, 10, 20, 20), 1);
    auto* grandchild = new RecordingThing(PegRectangle::sized(12, 12, 5, 5), 2);
    child->add(grandchild);
    EXPECT_FALSE(grandchild->isVisible());  // the parent is not shown
    kit.manager->add(child);
    EXPECT_TRUE(child->isVisible());
    EXPECT_TRUE(grandchild->isVisible());
    // One show message only: the grandchild's own goes to the grandchild, not through its parent.
    EXPECT_EQ(child->types(), (std::vector<uint16_t>{kMsgShow}));
    // remove hands the child back to the caller, which is why the test deletes it at the end. A
    // second remove finds no such child and answers null.
    EXPECT_EQ(kit.manager->remove(child), child);
    EXPECT_FALSE(child->isVisible());
    EXPECT_FALSE(grandchild->isVisible());
    EXPECT_EQ(child->types(), (std::vector<uint16_t>{kMsgShow, kMsgHide}));
    EXPECT_EQ(kit.manager->remove(child), nullptr);
    delete child;
}

TEST(PegThing, ResizeAndShiftMoveChildrenAndClipFollows) {
    PegThing parent(PegRectangle::sized(0, 0, 50, 50));
    auto* child = new PegThing(PegRectangle::sized(40, 40, 20, 20));
    auto* grandchild = new PegThing(PegRectangle::sized(45, 45, 10, 10));
    child->add(grandchild);
    parent.add(child);
    // Rectangles include their last pixel: the child covers 40 to 59, the parent 0 to 49, and
    // their overlap is 40 to 49. The grandchild, 45 to 54, is cut at 49 by the same edge.
    EXPECT_EQ(child->clipRect(), PegRectangle::of(40, 40, 49, 49));
    EXPECT_EQ(grandchild->clipRect(), PegRectangle::of(45, 45, 49, 49));
    // Children use the same coordinates as their parents, not offsets from them, so a shift has to
    // move the whole subtree: 40 - 20 = 20 and 40 - 30 = 10 for the child, 25 and 15 for the
    // grandchild.
    child->shift(-20, -30);
    EXPECT_EQ(child->realRect(), PegRectangle::sized(20, 10, 20, 20));
    EXPECT_EQ(child->clipRect(), PegRectangle::sized(20, 10, 20, 20));
    EXPECT_EQ(grandchild->realRect(), PegRectangle::sized(25, 15, 10, 10));
    EXPECT_EQ(grandchild->clipRect(), PegRectangle::sized(25, 15, 10, 10));
    parent.resize(PegRectangle::sized(0, 0, 30, 30));  // same top-left: children stay, clips shrink
    EXPECT_EQ(child->realRect(), PegRectangle::sized(20, 10, 20, 20));
    EXPECT_EQ(child->clipRect(), PegRectangle::of(20, 10, 29, 29));
    // (30 - 20) / 2 = 5 on both axes. The grandchild keeps its distance of 5 from the child's
    // corner and lands on 10.
    parent.centre(child);
    EXPECT_EQ(child->realRect(), PegRectangle::sized(5, 5, 20, 20));
    EXPECT_EQ(grandchild->realRect(), PegRectangle::sized(10, 10, 10, 10));
}

TEST(PegThing, StatusStyleSignalsAndHelpers) {
    PegThing parentThing;
    auto* parent = new RecordingThing;
    parentThing.add(parent);
    auto* child = new PegThing({}, 7, 0x0009);
    parent->add(child);
    child->addStatus(kStatusClickable);
    EXPECT_EQ(pegThingStatus(child), kStatusClickable);
    child->removeStatus(0x0004);
    EXPECT_EQ(child->status(), 0x0400);
    pegThingClearStyle8(child);
    // 0x0009 without bit 0x0008 leaves 0x0001: the other style bits stay.
    EXPECT_EQ(child->style(), 0x0001);
    child->checkSendSignal(kSignalClick);  // not in the mask
    EXPECT_TRUE(parent->received.empty());
    // The mask holds bits while a signal is a number, so signalBit has to convert it.
    child->setSignalMask(signalBit(kSignalClick));
    EXPECT_EQ(child->signalMask(), 0x0100);
    child->checkSendSignal(kSignalClick);
    // An assertion rather than an expectation, as the lines below index the first message. The
    // parent gets the signal at once, with no manager running; its type is the signal's number
    // above kMsgFirstSignal and its data the sender's id.
    ASSERT_EQ(parent->received.size(), 1u);
    EXPECT_EQ(parent->received[0].type, int{kMsgFirstSignal} + int{kSignalClick});
    EXPECT_EQ(parent->received[0].data, 7u);
    EXPECT_EQ(parent->received[0].source, child);
    EXPECT_EQ(pegThingType(parent), kTypeThing);

    PegRectangle r;
    rectSet(r, 1, 2, 10, 4);
    // Both corners belong to the rectangle: 10 - 1 + 1 = 10 wide and 4 - 2 + 1 = 3 high.
    EXPECT_EQ(rectWidth(r), 10);
    EXPECT_EQ(rectHeight(r), 3);
    PegColourSet set;
    drawColorSet(set, 0x112233, 0x445566, kFillPatternRows);
    EXPECT_EQ(set.background, 0x445566u);
    drawColorClear(set);
    EXPECT_EQ(set.fillFlags, 0);
    PegMessage m;
    m.type = 9;
    m.target = child;
    pegMessageClear(m);
    EXPECT_EQ(m.type, 0);
    EXPECT_EQ(m.target, nullptr);
}

TEST(PegThing, DestroyRemovesKillsTimersPurgesAndDeletesWithChildren) {
    Kit kit;
    std::vector<int> log;
    auto* thing = new RecordingThing(PegRectangle::sized(0, 0, 10, 10), 1, &log);
    auto* child = new RecordingThing(PegRectangle::sized(0, 0, 5, 5), 2, &log);
    thing->add(child);
    kit.manager->add(thing);
    // Gives both things a timer and a queued message, so that destroy has something of each to
    // clear for the parent and for the child.
    kit.queue.setTimer(thing, 5, 1, 1);
    kit.queue.setTimer(child, 6, 1, 1);
    kit.post(kMsgTimer, thing);
    kit.post(kMsgTimer, child);
    // Drops the show messages, leaving only what destroy causes.
    log.clear();
    PegThing::destroy(thing);
    // Both are hidden, parent first, before either is deleted, so the handlers still run on whole
    // objects. The timer messages never appear, as nothing ran the queue.
    EXPECT_EQ(log, (std::vector<int>{1000 + kMsgHide, 2000 + kMsgHide, -1, -2}));
    EXPECT_EQ(kit.queue.timerCount(), 0u);
    EXPECT_TRUE(kit.queue.isEmpty());
    EXPECT_EQ(kit.manager->firstChild(), nullptr);
}

TEST(PegThing, DestroyMessageDestroysTheThingAfterItsHandler) {
    Kit kit;
    std::vector<int> log;
    auto* thing = new RecordingThing(PegRectangle::sized(0, 0, 10, 10), 1, &log);
    kit.manager->add(thing);
    kit.post(kMsgDestroy, thing);
    kit.post(kMsgTimer, thing);  // queued behind: purged with the thing
    kit.manager->execute();
    // The thing's own handler sees the destroy message while it is still shown; hiding and
    // deletion follow. No entry for the timer message may appear, since its target is gone by
    // then.
    EXPECT_EQ(log, (std::vector<int>{1000 + kMsgShow, 1000 + kMsgDestroy, 1000 + kMsgHide, -1}));
    EXPECT_EQ(kit.manager->firstChild(), nullptr);
}

TEST(PegThing, CapturesNestAndGoWithTheThing) {
    Kit kit;
    auto* a = new RecordingThing(PegRectangle::sized(0, 0, 10, 10), 1);
    auto* b = new RecordingThing(PegRectangle::sized(20, 0, 10, 10), 2);
    kit.manager->add(a);
    kit.manager->add(b);
    // Captures are counted: after two of them the first release leaves a still holding the
    // pointer.
    a->capturePointer();
    a->capturePointer();
    EXPECT_TRUE(a->hasStatus(kStatusHasCapture));
    a->releasePointer();
    EXPECT_TRUE(a->hasStatus(kStatusHasCapture));
    EXPECT_EQ(PegThing::captureHolder(), a);
    b->capturePointer();  // a loses the capture to b: its press ends
    EXPECT_EQ(PegThing::captureHolder(), b);
    // Runs the queue before a's messages are compared.
    kit.manager->execute();
    EXPECT_EQ(a->types(), (std::vector<uint16_t>{kMsgShow, kMsgPressEnd}));
    // Removing b also ends its capture, and the pointer falls back to a, which still has one
    // capture to release.
    kit.manager->remove(b);
    EXPECT_FALSE(b->hasStatus(kStatusHasCapture));
    EXPECT_EQ(PegThing::captureHolder(), a);
    delete b;
    // The second release matches the second capture and leaves no holder behind for the tests that
    // follow.
    a->releasePointer();
    EXPECT_FALSE(a->hasStatus(kStatusHasCapture));
    EXPECT_EQ(PegThing::captureHolder(), nullptr);
}

}  // namespace peg_tests
