// The catalogue tree: properties, path lookup, order, snapshots, lifetime,
// the walker and the change and lookup visitors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pari/cparameter.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "pcc/ccatalogwalker.h"
#include "pcc/cpccutils.h"
#include "sdd/ccatalogentryfinder.h"
#include "sddi/nodenames.h"
#include "seri/cobj2xmlenvstreamer.h"
#include "seri/cstringbufferreader.h"
#include "seri/cstringbufferwriter.h"
#include "seri/cxmlenv2objstreamer.h"
#include "memorydevice.h"
#include "support/servicetable.h"

namespace sdd_tests {

using namespace PCC;
using sddtest::MemoryFactory;

namespace {

// The int32_t argument selects the variant's integer form. The new variant is handed to the
// parameter; nothing here deletes it.
MMU::CRcPtr<PARI::CParameter> longParam(uint16_t id, int32_t value) {
    return MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(id, new PARI::CVariant(value)));
}

std::string stringValue(const MMU::CRcPtr<PARI::CParameter>& p) {
    return p->getValue(PARI::CParameter::TEMP, true)->asString();
}

FolderPtr folder(const std::string& name) { return FolderPtr(new CCatalogFolder(name, nullptr, new MemoryFactory())); }

// The cast is unchecked, so f must have been built with a MemoryFactory, as folder() does.
MemoryFactory& factoryOf(const FolderPtr& f) { return *static_cast<MemoryFactory*>(f->getChildNodeFactory()); }

// Property -1 asks for no sorting and gives the children in the order they were created. The
// iterator is a separate object that the folder advances, so several can run over one folder.
std::vector<std::string> names(const CCatalogFolder& f, int32_t property, bool ascending) {
    std::vector<std::string> out;
    auto it = f.getIterator(property, ascending);
    while (f.hasNext(it)) out.push_back(f.next(it)->getName());
    return out;
}

}  // namespace

TEST(CatalogTree, NameSizeAndReadOnlyAreBuiltNotStored) {
    FolderPtr root = folder("R");
    NodePtr e = factoryOf(root).createEntry("design.exp");
    e->setNumber(1234);
    // Setting the name as a property must not rename the node: the name is built from the node
    // itself each time it is asked for.
    e->setProperty(
        MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(TQX_CATALOG_NODE_NAME, new PARI::CVariant("other"))));
    EXPECT_EQ(stringValue(e->getProperty(TQX_CATALOG_NODE_NAME)), "design.exp");
    EXPECT_EQ(e->getProperty(TQX_CATALOG_NODE_SIZE)->getValue(PARI::CParameter::TEMP, true)->asLong(), 1234);
    // getProperty delivers the size although hasProperty denies it, because the parameter is made
    // on request from the number. Code that copies properties by asking hasProperty first will not
    // see it.
    EXPECT_FALSE(e->hasProperty(TQX_CATALOG_NODE_SIZE));
    EXPECT_FALSE(e->isReadOnly());
    // Setting the flag to false leaves no property behind, so "not read-only" and "never set" look
    // the same.
    e->setReadOnly(false);
    EXPECT_FALSE(e->hasProperty(TQX_CATALOG_IS_READ_ONLY));
    e->setReadOnly(true);
    EXPECT_TRUE(e->isReadOnly());
    EXPECT_TRUE(e->getProperty(500).isNull());

    std::string path;
    root->getPath(path);
    EXPECT_EQ(path, "");
    FolderPtr sub = factoryOf(root).createFolder("S");
    NodePtr inner = sub->getChildNodeFactory()->createEntry("x");
    // A path names the folders around a node, joined by backslashes, and leaves out the node
    // itself. The entry x in S below R gives "R\S", and the root, with nothing above it, gives an
    // empty path.
    inner->getPath(path);
    EXPECT_EQ(path, "R\\S");
}

