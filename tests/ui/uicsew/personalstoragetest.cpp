// Storing personal patterns and combinations: the catalogues over devices held in memory, the
// sewing control replaced by a recording owner, message boxes and the bus recorded.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "bti/cbytearray.h"
#include "msbi/cmsgsewsavecombination.h"
#include "msbi/cmsguimessagebox.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparparameterchanged.h"
#include "support/nullsystem.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "ui/uicsew/sewfixture.h"
#include "ui/uicutil/catalogfixture.h"
#include "ui/uicutil/uicutiltestsupport.h"
#include "uicsew/cuicsewdisplaysettings.h"
#include "uicsew/cuicsewpersonalstorage.h"
#include "uif/cuifdefaultvaluemodel.h"

namespace uicsew_tests {

namespace {

using namespace uicutil_tests::catalogtest;
using Storage = UICSew::CUICSewPersonalStorage;
using Catalog = UICUtil::CUIStorageDeviceCatalog;

// A four-byte picture filled with one value. The value tells where a stored picture came from:
// 0xC0 for the combination image, 0x70 for the pattern thumbnail.
ParameterPtr picture(uint8_t fill) {
    auto* bytes = new BTI::CByteArray(4);
    std::memset(bytes->getData(), fill, 4);
    return param(Storage::kThumbnailId, new PARI::CVariant(bytes));
}

// The sewing control as the storing sees it.
class Owner : public Storage::IOwner {
public:
    Catalog::ICatalogCB* catalogCallback() override { return &callback; }
    Catalog* categoryCatalog() override { return category; }
    Catalog* personalCatalog() override { return personal; }
    Catalog* myCombinationCatalog() override { return combinations; }
    PCC::NodePtr selectedEntry() override { return selected; }
    UIF::CUIFValueModel* saveStateModel() override { return &saveState; }
    void setCombinationModified(bool modified) override { modifiedCalls.push_back(modified); }
    void postError() override { ++errors; }
    void postEscape() override { ++escapes; }
    int32_t combinationMaximum() override { return maximum; }
    ParameterPtr combinationImage(int32_t width, int32_t height) override {
        imageSizes.push_back({width, height});
        return picture(0xC0);
    }
    ParameterPtr patternThumbnail(int32_t width, int32_t height) override {
        imageSizes.push_back({width, height});
        return picture(0x70);
    }

    Callback callback;
    // The three catalogues are null until SetUp creates them, and TearDown terminates them.
    Catalog* category = nullptr;
    Catalog* personal = nullptr;
    Catalog* combinations = nullptr;
    PCC::NodePtr selected;
    // Starts at 0. The tests expect 1 after a single pattern is saved and 2 after a combination is
    // written.
    UIF::CUIFDefaultValueModel saveState{0};
    std::vector<bool> modifiedCalls;
    int errors = 0;
    int escapes = 0;
    // Not negative, so the combination counts as filled. A test sets -1 to get an empty one.
    int32_t maximum = 1;
    std::vector<std::pair<int32_t, int32_t>> imageSizes;
};

class PersonalStorage : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        UICSew::CUICSewDisplaySettings::reset();
        MSBI::IMsgBusMGR::registerInstance(&busManager_);
        boxes_ = new sewtest::BoxFactory();
        UICUtil::IUIWinMsgBox::setFactory(boxes_);
        // Gives the boxes sight of the recorded bus, so each can note how many bus messages came
        // before it. The order of the two kinds of box is checked that way.
        boxes_->bus = &busManager_.bus;
        // The device manager and its devices have to be there before a catalogue opens one of them
        // by name.
        manager_ = installManager();
        practical_ = manager_->add("Practical");
        personalDevice_ = manager_->add("Personal");
        combinationDevice_ = manager_->add("MyCombination");
        owner_.callback.openFolders = false;
        owner_.category = makeCatalog();
        owner_.personal = makeCatalog();
        owner_.combinations = makeCatalog();
        // Starts without a current catalogue, so one found there later in a test was set during
        // that test.
        owner_.callback.setCatalog(nullptr);
    }
    void TearDown() override {
        for (Catalog* catalog : {owner_.category, owner_.personal, owner_.combinations}) {
            // Callbacks are taken off before the catalogues shut down, so that nothing is reported
            // to the owner on the way.
            catalog->setCallback(nullptr);
            catalog->deinitialize(UICI::CUIConfirmationTokenRef());
        }
        // Shutting down goes on in queued messages. They are worked off before terminate, and once
        // more after it.
        harness_.drain();
        for (Catalog* catalog : {owner_.category, owner_.personal, owner_.combinations}) catalog->terminate();
        harness_.drain();
        // Nodes the owner still holds are let go before the device manager is removed.
        owner_.selected = PCC::NodePtr();
        owner_.callback.setRememberedEntry(PCC::NodePtr());
        removeManager();
        UICUtil::IUIWinMsgBox::deleteFactory();
        MSBI::IMsgBusMGR::clearInstance();
        UICSew::CUICSewDisplaySettings::reset();
    }

