/*
 * Checks the table that maps an archive kind to the function creating archives of that kind. The
 * test creators log each call in a shared list and return archives marked with their number and
 * name, so a test can tell which creator ran and how often. The factory is a single instance for
 * the whole process, so the fixture clears the list before a test and empties slot 0 after it.
 */
#include "fsai/carchiveaccessfactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace fsai_tests {

using FSAI::CArchiveAccessFactory;
using FSAI::IArchiveAccess;

namespace {

// An archive that only tells which creator made it and with which name.
class NamedArchive : public IArchiveAccess {
public:
    NamedArchive(int creator, const std::string& name) : creator(creator), name(name) {}
    bool collectGarbage(uint16_t) override { return true; }
    bool getFirstObjectId(uint16_t&, uint16_t&) override { return false; }
    bool getNextObjectId(uint16_t&, uint16_t&) override { return false; }
    bool deleteObject(uint16_t, uint16_t) override { return false; }
    bool readServiceObject(uint16_t, uint16_t, std::string&) override { return false; }
    bool writeServiceObject(uint16_t, uint16_t, const std::string&) override { return false; }

    int creator;
    std::string name;
};

std::vector<std::string> calls;

IArchiveAccess* first(const std::string& name) {
    calls.push_back("first " + name);
    return new NamedArchive(1, name);
}
IArchiveAccess* second(const std::string& name) {
    calls.push_back("second " + name);
    return new NamedArchive(2, name);
}

// Kind 0 is never registered by the program: the tests use its slot and empty it again.
class ArchiveAccessFactory : public testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    // A creator left in the slot would still be there for the next test, which expects to find it
    // empty.
    void TearDown() override { factory.registerCreator(0, nullptr); }

    CArchiveAccessFactory& factory = CArchiveAccessFactory::getInstance();
};

}  // namespace

TEST_F(ArchiveAccessFactory, OneFactoryWhoseSlotsHoldTheLastCreator) {
    EXPECT_EQ(&factory, &CArchiveAccessFactory::getInstance());
    EXPECT_EQ(factory.create(0, "A.oba"), nullptr);
    EXPECT_TRUE(calls.empty());

    { CArchiveAccessFactory::CRegistration registration(0, &first); }
    // The registration object is already gone, yet its creator still answers: its destructor does
    // not take the entry back.
    std::unique_ptr<IArchiveAccess> a(factory.create(0, "A.oba"));
    std::unique_ptr<IArchiveAccess> b(factory.create(0, "A.oba"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);  // one archive per name is not the factory's rule
    // The cast to a reference throws if the archive is of another class, so a wrong type fails the
    // test as well.
    EXPECT_EQ(dynamic_cast<NamedArchive&>(*a).name, "A.oba");

    factory.registerCreator(0, &second);
    std::unique_ptr<IArchiveAccess> c(factory.create(0, "B.oba"));
    EXPECT_EQ(dynamic_cast<NamedArchive&>(*c).creator, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first A.oba", "first A.oba", "second B.oba"}));

    // The archive interface's table is the same one.
    std::unique_ptr<IArchiveAccess> d(IArchiveAccess::create(0, "C.oba"));
    EXPECT_EQ(dynamic_cast<NamedArchive&>(*d).creator, 2);
    IArchiveAccess::registerCreator(0, nullptr);
    EXPECT_EQ(factory.create(0, "C.oba"), nullptr);
}

TEST_F(ArchiveAccessFactory, KindsOutsideTheThreeSlotsAreNeitherWrittenNorRead) {
    // -1 and 3 lie directly outside the valid slots 0 to 2, and 1000 lies far beyond them.
    for (int32_t kind : {-1, 3, 1000}) {
        SCOPED_TRACE(kind);
        factory.registerCreator(kind, &first);
        EXPECT_EQ(factory.create(kind, "A.oba"), nullptr);
        // Shows that the refused kind was not stored in slot 0 instead.
        EXPECT_EQ(factory.create(0, "A.oba"), nullptr);
    }
    EXPECT_TRUE(calls.empty());
}

}  // namespace fsai_tests