TEST(CatalogTree, PathLookupComparesNamesExactly) {
    FolderPtr root = folder("R");
    FolderPtr a = factoryOf(root).createFolder("a");
    a->getChildNodeFactory()->createEntry("b");
    factoryOf(root).createEntry("c");
    // Lookup stops at an entry and ignores what follows, so "c/x" yields c. Inside a folder a
    // missing name gives null, as "a/z" does, and "A" fails because case counts.
    struct Case {
        const char* path;
        const char* found;  // null: nothing
    } cases[] = {{"c", "c"}, {"a", "a"}, {"a/b", "b"}, {"c/x", "c"}, {"A", nullptr}, {"a/z", nullptr}};
    for (const Case& c : cases) {
        NodePtr n = root->findByName(c.path);
        if (c.found == nullptr)
            EXPECT_TRUE(n.isNull()) << c.path;
        else
            EXPECT_EQ(n.isNull() ? "" : n->getName(), c.found) << c.path;
    }
}

TEST(CatalogTree, IteratorOrders) {
    FolderPtr root = folder("R");
    for (const char* n : {"beta", "Cat", "ant"}) factoryOf(root).createEntry(n);
    EXPECT_EQ(names(*root, -1, true), (std::vector<std::string>{"beta", "Cat", "ant"}));
    // Sorting ignores case, unlike path lookup: by character code "Cat" would come before "ant",
    // since 'C' is 67 and 'a' is 97.
    EXPECT_EQ(names(*root, TQX_CATALOG_NODE_NAME, true), (std::vector<std::string>{"ant", "beta", "Cat"}));
    EXPECT_EQ(names(*root, TQX_CATALOG_NODE_NAME, false), (std::vector<std::string>{"Cat", "beta", "ant"}));

    // By index: the factory's order ascending; descending sorts; nodes without it first ascending, last descending.
    int32_t index = 1;
    // Gives beta index 1 and ant index 2, and leaves Cat without one to show where such a node is
    // placed.
    for (CCatalogNode* n : root->getChildNodeFactory()->loadChildren())
        if (n->getName() != "Cat") n->setProperty(longParam(TQX_CATALOG_NODE_INDEX, index++));
    EXPECT_EQ(names(*root, TQX_CATALOG_NODE_INDEX, true), (std::vector<std::string>{"beta", "Cat", "ant"}));
    // Descending really sorts by value: ant (2), beta (1), then Cat.
    EXPECT_EQ(names(*root, TQX_CATALOG_NODE_INDEX, false), (std::vector<std::string>{"ant", "beta", "Cat"}));
    // No node has property 300, so there is nothing to sort by and the creation order stays.
    EXPECT_EQ(names(*root, 300, true), (std::vector<std::string>{"beta", "Cat", "ant"}));
}

TEST(CatalogTree, SnapshotsAndHeldChildrenOutliveTheFolder) {
    FolderPtr root = folder("R");
    factoryOf(root).createEntry("one");
    // The iterator takes its list of children now. The entry added next is missing from the walk
    // but present in getChildCount, so adding children during a walk does not disturb it.
    auto it = root->getIterator(-1, false);
    factoryOf(root).createEntry("two");
    std::vector<std::string> seen;
    while (root->hasNext(it)) seen.push_back(root->next(it)->getName());
    EXPECT_EQ(seen, std::vector<std::string>{"one"});
    EXPECT_EQ(root->getChildCount(), 2u);

    // The last outside reference of a folder goes while a child is held.
    FolderPtr sub = factoryOf(root).createFolder("sub");
    NodePtr held = sub->getChildNodeFactory()->createEntry("kept");
    // Only held is left as an outside reference. It has to keep its parent alive, and that one the
    // root, or getParent and getPath would work on destroyed folders.
    sub = nullptr;
    root = nullptr;
    ASSERT_FALSE(held->getParent().isNull());
    EXPECT_EQ(held->getParent()->getName(), "sub");
    std::string path;
    held->getPath(path);
    EXPECT_EQ(path, "R\\sub");
    held = nullptr;  // takes the folders with it (the pools' check at the end sees any left)
}

