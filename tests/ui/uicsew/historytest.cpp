// The pattern history: the entries it keeps and moves to the front, the settings it captures and
// sends again once, its filter, and its file "sewhistory.bin", written whole and read back, also
// when it is damaged.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../uicutil/catalogfixture.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pcc/ccatalogentry.h"
#include "sddi/idevicemgr.h"
#include "support/tempdir.h"
#include "support/tracecapture.h"
#include "support/uibus.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicsew/cuicsewmodelhistory.h"
#include "uif/cuifmodelcb.h"
#include "uif/iuiftextprovider.h"

namespace uicsew_history_tests {

using UICSew::CUICSewModelHistory;

namespace {

// Little-endian fields of the file.
std::string le32(int32_t v) {
    std::string out(4, '\0');
    std::memcpy(out.data(), &v, 4);
    return out;
}
std::string le16(int32_t v) {
    const auto u = static_cast<uint16_t>(v);
    return std::string{static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
}
std::string floatBytes(float f) {
    std::string out(4, '\0');
    std::memcpy(out.data(), &f, 4);
    return out;
}
std::string longRecord(int32_t id, int32_t value) { return le16(id) + le16(2) + le32(value); }
std::string floatRecord(int32_t id, float value) { return le16(id) + le16(3) + floatBytes(value); }
std::string boolRecord(int32_t id, bool value) { return le16(id) + le16(1) + le16(value ? 1 : 0); }
// An entry with only its object id and no settings.
std::string plainEntry(int32_t objectId) { return le32(1) + longRecord(45, objectId) + le32(0); }

MMU::CRcPtr<PARI::CParameter> parameter(int32_t id, PARI::CVariant* value) {
    return MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(id), value));
}

std::string stringRecord(int32_t id, const std::string& value) {
    return le16(id) + le16(4) + le16(static_cast<int32_t>(value.size())) + value;
}

// A catalogue entry with the properties given.
PCC::NodePtr node(const std::vector<std::pair<int32_t, PARI::CVariant*>>& properties, const char* name = "pattern") {
    PCC::NodePtr made(new PCC::CCatalogEntry(name, nullptr));
    for (auto [id, value] : properties) made->setProperty(parameter(id, value));
    return made;
}
PCC::NodePtr pattern(int32_t objectId) { return node({{45, new PARI::CVariant(int32_t{objectId})}}); }

// Announces the parameter with DEFAULT and, when given, TEMP values.
void announce(int32_t id, PARI::CVariant* stored, PARI::CVariant* temp = nullptr) {
    auto* p = new PARI::CParameter(static_cast<uint16_t>(id), stored);
    if (temp != nullptr) p->setTempValue(temp);
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(MMU::CRcPtrConst<PARI::CParameter>(p));
}

struct Requests : PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
    Requests() {
        for (int32_t id : CUICSewModelHistory::historyParameterIds()) subscribe(id);
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& m) override { seen.push_back(m.getKey()); }
    std::vector<int32_t> seen;
};

struct Notes : UIF::CUIFModelCB {
    int count = 0;
    void modelChanged() override { ++count; }
};

}  // namespace