    Catalog* makeCatalog() {
        auto* catalog = new Catalog(nullptr);
        catalog->create();
        catalog->isStarted();
        EXPECT_TRUE(catalog->attachThread(OMMainThread::instance()));
        catalog->initialize(UICI::CUIConfirmationTokenRef());
        // Initializing is finished by queued messages, so the catalogue is ready for use only
        // after this drain.
        harness_.drain();
        return catalog;
    }
    // Opens a device and waits until its entries are listed. Only then can nodes, indexes and the
    // maximum be read.
    void open(Catalog* catalog, const char* name) {
        catalog->openDevice(name, {}, true);
        harness_.drain();
    }
    // The entry of a device's medium, with its stored properties.
    static const Medium::Item* stored(FakeDevice* device, const std::string& name) {
        // The result points into the medium's own list and is null when no entry has the name.
        for (const Medium::Item& item : device->medium->items)
            if (item.name == name) return &item;
        return nullptr;
    }
    static const PARI::CVariant* storedValue(const Medium::Item* item, int32_t id) {
        // Takes null, so the result of stored can be passed on unchecked. An entry that is missing
        // and one without the property both give null.
        if (item == nullptr) return nullptr;
        for (const ParameterPtr& p : item->properties)
            if (p->getId() == id) return p->getValue(PARI::CParameter::TEMP, true);
        return nullptr;
    }
    static bool asked(const FakeDevice* device, const std::string& request) {
        // The whole request text must match. A request with a further word, such as "change Bare
        // discard", is not found by its beginning.
        for (const std::string& r : device->requests)
            if (r == request) return true;
        return false;
    }
    // Selects a loaded pattern of the practical stitches.
    void selectPracticalPattern() {
        // The entry goes onto the medium before the device is opened, so that it is listed at
        // index 0. Its parameter 43 with the value 2 is what the tests look for in the stored
        // copy.
        practical_->medium->entry("Zigzag", {longParam(43, 2)});
        open(owner_.category, "Practical");
        owner_.selected = mutableNode(owner_.category->nodeAt(0));
        owner_.category->setCallback(&owner_.callback);
    }
    static PCC::NodePtr mutableNode(const PCC::NodeConstPtr& node) {
        // Refers to the catalogue's own node, not to a copy, because the owner and the storing
        // take nodes that can be changed.
        return PCC::NodePtr(const_cast<PCC::CCatalogNode*>(node.get()));
    }

    // The order of these members matters: harness_ comes from threads_, and storage_ is given the
    // address of owner_. They are destroyed in reverse order, the storage before its owner.
    testsupport::NullSystemMGR system_;
    msgitest::Threads threads_;
    testsupport::FrameworkHarness& harness_{threads_.harness()};
    sewtest::RecordingBusMGR busManager_;
    sewtest::BoxFactory* boxes_ = nullptr;
    FakeManager* manager_ = nullptr;
    FakeDevice* practical_ = nullptr;
    FakeDevice* personalDevice_ = nullptr;
    FakeDevice* combinationDevice_ = nullptr;
    Owner owner_;
    Storage storage_{&owner_};
};

// A personal folder that lists this many entries already.
class PersonalFolderOf : public PersonalStorage, public ::testing::WithParamInterface<int> {};