TEST(CatalogTree, WalkerFindsEntriesOnlyAndNeedsANonEmptySet) {
    FolderPtr root = folder("R");
    factoryOf(root).createFolder("a")->getChildNodeFactory()->createEntry("deep");
    factoryOf(root).createEntry("top");
    // Properties live on the loaded nodes.
    root->findByName("a/deep")->setProperty(longParam(45, 7));
    // Folder a gets the same value as the entry top. The search for 8 must pass over the folder
    // and return top, while the search for 7 has to descend into a to reach deep.
    root->findByName("a")->setProperty(longParam(45, 8));
    NodePtr top = root->findByName("top");
    top->setProperty(longParam(45, 8));

    CCatalogWalker walker;
    EXPECT_EQ(walker.findByProperty(NodeConstPtr(root.get()), longParam(45, 7))->getName(), "deep");
    EXPECT_EQ(walker.findByProperty(NodeConstPtr(root.get()), longParam(45, 8))->getName(), "top");
    PARI::CRwParamSet empty;
    // An empty set matches every node, so a walk with it would return whichever entry came first.
    // The walker therefore answers an empty set with null.
    EXPECT_TRUE(top->matchesProperties(empty));
    EXPECT_TRUE(walker.findByProperties(NodeConstPtr(root.get()), &empty).isNull());
    PARI::CRwParamSet set;
    set.addParameter(longParam(45, 7));
    EXPECT_EQ(walker.findByProperties(NodeConstPtr(root.get()), &set)->getName(), "deep");
}

TEST(CatalogTree, FeatureValueFollowsTheFeatureType) {
    FolderPtr root = folder("R");
    NodePtr e = factoryOf(root).createEntry("f");
    e->setProperty(longParam(CPCCUtils::TQX_FEATURE_TYPE, 3));
    PARI::CVariant value(int32_t{42});
    // The address of a local variant is passed, so the call must not take ownership of it.
    CPCCUtils::setFeatureValue(NodeConstPtr(e.get()), &value);
    EXPECT_EQ(CPCCUtils::getFeatureValue(NodeConstPtr(e.get()))->getId(), CPCCUtils::TQX_FEATURE_LONG_VALUE);
    // The type decides which value property is read. The value written under type 3 is still no
    // answer once the type is 9, and the result is null. A null node gives null as well.
    e->setProperty(longParam(CPCCUtils::TQX_FEATURE_TYPE, 9));
    EXPECT_TRUE(CPCCUtils::getFeatureValue(NodeConstPtr(e.get())).isNull());
    EXPECT_TRUE(CPCCUtils::getFeatureValue(NodeConstPtr()).isNull());
}

TEST(CatalogTree, StoredFormDropsForeignPropertyIds) {
    FolderPtr root = folder("R");
    FolderPtr f = factoryOf(root).createFolder("Stitches");
    f->setObjectId(12);
    f->setProperty(longParam(45, 3));
    // Ids 45 and 700 are set in the same way, but only 45 survives the round trip. The test does
    // not tell whether writing or reading drops the other one.
    f->setProperty(longParam(700, 5));
    std::string text;
    {
        // The block ends the writer and its streamer before text is used; flush comes first so
        // that nothing stays behind in the streamer.
        SERI::CStringBufferWriter writer(&text, nullptr, 0);
        SERI::CObj2XMLENVStreamer s(&writer, nullptr);
        s.streamComplexType(f.get());
        s.flush();
    }
    // Gives the reader a single outer element around whatever the streamer wrote.
    text = "<root>" + text + "</root>";
    EXPECT_NE(text.find("FolderId"), std::string::npos);
    // The copy starts without a name or id, so both values checked below can only come from the
    // stream.
    FolderPtr copy(new CCatalogFolder(nullptr, new MemoryFactory()));
    SERI::CStringBufferReader reader(text.data(), static_cast<int32_t>(text.size()));
    SERI::CXMLENV2ObjStreamer s(&reader, nullptr);
    s.streamComplexType(copy.get());
    EXPECT_EQ(copy->getName(), "Stitches");
    EXPECT_EQ(copy->getId(), 12);
    EXPECT_TRUE(copy->hasProperty(45));
    EXPECT_FALSE(copy->hasProperty(700));
}