class History : public testsupport::UiBusFixture {
protected:
    void SetUp() override {
        UiBusFixture::SetUp();
        SDDI::IDeviceMGR::setInstance(devices_);
        dir_.write("AppData/keep", "");
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.file("prog")));
        onUi([this] {
            control_ = std::make_unique<UICSew::CUICSewControl>();
            requests_ = new Requests();
        });
    }
    void TearDown() override {
        onUi([this] {
            drop();
            delete requests_;
            control_.reset();
        });
        FSAI::IAbstractFactory::deleteInstance();
        SDDI::IDeviceMGR::deleteInstance();
        UiBusFixture::TearDown();
    }
    // A new history on the file as it is.
    CUICSewModelHistory& fresh(int32_t capacity) {
        onUi([&] {
            drop();
            history_ = new CUICSewModelHistory(control_.get());
            history_->retain();
            history_->setCapacity(capacity);
            history_->addObserver(&notes_);
        });
        notes_.count = 0;
        return *history_;
    }
    void drop() {
        if (history_ == nullptr) return;
        history_->removeObserver(&notes_);
        history_->release();
        history_ = nullptr;
    }
    std::vector<int32_t> ids() const {
        std::vector<int32_t> out;
        for (auto* entry : history_->entries()) out.push_back(entry->objectId);
        return out;
    }
    std::string file() const { return dir_.read("AppData/sewhistory.bin"); }
    void writeFile(const std::string& bytes) const { dir_.write("AppData/sewhistory.bin", bytes); }
    void add(const PCC::NodePtr& n) {
        onUi([&] { history_->addEntry(n); });
    }

    // The category folders the sewing control looks patterns up in.
    uicutil_tests::catalogtest::FakeManager* devices_ = new uicutil_tests::catalogtest::FakeManager();
    testsupport::TempDir dir_;
    std::unique_ptr<UICSew::CUICSewControl> control_;
    CUICSewModelHistory* history_ = nullptr;
    Requests* requests_ = nullptr;
    Notes notes_;
};

TEST_F(History, TwoEntriesAreWrittenNewestFirstAsTheFileFormatSaysAndReadBack) {
    onUi([] {
        announce(215, new PARI::CVariant(1.0f), new PARI::CVariant(0.5f));  // changed by the user
        announce(214, new PARI::CVariant(0.0f));                            // not changed: not kept
        announce(203, new PARI::CVariant(int32_t{3}));                      // the family index always
    });
    CUICSewModelHistory& h = fresh(24);
    add(node({{45, new PARI::CVariant(int32_t{7})},
              {43, new PARI::CVariant(int32_t{2})},
              {120, new PARI::CVariant(false)},
              {76, new PARI::CVariant("not an entry value")},
              {437, new PARI::CVariant("Zigzag")}},
             "Practical.zip|02_zigzag.xml"));
    add(node({{45, new PARI::CVariant(int32_t{9})}, {43, new PARI::CVariant(1.5f)}}, "Decorative201.xml"));
    EXPECT_EQ((std::vector<int32_t>{9, 7}), ids());
    EXPECT_EQ(0, h.selectedIndex());

    // The five entry ids only: neither the node's name nor its label.
    const std::string settings = le32(2) + longRecord(203, 3) + floatRecord(215, 0.5f);
    const std::string expected = le32(1) + le32(2) + le32(2) + floatRecord(43, 1.5f) + longRecord(45, 9) + settings +
                                 le32(3) + longRecord(43, 2) + longRecord(45, 7) + boolRecord(120, false) + settings;
    EXPECT_EQ(expected, file());
    EXPECT_FALSE(std::ifstream(dir_.file("AppData/sewhistory.bin.tmp")).good());

    CUICSewModelHistory& back = fresh(24);
    EXPECT_EQ(1, back.maximum());
    EXPECT_EQ(1, notes_.count);
    EXPECT_EQ((std::vector<int32_t>{9, 7}), ids());
    onUi([&] {
        EXPECT_EQ(nullptr, back.entries()[0]->bitmap());
        EXPECT_EQ(2, back.entries()[1]->historyValues.getSize());
    });
}

// An entry is captioned with the name its menu shows the pattern by, of the category's entry that
// carries its stored values (an object id is one per folder: the number tells the straight stitch
// from the decorative one of the same id): the stitch's own name, else its file name without the
// archive and the extension; a pattern no category holds, with its number. A file whose entries
// hold that name (id 76, from an older machine) still loads; the name stored is not kept.
TEST_F(History, AnEntryIsCaptionedByTheNameItsMenuShowsLookedUpByItsStoredValues) {
    using namespace uicutil_tests::catalogtest;
    devices_->add("Practical")
        ->medium->entry("Practical.zip|01_straight.xml", {longParam(43, 1), longParam(45, 9)})
        .entry("Practical.zip|02_zigzag.xml", {longParam(43, 2), longParam(45, 7), textParam(437, "Zigzag")});
    devices_->add("Decorative")->medium->entry("Decorative201.xml", {longParam(43, 201), longParam(45, 9)});
    writeFile(le32(1) + le32(3) + le32(3) + longRecord(43, 2) + longRecord(45, 7) + stringRecord(76, "Old name") +
              le32(0) + le32(2) + longRecord(43, 201) + longRecord(45, 9) + le32(0) + le32(2) + longRecord(43, 5) +
              longRecord(45, 8) + le32(0));
    CUICSewModelHistory& h = fresh(4);
    EXPECT_EQ(2, h.maximum());
    EXPECT_EQ((std::vector<int32_t>{7, 9, 8}), ids());
    onUi([&] {
        EXPECT_EQ(nullptr, h.entries()[0]->entryValues.IParameterSet::getParameter(76));
        EXPECT_STREQ("Zigzag", h.entries()[0]->textProvider()->text());
        EXPECT_STREQ("Decorative201", h.entries()[1]->textProvider()->text());
        EXPECT_STREQ("5", h.entries()[2]->textProvider()->text());
    });
}