TEST_P(PersonalFolderOf, TakesAPatternUpToAHundredEntries) {
    const int listed = GetParam();
    const bool created = listed < Storage::kMaxPersonalEntries;
    for (int i = 0; i < listed; ++i) personalDevice_->medium->entry("P" + std::to_string(i));
    selectPracticalPattern();
    open(owner_.personal, "Personal");
    // The maximum is the last index, so 99 entries give 98 and 100 give 99.
    ASSERT_EQ(listed - 1, static_cast<int>(owner_.personal->maximum()));

    // Makes the personal catalogue the current one, then either asks the device for an unused name
    // or refuses. The name arrives through the callback, hence the drain.
    storage_.enterAddPattern();
    harness_.drain();
    EXPECT_EQ(owner_.personal, owner_.callback.catalog());
    // In a full folder the refusal goes out as a message on the bus, and the device is not even
    // asked for a name.
    if (!created) {
        EXPECT_EQ(1, owner_.errors);
        EXPECT_EQ(std::vector<std::string>{std::string(Storage::kFolderFullText) + "|" + Storage::kNoSpaceName},
                  busManager_.bus.texts(MSBI::CMsgUIMessageBox::TYPE));
        EXPECT_FALSE(asked(personalDevice_, "unique"));
        return;
    }
    EXPECT_EQ(0, owner_.errors);
    ASSERT_EQ(std::vector<std::string>{"name Pattern7"}, owner_.callback.log);
    // The test plays the owner's part here: the callback only logs the proposed name, and the
    // entry is created once that name is handed back.
    storage_.addPatternNamed("Pattern7");
    harness_.drain();
    EXPECT_TRUE(asked(personalDevice_, "create Pattern7"));
    EXPECT_EQ("written Pattern7", owner_.callback.log.back());
    // The loaded pattern's properties come along; without a length control it may join
    // combinations; no pattern picture while its size is 0.
    const Medium::Item* item = stored(personalDevice_, "Pattern7");
    ASSERT_NE(nullptr, storedValue(item, 43));
    EXPECT_EQ(2, storedValue(item, 43)->asLong());
    ASSERT_NE(nullptr, storedValue(item, Storage::kAllowedInCombinationMode));
    EXPECT_TRUE(storedValue(item, Storage::kAllowedInCombinationMode)->asBool());
    EXPECT_EQ(nullptr, storedValue(item, Storage::kThumbnailId));

    // Called by hand as well, since the callback only logs that the entry was written. The message
    // about the saved pattern is on the bus after this step.
    storage_.patternWritten(SDDI::WriterPtr());
    EXPECT_EQ(1u, busManager_.bus.texts(MSBI::CMsgSewSaveCombination::TYPE).size());
    // Goes back to the category catalogue and takes the callback off the personal one.
    storage_.leave(owner_.personal);
    EXPECT_EQ(owner_.category, owner_.callback.catalog());
    EXPECT_EQ(nullptr, owner_.personal->callback());
}

// The two sides of the limit: 99 entries leave room for one more, 100 leave none.
INSTANTIATE_TEST_SUITE_P(Listed, PersonalFolderOf, ::testing::Values(99, 100));

TEST_F(PersonalStorage, APatternSavedUnderALengthControlStaysOutOfCombinations) {
    // The length control is announced on the parameter thread and drained before the properties
    // are made, so that the storage already knows it.
    threads_.runOn(threads_.thread("PAR"),
                   [] { uicutil_tests::announce(Storage::kLengthControlMode, new PARI::CVariant(int32_t{3})); });
    threads_.drain();
    selectPracticalPattern();
    const SDDI::PropertiesPtr properties = storage_.newPatternProperties();
    ASSERT_FALSE(properties->getProperty(Storage::kAllowedInCombinationMode).isNull());
    // The property is present with the value false, not left out.
    EXPECT_FALSE(
        properties->getProperty(Storage::kAllowedInCombinationMode)->getValue(PARI::CParameter::TEMP, true)->asBool());
}

TEST_F(PersonalStorage, APersonalPatternCarriesItsPictureOnceThePatternThumbnailHasASize) {
    // After a reset the size is 0 and no picture is made, so it has to be set before the
    // properties are built.
    UICSew::CUICSewDisplaySettings::setPatternThumbnailSize(40, 30);
    selectPracticalPattern();
    const SDDI::PropertiesPtr properties = storage_.newPatternProperties();
    EXPECT_FALSE(properties->getProperty(Storage::kThumbnailId).isNull());
    EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{40, 30}}), owner_.imageSizes);
}