TEST(CatalogTree, NodeNameRule) {
    // Refused are the empty name, the dot names, which mean other folders in a path, separators,
    // the colon, wildcards and control characters.
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "c:", "*", "a?", "tab\t"})
        EXPECT_FALSE(SDDI::isValidNodeName(bad)) << bad;
    // The longest valid name has 127 characters; 128 is refused. The bar is allowed, which a name
    // such as "Practical.zip|a.xml" depends on.
    EXPECT_FALSE(SDDI::isValidNodeName(std::string(128, 'x')));
    for (const std::string& good :
         {std::string("MyDesign1.exp"), std::string("Practical.zip|a.xml"), std::string("a b"), std::string(127, 'x')})
        EXPECT_TRUE(SDDI::isValidNodeName(good)) << good;
}

TEST(EntryChange, RenamesThroughTheFactoryAndStores) {
    FolderPtr root = folder("R");
    factoryOf(root).createEntry("old");
    // Builds the property set from the listed parameters; the callers below give them in ascending
    // id order only where it suits the case.
    auto props = [](std::initializer_list<MMU::CRcPtr<PARI::CParameter>> ps) {
        SDDI::PropertiesPtr p(new SDDI::CNodeProperties());
        for (const auto& x : ps) p->addProperty(x);
        return p;
    };
    auto nameParam = [](const char* n) {
        return MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(TQX_CATALOG_NODE_NAME, new PARI::CVariant(n)));
    };
    SDD::CEntryChange change;
    // A lower id is set first, then the rename; the result is the reloaded child.
    NodePtr changed = change.change(root->findChild("old"), props({longParam(45, 9), nameParam("new")}));
    ASSERT_FALSE(changed.isNull());
    EXPECT_EQ(changed->getName(), "new");
    EXPECT_TRUE(changed->hasProperty(45));
    // The property and the rename are stored together, in one store and not one each.
    EXPECT_EQ(factoryOf(root).stores, 1);

    // A refused rename, a name that is a path, and no properties change nothing.
    factoryOf(root).canRename = false;
    EXPECT_TRUE(change.change(root->findChild("new"), props({nameParam("other")})).isNull());
    // Renaming is allowed again before the next case, so that its null can only come from the
    // separator in the name and not from the factory's refusal.
    factoryOf(root).canRename = true;
    EXPECT_TRUE(change.change(root->findChild("new"), props({nameParam("../escape")})).isNull());
    EXPECT_TRUE(change.change(root->findChild("new"), SDDI::PropertiesPtr()).isNull());
    EXPECT_EQ(factoryOf(root).stores, 1);
    // Here the change itself is acceptable but storing it fails, and the caller gets null just as
    // for a refused change.
    factoryOf(root).storeResult = false;
    EXPECT_TRUE(change.change(root->findChild("new"), props({longParam(45, 1)})).isNull());
}

TEST(EntryFinder, ResolvesRelativePaths) {
    FolderPtr root = folder("R");
    FolderPtr sub = factoryOf(root).createFolder("sub");
    sub->getChildNodeFactory()->createEntry("e");
    factoryOf(root).createEntry("top");
    SDD::CCatalogEntryFinder finder;
    // An empty path means the start folder itself. A trailing separator is accepted and both kinds
    // of slash work, but a leading one makes the path invalid because paths are relative to the
    // start folder.
    EXPECT_EQ(finder.findFolder(root, "").get(), root.get());
    EXPECT_EQ(finder.findFolder(root, "sub/")->getName(), "sub");
    EXPECT_EQ(finder.findEntry(root, "sub\\e")->getName(), "e");
    EXPECT_EQ(finder.findEntry(root, "sub/e")->getName(), "e");
    EXPECT_TRUE(finder.findFolder(root, "/sub").isNull());
    // The kind of node must fit the call: findEntry does not return a folder, and findFolder does
    // not return an entry.
    EXPECT_TRUE(finder.findEntry(root, "sub").isNull());
    EXPECT_TRUE(finder.findFolder(root, "top").isNull());
}

}  // namespace sdd_tests