// A file cut short, or holding a record the program cannot read or a value no entry can hold (one
// that cannot be read as its parameter's type, or no finite number), loads the entries before it
// and ends the reading there; the next addition writes a whole file. A number of another type is
// read as its parameter's type, and the combination number, only shown, may be anything.
TEST_F(History, ADamagedFileLoadsWhatCanBeReadAndTheNextAdditionWritesAWholeFile) {
    struct Case {
        const char* what;
        std::string bytes;
        int32_t capacity;
        std::vector<int32_t> loaded;
        bool notified;
        const char* traced;
    };
    const std::string two = le32(1) + le32(2) + plainEntry(1) + plainEntry(2);
    const Case cases[] = {
        {"empty", "", 3, {}, true, nullptr},
        {"3 bytes", std::string("\x01\x00\x00", 3), 3, {}, true, nullptr},
        {"7 bytes", le32(1) + std::string("\x02\x00\x00", 3), 3, {}, true, nullptr},
        {"version 2", le32(2) + le32(1) + plainEntry(1), 3, {}, false, nullptr},
        {"more than the capacity", two, 1, {1}, true, nullptr},
        {"negative count", le32(1) + le32(-5) + plainEntry(1), 3, {}, true, nullptr},
        {"unknown id",
         le32(1) + le32(2) + le32(2) + longRecord(45, 1) + longRecord(30000, 5) + le32(0) + plainEntry(2),
         3,
         {1},
         true,
         "No valid ParamId: 30000. Stop!"},
        {"cut inside an entry",
         le32(1) + le32(2) + plainEntry(1) + le32(2) + longRecord(45, 2) + le16(43),
         3,
         {1, 2},
         true,
         nullptr},
        {"an object id as text",
         le32(1) + le32(3) + plainEntry(1) + le32(1) + stringRecord(45, "x") + le32(0) + plainEntry(3),
         3,
         {1},
         true,
         "sewhistory.bin: entry 2: parameter 45 holds a value of type 4, not of its type 2. Stop!"},
        {"a setting as text",
         le32(1) + le32(1) + le32(1) + longRecord(45, 1) + le32(2) + stringRecord(14, "5") + longRecord(215, 1),
         3,
         {},
         true,
         "sewhistory.bin: entry 1: parameter 14 holds a value of type 4, not of its type 3. Stop!"},
        {"numbers of other types and a number as text",
         le32(1) + le32(1) + le32(2) + stringRecord(43, "12") + floatRecord(45, 4.0f) + le32(2) + boolRecord(14, true) +
             longRecord(215, 1),
         3,
         {4},
         true,
         nullptr},
        {"a thumbnail as a number",
         le32(1) + le32(1) + le32(2) + longRecord(44, 5) + longRecord(45, 1) + le32(0),
         3,
         {},
         true,
         "sewhistory.bin: entry 1: parameter 44 holds a value of type 2, not of its type 8. Stop!"},
        {"a setting of no number",
         le32(1) + le32(2) + plainEntry(1) + le32(1) + longRecord(45, 2) + le32(1) +
             floatRecord(14, std::numeric_limits<float>::quiet_NaN()),
         3,
         {1},
         true,
         "sewhistory.bin: entry 2: parameter 14 holds no finite number. Stop!"},
        {"string past the end",
         le32(1) + le32(1) + le32(1) + le16(43) + le16(4) + le16(200) + "abc",
         3,
         {0},
         true,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(c.bytes);
        testsupport::TraceCapture trace;
        CUICSewModelHistory& h = fresh(c.capacity);
        EXPECT_EQ(static_cast<float>(c.loaded.size()) - 1, h.maximum());
        EXPECT_EQ(c.loaded, ids());
        EXPECT_EQ(c.notified ? 1 : 0, notes_.count);
        if (c.traced != nullptr) {
            EXPECT_EQ(1, trace.count(c.traced));
        }

        add(pattern(11));
        std::vector<int32_t> after{11};
        for (int32_t id : c.loaded)
            if (static_cast<int32_t>(after.size()) < c.capacity) after.push_back(id);
        EXPECT_EQ(after, ids());
        const std::string written = file();
        ASSERT_GE(written.size(), 8u);
        EXPECT_EQ(le32(1) + le32(static_cast<int32_t>(after.size())), written.substr(0, 8));
        EXPECT_EQ(after, (fresh(c.capacity).maximum(), ids()));
    }
}

TEST_F(History, AddingMovesAPatternToTheFrontAndTrimsToTheCapacity) {
    CUICSewModelHistory& h = fresh(2);
    for (int32_t id : {1, 2, 3}) add(pattern(id));
    EXPECT_EQ((std::vector<int32_t>{3, 2}), ids());
    EXPECT_EQ(3, notes_.count);

    // A pattern further back moves to the front; a node without an object id changes nothing.
    add(pattern(2));
    EXPECT_EQ((std::vector<int32_t>{2, 3}), ids());
    add(node({}));
    add(PCC::NodePtr());
    EXPECT_EQ((std::vector<int32_t>{2, 3}), ids());
    EXPECT_EQ(4, notes_.count);

    // The newest again: only its settings are taken afresh and the file rewritten.
    onUi([&] {
        announce(216, new PARI::CVariant(1.0f), new PARI::CVariant(0.8f));
        h.setValue(1);
    });
    const int notified = notes_.count;
    const std::string before = file();
    add(pattern(2));
    EXPECT_EQ(notified, notes_.count);
    EXPECT_EQ(1, h.selectedIndex());
    EXPECT_NE(before, file());
    EXPECT_EQ(1, h.entries()[0]->historyValues.getSize());

    // Marking by node.
    struct Mark {
        PCC::NodePtr node;
        int32_t index;
    };
    for (const Mark& m : {Mark{pattern(3), 1}, Mark{pattern(8), -1}, Mark{PCC::NodePtr(), -1}, Mark{pattern(2), 0}}) {
        const int count = notes_.count;
        onUi([&] { h.selectByNode(m.node); });
        EXPECT_EQ(m.index, h.selectedIndex());
        EXPECT_EQ(count + 1, notes_.count);
    }
}

TEST_F(History, AChosenEntrysSettingsAreSentOnceAfterItsPatternIsLoaded) {
    onUi([] {
        announce(215, new PARI::CVariant(1.0f), new PARI::CVariant(0.5f));
        announce(13, new PARI::CVariant(0.0f), new PARI::CVariant(-1.0f));
    });
    CUICSewModelHistory& h = fresh(5);
    add(pattern(4));
    add(pattern(5));
    auto apply = [&] {
        onUi([&] {
            requests_->seen.clear();
            h.applyHistoryValues();
        });
        return requests_->seen;
    };
    EXPECT_TRUE(apply().empty());  // nothing chosen yet
    for (float outside : {-1.0f, 2.0f}) {
        onUi([&] { h.setValue(outside); });
        EXPECT_EQ(static_cast<int32_t>(outside), h.value());
        EXPECT_TRUE(apply().empty());
    }
    onUi([&] { h.setValue(1.6f); });
    EXPECT_EQ(1, h.value());
    EXPECT_EQ((std::vector<int32_t>{13, 215}), apply());
    EXPECT_TRUE(apply().empty());  // once only

    // Entry items by position; none outside.
    EXPECT_EQ(h.entries()[1], h.modelForValue(1.2f));
    EXPECT_EQ(nullptr, h.modelForValue(-0.5f - 1));
    EXPECT_EQ(nullptr, h.modelForValue(2));
}

TEST_F(History, TheFilterSetsEachEntrysOwnFlagAndMissingPropertiesNeverExclude) {
    CUICSewModelHistory& h = fresh(5);
    add(node({{45, new PARI::CVariant(int32_t{1})}, {120, new PARI::CVariant(true)}}));
    add(node(
        {{45, new PARI::CVariant(int32_t{2})}, {120, new PARI::CVariant(false)}, {116, new PARI::CVariant(false)}}));
    add(node({{45, new PARI::CVariant(int32_t{3})}, {44, new PARI::CVariant(new BTI::CByteArray(4))}}));
    auto flags = [&] {
        std::string out;
        for (auto* entry : h.entries()) out += entry->matchesFilter() ? '1' : '0';
        return out;  // newest first: 3, 2, 1
    };
    struct Step {
        MMU::CRcPtr<PARI::CParameter> filter;
        const char* flags;
    };
    const Step steps[] = {
        {parameter(120, new PARI::CVariant(false)), "110"},
        {parameter(116, new PARI::CVariant(true)), "100"},
        {parameter(120, nullptr), "101"},
        {parameter(44, new PARI::CVariant(new BTI::CByteArray(9))), "101"},
        {MMU::CRcPtr<PARI::CParameter>(), "111"},
    };
    for (const Step& s : steps) {
        onUi([&] { h.updateFilter(s.filter); });
        EXPECT_EQ(s.flags, flags());
    }
    // The items show the control's selection switch.
    EXPECT_TRUE(h.entries()[0]->isEnabled());
}

// While the list is empty every use looks at the file again: one put in after the first build
// of the screen is read at the next use, and from then on the file is not read again.
TEST_F(History, AFilePutInAfterTheFirstUseIsReadAtTheNextOne) {
    CUICSewModelHistory& h = fresh(4);
    EXPECT_EQ(-1, h.maximum());
    onUi([&] { h.selectByNode(pattern(1)); });
    EXPECT_EQ(-1, h.selectedIndex());
    EXPECT_EQ(1, notes_.count);  // the selection's own notification only
    writeFile(le32(1) + le32(1) + plainEntry(1));
    EXPECT_EQ(0, h.maximum());
    EXPECT_EQ((std::vector<int32_t>{1}), ids());
    EXPECT_EQ(2, notes_.count);
    writeFile(le32(1) + le32(2) + plainEntry(2) + plainEntry(3));
    EXPECT_EQ(0, h.maximum());
    EXPECT_EQ((std::vector<int32_t>{1}), ids());
}

// A rewrite cut short after the old file was removed leaves the new one under its temporary name:
// the first look reads it, and the next addition puts the file in its place.
TEST_F(History, AFileLeftUnderItsTemporaryNameIsReadAtTheFirstLook) {
    dir_.write("AppData/sewhistory.bin.tmp", le32(1) + le32(1) + plainEntry(1));
    CUICSewModelHistory& h = fresh(4);
    EXPECT_EQ(0, h.maximum());
    add(pattern(2));
    EXPECT_EQ(le32(1) + le32(2) + plainEntry(2) + plainEntry(1), file());
    EXPECT_FALSE(std::ifstream(dir_.file("AppData/sewhistory.bin.tmp")).good());
}

TEST_F(History, WithoutACapacityNothingIsReadOrWritten) {
    writeFile(le32(1) + le32(1) + plainEntry(1));
    CUICSewModelHistory& h = fresh(0);
    EXPECT_EQ(-1, h.maximum());
    EXPECT_EQ(0, h.minimum());
    EXPECT_EQ(-1, h.value());
    add(pattern(2));
    EXPECT_TRUE(h.entries().empty());
    EXPECT_EQ(le32(1) + le32(1) + plainEntry(1), file());
    EXPECT_EQ(nullptr, h.modelForValue(0));
}

}  // namespace uicsew_history_tests