TEST_F(PersonalStorage, TheEmptyEntryMakesANewEntryInsteadOfOverwriting) {
    personalDevice_->medium->entry("Mine", {picture(1)});
    combinationDevice_->medium->entry("Combi", {picture(2)});
    selectPracticalPattern();
    for (Catalog* catalog : {owner_.personal, owner_.combinations}) {
        // Set before the device is opened, so that the "Empty" entry is in the list at index 0,
        // ahead of the stored ones.
        catalog->setPlaceholderMode(Catalog::kPlaceholderFirst, true);
        open(catalog, catalog == owner_.personal ? "Personal" : "MyCombination");
    }

    storage_.enterSaveSingle();
    EXPECT_EQ(owner_.personal, owner_.callback.catalog());
    owner_.personal->setValue(0);  // the "Empty" entry
    storage_.saveSingle();
    harness_.drain();
    // Asking for an unused name is the sign that a new entry is made. Overwriting "Mine" would
    // need no new name.
    EXPECT_TRUE(asked(personalDevice_, "unique"));
    EXPECT_EQ(1, owner_.saveState.value());
    // The personal catalogue is left before the combinations are entered, which puts the owner
    // back on the category catalogue in between.
    storage_.leave(owner_.personal);

    storage_.enterSaveCombi();
    EXPECT_EQ(owner_.combinations, owner_.callback.catalog());
    owner_.combinations->setValue(0);
    storage_.saveCombi();
    harness_.drain();
    EXPECT_TRUE(asked(combinationDevice_, "unique"));
    EXPECT_TRUE(boxes_->boxes.empty());

    // A stored entry with a picture is overwritten only once confirmed.
    boxes_->answer = 1;
    // Looked up by name because the "Empty" entry shifts the stored ones by one place.
    owner_.combinations->setValue(static_cast<float>(owner_.combinations->indexOfName("Combi")));
    storage_.saveCombi();
    harness_.drain();
    ASSERT_EQ(1u, boxes_->boxes.size());
    EXPECT_EQ(Storage::kConfirmOverwrite, boxes_->boxes[0].type);
    EXPECT_EQ("Overwrite Combi?", boxes_->boxes[0].text);
    EXPECT_TRUE(boxes_->boxes[0].picture);
    EXPECT_FALSE(asked(combinationDevice_, "change Combi"));
    // Declining also clears the choice, so no entry is left picked.
    EXPECT_EQ(-1, owner_.combinations->value());
}

TEST_F(PersonalStorage, EntriesWithoutAPictureChangeWithoutAsking) {
    // Only "Shown" has a picture, and the picture decides whether a question is asked.
    combinationDevice_->medium->entry("Bare").entry("Shown", {picture(3)});
    open(owner_.combinations, "MyCombination");
    owner_.combinations->setCallback(&owner_.callback);
    const PCC::NodePtr bare = mutableNode(owner_.combinations->nodeAt(0));
    const PCC::NodePtr shown = mutableNode(owner_.combinations->nodeAt(1));

    storage_.overwriteCombination(bare);
    // The overwrite is finished before the same entry is emptied, so the two changes reach the
    // device one after the other.
    harness_.drain();
    storage_.emptyCombination(bare);
    harness_.drain();
    EXPECT_TRUE(boxes_->boxes.empty());
    EXPECT_EQ(0, owner_.escapes);

    boxes_->answer = 1;
    storage_.overwriteCombination(shown);
    storage_.deleteCombination(shown);
    storage_.emptyCombination(shown);
    harness_.drain();
    // Each of the three actions asks its own question, even though all are called before the queue
    // is worked off.
    ASSERT_EQ(3u, boxes_->boxes.size());
    // Each box asks in words what is done to the entry.
    const char* const questions[] = {"Overwrite Shown?", "Delete Shown?", "Empty Shown?"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Storage::kConfirmChange, boxes_->boxes[i].type);
        EXPECT_EQ(questions[i], boxes_->boxes[i].text);
    }
    // Only the overwrite goes back when declined. The declined delete and empty post no escape.
    EXPECT_EQ(1, owner_.escapes);  // the declined overwrite goes back
    EXPECT_FALSE(asked(combinationDevice_, "delete Shown"));
    // "Bare" is changed twice, and one of the two requests carries the discard.
    EXPECT_EQ(1, std::count(combinationDevice_->requests.begin(), combinationDevice_->requests.end(),
                            std::string("change Bare discard")));
}

TEST_F(PersonalStorage, AReadOnlyCombinationWithoutSpaceGetsBothRefusalsAndStays) {
    // Both reasons to refuse hold at once: the entry is read-only and the device has no free
    // space.
    combinationDevice_->medium->entry("Factory", {boolParam(Storage::kReadOnly, true), picture(4)});
    combinationDevice_->freeSpace = 0;
    open(owner_.combinations, "MyCombination");
    owner_.combinations->setCallback(&owner_.callback);
    // Has to exist before the overwrite is tried, so that the trace written then is caught.
    testsupport::TraceCapture trace;

    storage_.overwriteCombination(mutableNode(owner_.combinations->nodeAt(0)));
    harness_.drain();

    // The two refusals take different ways: missing space is reported over the bus, the read-only
    // entry by a box of the window factory.
    EXPECT_EQ(std::vector<std::string>{std::string(Storage::kNoSpaceText) + "|" + Storage::kNoSpaceName},
              busManager_.bus.texts(MSBI::CMsgUIMessageBox::TYPE));
    ASSERT_EQ(1u, boxes_->boxes.size());
    EXPECT_EQ(Storage::kNotice, boxes_->boxes[0].type);
    EXPECT_EQ(Storage::kReadOnlyText, boxes_->boxes[0].text);
    EXPECT_FALSE(boxes_->boxes[0].picture);
    EXPECT_EQ(1u, boxes_->boxes[0].busMessagesBefore);  // the free-space box first
    EXPECT_TRUE(trace.contains(Storage::kReadOnlyTrace));
    // Two refusals still post only one escape.
    EXPECT_EQ(1, owner_.escapes);
    // rfind with position 0 looks only at the start of the text, so this rules out every request
    // that begins with "change", whatever follows.
    for (const std::string& request : combinationDevice_->requests) EXPECT_NE(0u, request.rfind("change", 0));
}

