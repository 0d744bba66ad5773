/*
 * Checks two families of counted pointers: one keeps its count in a separate holder taken from a
 * pool, the other calls addRef and release on the object itself. The tests measure with a
 * live-object count, kept by the constructors and destructors of the test types, and with the used
 * count of the holder pool. The live count is set to 0 before each test and must be 0 again after
 * it, so an object left over fails the test. Holder counts are compared with a number read at the
 * start of the test, because other pointers may hold blocks of the same pool.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "mmu/ccountholder.h"
#include "mmu/cgenericrcptr.h"
#include "mmu/crcptr.h"
#include "mmu/crcptrconst.h"
#include "mmu/cuntypedmempool.h"
#include "ossi/iosservicemgr.h"
#include "services.h"

namespace mmu_tests {

namespace {

using MMU::CCountHolder;
using MMU::CGenericRcPtr;
using MMU::CRcPtr;
using MMU::CRcPtrConst;

// A plain int, so test objects must not be created or destroyed on several threads at once. The
// thread test keeps to this: its threads only copy pointers to objects that outlive them.
int gLive = 0;

// The virtual destructor lets a pointer to Base delete a Tracked and still lower gLive.
struct Base {
    virtual ~Base() = default;
};
struct Tracked : Base {
    explicit Tracked(int v = 0) : value(v) { ++gLive; }
    ~Tracked() override { --gLive; }
    int value;
};

// Carries its own count, as the classes held by CRcPtr do.
struct Counted {
    explicit Counted(int v = 0) : value(v) { ++gLive; }
    virtual ~Counted() { --gLive; }
    void addRef() const { OSSI::IOSServiceMGR::incrementCount16(count); }
    // The release that brings the count to 0 deletes the object, so a counted object must come
    // from new and must not be touched after its last release.
    void release() const {
        if (OSSI::IOSServiceMGR::decrementCount16(count) == 0) delete this;
    }
    uint32_t refs() const { return count.load(); }
    int value;
    // Lets one object own another, for the assignment whose source lies inside the object being
    // let go.
    CRcPtr<Counted> child;
    // Starts at 0, so the first pointer makes it 1. Mutable because addRef and release are const.
    mutable std::atomic<uint32_t> count{0};
};

class RcPtrTest : public ServicesTest {
protected:
    void SetUp() override { gLive = 0; }
    void TearDown() override { EXPECT_EQ(gLive, 0); }
    // Counts pool blocks only; a holder that came from the heap does not show here.
    static uint32_t holdersInUse() { return CCountHolder::getPool().getUsedCount(); }
};

TEST_F(RcPtrTest, GenericCopiesShareOneHolderAndTheLastOneDeletes) {
    const uint32_t holders = holdersInUse();
    auto* object = new Tracked(5);
    {
        CGenericRcPtr<Tracked> a(object);
        EXPECT_EQ(holdersInUse(), holders + 1);
        {
            CGenericRcPtr<Tracked> b(a);
            // Even a pointer without an object takes a holder, so for a moment the count is
            // holders + 2.
            CGenericRcPtr<Tracked> c;
            c = b;
            EXPECT_EQ(holdersInUse(), holders + 1);  // c dropped its empty holder and shares
            EXPECT_EQ(c->value, 5);
            EXPECT_EQ((*c).value, 5);
        }
        EXPECT_EQ(gLive, 1);
        EXPECT_EQ(a.get(), object);
    }
    EXPECT_EQ(gLive, 0);
    EXPECT_EQ(holdersInUse(), holders);
}

TEST_F(RcPtrTest, GenericEmptyPointersNeverShareHolders) {
    const uint32_t holders = holdersInUse();
    {
        CGenericRcPtr<Tracked> empty;
        EXPECT_TRUE(empty.isNull());
        EXPECT_FALSE(empty.isEmpty());
        EXPECT_EQ(empty.get(), nullptr);
        {
            CGenericRcPtr<Tracked> copy(empty);
            // One holder for the empty pointer and one for its copy.
            EXPECT_EQ(holdersInUse(), holders + 2);
        }
        EXPECT_EQ(holdersInUse(), holders + 1);
    }
    EXPECT_EQ(holdersInUse(), holders);
}

TEST_F(RcPtrTest, GenericAssignmentsOfTheSameObjectChangeNoCount) {
    auto* object = new Tracked;
    CGenericRcPtr<Tracked> a(object);
    CGenericRcPtr<Tracked> b(a);
    const uint32_t holders = holdersInUse();
    a = b;
    const CGenericRcPtr<Tracked>& same = a;
    a = same;
    a = object;  // the raw pointer already held
    b = object;
    EXPECT_EQ(holdersInUse(), holders);
    EXPECT_EQ(gLive, 1);
    // Only a lets go; b still holds the object.
    a = static_cast<Tracked*>(nullptr);
    EXPECT_EQ(gLive, 1);
    b = new Tracked;  // the old object's last pointer lets go
    EXPECT_EQ(gLive, 1);
    // The new object was allocated while the old one was alive, so the addresses must differ. Only
    // the address of the deleted object is used.
    EXPECT_NE(b.get(), object);
}

TEST_F(RcPtrTest, GenericPointerDeletesThroughTheVirtualDestructor) {
    { CGenericRcPtr<Base> p(new Tracked); }
    EXPECT_EQ(gLive, 0);
}

TEST_F(RcPtrTest, AccessThroughEmptyPointersIsFatal) {
    CGenericRcPtr<Tracked> generic;
    CRcPtr<Counted> counted;
    CRcPtrConst<Counted> constant;
    EXPECT_EQ(generic.get(), nullptr);
    EXPECT_EQ(counted.get(), nullptr);
    EXPECT_TRUE(!counted);
    EXPECT_DEATH((void)generic->value, "Assertion failed! \\(mmu.defaultconfig.cgenericrcptr:");
    EXPECT_DEATH((void)counted->value, "Assertion failed! \\(mmu.defaultconfig.crcptr:");
    // Here get() itself is fatal on an empty pointer, while the other two kinds answer null and
    // fail only on access.
    EXPECT_DEATH((void)constant.get(), "Assertion failed! \\(mmu.defaultconfig.crcptrconst:");
    EXPECT_DEATH((void)constant->value, "mmu.defaultconfig.crcptrconst");
}

TEST_F(RcPtrTest, HolderChecksItsSizeAndItsCount) {
    EXPECT_DEATH(CCountHolder::operator new(sizeof(CCountHolder) + 1),
                 "Assertion failed! \\(mmu.defaultconfig.ccountholder:");
    EXPECT_DEATH(
        {
            CCountHolder empty;
            empty.addRef();
            empty.release();
        },
        "mmu.defaultconfig.ccountholder");
}

TEST_F(RcPtrTest, HoldersComeFromTheHeapOnceThePoolIsExhausted) {
    const uint32_t freeHolders = CCountHolder::getPool().getFreeCount();
    {
        // Each default-made pointer takes one holder, so this many use up the pool exactly.
        std::vector<CGenericRcPtr<Tracked>> pointers(freeHolders);
        EXPECT_EQ(CCountHolder::getPool().getFreeCount(), 0u);
        {
            CGenericRcPtr<Tracked> extra(new Tracked(1));
            EXPECT_EQ(extra->value, 1);
            // The full pool has 5000 blocks; the holder of extra is not among them.
            EXPECT_EQ(CCountHolder::getPool().getUsedCount(), 5000u);
        }
        EXPECT_EQ(gLive, 0);
        EXPECT_EQ(CCountHolder::getPool().getFreeCount(), 0u);  // the heap holder went back to the heap
    }
    EXPECT_EQ(CCountHolder::getPool().getFreeCount(), freeHolders);
}

TEST_F(RcPtrTest, RcPtrCountsInTheObject) {
    auto* object = new Counted(3);
    {
        CRcPtr<Counted> a(object);
        EXPECT_EQ(object->refs(), 1u);
        CRcPtr<Counted> b(a);
        CRcPtr<Counted> c;
        c = b;
        EXPECT_EQ(object->refs(), 3u);
        const CRcPtr<Counted>& same = c;
        c = same;
        c = object;
        c.reset(object);
        EXPECT_EQ(object->refs(), 3u);  // nothing for the pointer already held
        CRcPtrConst<Counted> k = a.asConst();
        // Counted so far: a, b and c make 3, and the const pointer k adds the fourth.
        EXPECT_EQ(object->refs(), 4u);
        EXPECT_EQ(k->value, 3);
        EXPECT_EQ(k.get(), object);
        b.release();
        EXPECT_TRUE(b.isNull());
        EXPECT_EQ(object->refs(), 3u);
        c.reset(nullptr);
        // Left are a and k, whose end deletes the object.
        EXPECT_EQ(object->refs(), 2u);
    }
    EXPECT_EQ(gLive, 0);
}

TEST_F(RcPtrTest, AssigningAnObjectKeptAliveOnlyByTheOldOneIsSafe) {
    CRcPtr<Counted> p(new Counted(1));
    p->child = new Counted(2);
    // The source pointer is a member of the parent. The child must be counted before the parent is
    // released: its count goes 1, 2, then back to 1 as the parent dies. Released first, it would
    // reach 0 and be deleted.
    p = p->child;  // the parent goes; the child it held must survive
    EXPECT_EQ(p->value, 2);
    EXPECT_EQ(p->refs(), 1u);
    EXPECT_EQ(gLive, 1);
    p->child = new Counted(3);
    p = p->child.get();
    EXPECT_EQ(p->value, 3);
    p.release();
    EXPECT_EQ(gLive, 0);
}

TEST_F(RcPtrTest, CountsAreExactWhenPointersAreCopiedOnManyThreads) {
    auto* object = new Counted;
    CRcPtr<Counted> shared(object);
    CGenericRcPtr<Tracked> generic(new Tracked);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Captured by reference, so starting a thread adds no count of its own.
        threads.emplace_back([&shared, &generic] {
            for (int i = 0; i < 2000; ++i) {
                CRcPtr<Counted> copy(shared);
                CGenericRcPtr<Tracked> g(generic);
            }
        });
    }
    // The threads use locals of this test, so they must end before the counts are read.
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(object->refs(), 1u);
    EXPECT_EQ(gLive, 2);
}

}  // namespace

}  // namespace mmu_tests