TEST_F(PersonalStorage, ASavedCombinationCarriesItsPicture) {
    UICSew::CUICSewDisplaySettings::setCombinationThumbnailSize(600, 53);
    open(owner_.combinations, "MyCombination");
    storage_.enterSaveCombi();
    // No entry is picked, so a name is asked for instead of overwriting.
    storage_.saveCombi();
    harness_.drain();
    ASSERT_EQ(std::vector<std::string>{"name Pattern7"}, owner_.callback.log);
    storage_.combinationNamed("Pattern7");
    harness_.drain();
    ASSERT_EQ("written Pattern7", owner_.callback.log.back());
    // The written callback is only logged, so the test makes the closing call itself. The checks
    // on the modified flag, the bus message and the save state follow it.
    storage_.saveCombiWritten(SDDI::WriterPtr());

    EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{600, 53}}), owner_.imageSizes);
    // The function needs its class name here, because the new variable stored already hides it
    // within its own initializer.
    const PARI::CVariant* stored = storedValue(PersonalStorage::stored(combinationDevice_, "Pattern7"), 44);
    ASSERT_NE(nullptr, stored);
    ASSERT_TRUE(stored->isByteArray());
    // The byte 0xC0 shows that the combination image was stored and not the pattern thumbnail.
    EXPECT_EQ(0xC0, stored->getByteArray().getConstData()[0]);
    // The combination is marked as unmodified, exactly once.
    EXPECT_EQ(std::vector<bool>{false}, owner_.modifiedCalls);
    EXPECT_EQ(1u, busManager_.bus.texts(MSBI::CMsgSewSaveCombination::TYPE).size());
    EXPECT_EQ(2, owner_.saveState.value());
    // The listed node shows the stored picture.
    const int32_t index = owner_.combinations->indexOfName("Pattern7");
    ASSERT_GE(index, 0);
    // The catalogue's own node has the picture too, not just the entry on the medium.
    EXPECT_FALSE(owner_.combinations->nodeAt(index)->getProperty(44).isNull());

    // An empty combination is stored with a picture parameter that has no value.
    owner_.maximum = -1;
    const SDDI::PropertiesPtr empty = storage_.combinationProperties();
    // The parameter itself must be there and only its value is missing, so the two are checked
    // apart.
    ASSERT_FALSE(empty->getProperty(44).isNull());
    EXPECT_FALSE(PARI::parameterHasValue(empty->getProperty(44), PARI::CParameter::TEMP, true));
    storage_.leaveSaveCombi();
    EXPECT_EQ(owner_.category, owner_.callback.catalog());
}

TEST_F(PersonalStorage, RemovingFromThePersonalProgramTakesThePickedElseTheLoadedPattern) {
    personalDevice_->medium->entry("A").entry("B");
    selectPracticalPattern();
    open(owner_.personal, "Personal");
    // Index 1 is "B". The pick wins over the loaded pattern, which is the practical one at this
    // point.
    owner_.personal->setValue(1);
    storage_.removeFromPersonalProgram();
    harness_.drain();
    EXPECT_TRUE(asked(personalDevice_, "delete B"));
    EXPECT_EQ(owner_.category, owner_.callback.catalog());

    // With -1 nothing is picked, so the loaded pattern is taken. "B" is gone by now, and index 0
    // is "A".
    owner_.personal->setValue(-1);
    owner_.selected = mutableNode(owner_.personal->nodeAt(0));
    storage_.removeFromPersonalProgram();
    harness_.drain();
    EXPECT_TRUE(asked(personalDevice_, "delete A"));
    // Removing asks no question here, while deleting a combination with a picture does.
    EXPECT_TRUE(boxes_->boxes.empty());
}

}  // namespace

}  // namespace uicsew_tests
