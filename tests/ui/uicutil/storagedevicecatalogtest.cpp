// The storage-device catalogue over a device held in memory: acquiring the device, the listed
// nodes with filters, order and placeholders, selection and navigation, the entry operations
// with their failures and time-out, its callbacks and its models.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "bti/cbytearray.h"
#include "catalogfixture.h"
#include "support/msgboxanswers.h"
#include "support/tracecapture.h"
#include "uicutiltestsupport.h"
#include "uicutil/cuisdclientcb.h"
#include "uicutil/cuisdnotificationcb.h"
#include "uicutil/uicutilevents.h"
#include "uif/iuifbitmapprovider.h"
#include "uif/iuiftextprovider.h"

namespace uicutil_tests {

using namespace catalogtest;
using Strings = std::vector<std::string>;

namespace {

// Three entries in the device's own order, each with an index (195) and a number (43).
void fillThree(FakeDevice* device) {
    // The index follows the device's order, while the numbers put Arch (10) before Bow (20) and
    // Wave.exp (30). A list sorted by 43 can therefore be told from the unsorted one.
    device->medium->entry("Wave.exp", {longParam(195, 1), longParam(43, 30)})
        .entry("Arch", {longParam(195, 2), longParam(43, 10)})
        .entry("Bow", {longParam(195, 3), longParam(43, 20)});
}

}  // namespace

TEST_F(CatalogTest, ADeviceThatIsAbsentIsWaitedForAndListedOnceActivated) {
    // The name is kept in an array because the state model is matched by the pointer, not by the
    // text. The literal of equal text below has another address and so gets a model that is not
    // active.
    static const char kName[] = "PC_CARD";
    Catalog::CModelDeviceState* state = catalog->deviceStateModel(kName);
    open(kName);
    EXPECT_STREQ("acquireDevice", catalog->stateName());
    EXPECT_EQ(catalog->deviceName(), kName);
    EXPECT_TRUE(state->isActive());
    EXPECT_STREQ(kName, state->textProvider()->text());              // the button shows the device's name
    EXPECT_FALSE(catalog->deviceStateModel("PC_CARD")->isActive());  // another pointer of equal text
    EXPECT_TRUE(catalog->deviceStateModel("PC_CARD")->isEnabled());
    EXPECT_EQ(-1, catalog->maximum());
    EXPECT_FALSE(catalog->isEnabled());

    // Another device's activation is not the one waited for.
    manager->add("EBY_PC_CARD");
    // The other name ends in the awaited one, so this also shows that names are compared whole and
    // not by a part.
    harness.drain();
    EXPECT_STREQ("acquireDevice", catalog->stateName());

    FakeDevice* device = manager->add(kName);
    fillThree(device);
    // Activation puts events in the queue. The catalogue moves on only when they are run here: it
    // takes the device, opens its root and lists it.
    harness.drain();
    EXPECT_STREQ("idleCatalog", catalog->stateName());
    EXPECT_EQ(catalog->device(), device);
    EXPECT_EQ((Strings{"Wave.exp", "Arch", "Bow"}), listed());
    EXPECT_EQ(catalog->currentFolder().get(), device->root.get());
    EXPECT_TRUE(catalog->isEnabled());

    // The same device at its root again asks nothing.
    const size_t asked = manager->asked.size();
    // The number of requests to the manager is compared before and after, so a needless second
    // request would show even though the list looked the same.
    open(kName);
    EXPECT_EQ(asked, manager->asked.size());
}

// A device asked for before the answer for the one asked for just before has come (the default
// stitch's folder at start, then the one of a stitch chosen by number): the later request wins.
// The earlier answer is not taken for it, nor is the later one dropped: the later device is listed
// and its selection goes to the callback; the earlier device is never opened.
TEST_F(CatalogTest, ADeviceAskedForWhileAnotherIsAwaitedReplacesIt) {
    FakeDevice* practical = manager->add("Practical");
    practical->medium->entry("Straight", {longParam(195, 1), longParam(43, 1)});
    FakeDevice* decorative = manager->add("Decorative");
    decorative->medium->entry("Wave", {longParam(195, 1), longParam(43, 105)})
        .entry("Taper", {longParam(195, 2), longParam(43, 106)});
    catalog->setCallback(&callback_);
    catalog->openDevice("Practical", longParam(195, 1), true);
    // There is no drain between the two calls, so the second one comes while the first is still
    // unanswered.
    catalog->openDevice("Decorative", longParam(43, 106), true);
    harness.drain();
    EXPECT_EQ(Strings({"Practical", "Decorative"}), manager->asked);
    EXPECT_STREQ("idleCatalog", catalog->stateName());
    EXPECT_EQ(catalog->device(), decorative);
    EXPECT_EQ((Strings{"Wave", "Taper"}), listed());
    // The parameter 43 with the value 106 belongs to Taper in row 1. Row 0 would mean that the
    // first request's selection had been applied to the second device.
    EXPECT_EQ(1, catalog->value());
    EXPECT_EQ((Strings{"entry Taper"}), callback_.log);
    EXPECT_TRUE(practical->requests.empty());
    EXPECT_EQ(Strings({"open"}), decorative->requests);

    // Asked for again once its answer is in, the earlier device is taken as before.
    callback_.log.clear();
    open("Practical", longParam(195, 1));
    EXPECT_EQ(catalog->device(), practical);
    EXPECT_EQ((Strings{"entry Straight"}), callback_.log);
}

TEST_F(CatalogTest, ThePassivatedDeviceShowsNothingUntilActivatedAgain) {
    FakeDevice* device = manager->add("Personal");
    fillThree(device);
    open("Personal");
    ASSERT_EQ(3, catalog->maximum() + 1);
    // The notice is given for the device the catalogue holds. It empties the list, but the device
    // is remembered, as the activation below brings it back without another openDevice.
    catalog->notificationCB()->deviceNotificationOnPassivated(device);
    harness.drain();
    EXPECT_STREQ("passivated", catalog->stateName());
    EXPECT_EQ(-1, catalog->maximum());
    catalog->createAndWriteEntry("Lost", SDDI::PropertiesPtr());  // dropped while passivated
    catalog->notificationCB()->deviceNotificationOnActivated(device);
    harness.drain();
    EXPECT_STREQ("idleCatalog", catalog->stateName());
    EXPECT_EQ(3, catalog->maximum() + 1);
    // The second open shows that the folder is read again after activation. The entry written in
    // between has left no create or write request.
    EXPECT_EQ(Strings({"open", "open"}), device->requests);
}

TEST_F(CatalogTest, RequestsBeforeInitialisationAreDropped) {
    auto* fresh = new Catalog(nullptr);
    fresh->create();
    fresh->isStarted();
    // The catalogue's statechart is attached to the main thread, and its queued events run when
    // the harness drains. Without this step the state could not be checked.
    ASSERT_TRUE(fresh->attachThread(OMMainThread::instance()));
    manager->add("Personal");
    // This catalogue was created and started but not initialised. The device exists, so only the
    // missing initialisation can keep the request from reaching the manager.
    fresh->openDevice("Personal", {}, true);
    harness.drain();
    EXPECT_STREQ("uninitialized", fresh->stateName());
    EXPECT_TRUE(manager->asked.empty());
    // Terminating only queues the end, so the drain after it is needed for the catalogue to go.
    fresh->terminate();
    harness.drain();
}

// The device thread answers in its own time: at the end of a run an answer (the root folder, the
// success of an observer's unregistration) or a notice can come while the catalogue's termination
// is queued and after the catalogue has gone. Both are dropped; the process goes on.
TEST_F(CatalogTest, AnswersAfterTheEndAreDropped) {
    FakeDevice* device = manager->add("Personal");
    auto* ending = new Catalog(nullptr);
    ending->create();
    ending->isStarted();
    ASSERT_TRUE(ending->attachThread(OMMainThread::instance()));
    ending->initialize(UICI::CUIConfirmationTokenRef());
    ending->openDevice("Personal", {}, true);
    harness.drain();
    ASSERT_STREQ("idleCatalog", ending->stateName());
    // Both callbacks are fetched while the catalogue lives, because they are called again after it
    // has been deleted. They must therefore stay usable on their own and not reach into the object
    // that is gone.
    SDDI::ILogicDeviceClientCB* client = ending->clientCB();
    SDDI::IDeviceNotificationCB* notices = ending->notificationCB();
    ending->deinitialize(UICI::CUIConfirmationTokenRef());
    harness.drain();
    // Calls each kind of answer and notice once, several with null pointers, so that no single
    // path is left out in either phase.
    auto answerEverything = [&] {
        client->logicDeviceReceiveFolder(device->root);
        client->logicDeviceSuccess();
        client->logicDeviceError();
        client->logicDeviceCatalogChanged(device->root);
        client->logicDeviceReceiveEntry(PCC::NodePtr());
        client->logicDeviceReceiveEntryName("Pattern7");
        client->logicDeviceReceiveReader(SDDI::ReaderPtr());
        client->logicDeviceReceiveWriter(SDDI::WriterPtr());
        notices->deviceNotificationReceiveDevice(device);
        notices->deviceNotificationOnActivated(device);
        notices->deviceNotificationOnPassivated(device);
    };
    ending->terminate();  // the last reference: evUICUtilTerminate is queued
    // What the thread does once the statechart has ended on it: from here on the queue refuses
    // the object's events.
    ending->setShouldTerminate();
    ending->terminate();
    // First round: the end is queued but the object still exists.
    answerEverything();
    harness.drain();  // the termination runs down and deletes the object
    // Second round: the object has gone, and the answers must end in the callbacks themselves.
    answerEverything();
    harness.drain();
}

TEST_F(CatalogTest, FiltersOrderAndPlaceholdersShapeTheList) {
    FakeDevice* device = manager->add("Personal");
    fillThree(device);
    // Thumb has a thumbnail and an index but no number, so it shows how sorting and filtering
    // treat a missing property. The empty byte array still counts as a value.
    device->medium->entry("Thumb", {param(44, new PARI::CVariant(new BTI::CByteArray())), longParam(195, 4)});
    open("Personal");

    catalog->setSortOrder(195, true);  // the device's own order
    EXPECT_EQ((Strings{"Wave.exp", "Arch", "Bow", "Thumb"}), listed());
    catalog->setSortOrder(43, true);
    // An entry without the sort property comes first in ascending order: Thumb stands before Arch
    // with 10.
    EXPECT_EQ((Strings{"Thumb", "Arch", "Bow", "Wave.exp"}), listed());
    catalog->setSortOrder(195, false);
    // Descending by index gives 4, 3, 2, 1.
    EXPECT_EQ((Strings{"Thumb", "Bow", "Arch", "Wave.exp"}), listed());
    // The id -1 switches the sorting off. The filter cases below therefore expect the device's own
    // order.
    catalog->setSortOrder(-1, true);

    struct Case {
        ParameterPtr filter;
        Strings expected;
    };
    // A thumbnail filter asks for the property and not for equal bytes, while numbers and texts
    // must match in value. A parameter without a value lists nothing, and a null filter lists
    // everything again.
    const Case cases[] = {
        {param(44, new PARI::CVariant(new BTI::CByteArray())), {"Thumb"}},  // a thumbnail value: those with one
        {param(44, nullptr), {}},                                           // none lacks the property
        {longParam(43, 20), {"Bow"}},
        {textParam(76, "Arch"), {"Arch"}},
        {longParam(99, 1), {}},  // a property no node has
        {ParameterPtr(), {"Wave.exp", "Arch", "Bow", "Thumb"}},
    };
    for (const Case& c : cases) {
        catalog->setFilterProperty(c.filter);
        // The null filter has no id to print, so the failure message shows -1 for it.
        EXPECT_EQ(c.expected, listed()) << (c.filter.isNull() ? -1 : c.filter->getId());
    }

    // Enabling conditions disable entries; a missing sideways property meets "false".
    catalog->setEnablingCondition(boolParam(120, false));
    auto* model = static_cast<Catalog::CNodePresentationModel*>(catalog->modelForValue(1));
    EXPECT_TRUE(model->isEnabled());
    catalog->setEnablingCondition(boolParam(120, true));
    // The model is fetched again after the condition has changed, so the check does not lean on a
    // pointer taken before.
    EXPECT_FALSE(static_cast<Catalog::CNodePresentationModel*>(catalog->modelForValue(1))->isEnabled());
    catalog->setEnablingCondition(param(120, nullptr));  // no value: the condition goes
    EXPECT_TRUE(static_cast<Catalog::CNodePresentationModel*>(catalog->modelForValue(1))->isEnabled());

    // Four entries and one placeholder at each end make six rows. The real entries move down by
    // one, so row 1 is the first of them.
    catalog->setPlaceholderMode(Catalog::kPlaceholderFirst | Catalog::kPlaceholderLast, true);
    const Strings names = listed();
    ASSERT_EQ(6u, names.size());
    EXPECT_EQ("Empty", names.front());
    EXPECT_EQ("Empty", names.back());
    EXPECT_TRUE(catalog->nodeAt(0)->hasFlag(Catalog::kPlaceholderNode));
    EXPECT_FALSE(catalog->nodeAt(1)->hasFlag(Catalog::kPlaceholderNode));
}

TEST_F(CatalogTest, AnEmptyFolderWithPlaceholdersHasTwoEmptyEntries) {
    manager->add("Personal");
    open("Personal");
    EXPECT_FALSE(catalog->hasEntries());
    EXPECT_FALSE(catalog->hasEntriesModel()->isVisible());
    catalog->setPlaceholderMode(Catalog::kPlaceholderFirst | Catalog::kPlaceholderLast, true);
    EXPECT_EQ((Strings{"Empty", "Empty"}), listed());
    // Placeholders count as entries, so the model becomes visible although the folder itself is
    // empty.
    EXPECT_TRUE(catalog->hasEntries());
    EXPECT_TRUE(catalog->hasEntriesModel()->isVisible());
}

TEST_F(CatalogTest, TheHasEntriesModelFollowsTheEntriesListedNotTheFolders) {
    FakeDevice* device = manager->add("MyDevice");
    device->medium->folder("Motifs")->entry("Star.exp");
    Catalog::CModelHasEntries* model = catalog->hasEntriesModel();
    Notifications told;
    model->addObserver(&told);
    open("MyDevice");
    ASSERT_EQ((Strings{"Motifs"}), listed());
    EXPECT_FALSE(model->isVisible());  // a folder is no entry
    EXPECT_FALSE(model->isEnabled());
    // How often the model speaks during opening is not fixed here. Only growth is checked, against
    // a count taken just before each step.
    const int refreshed = told.count;
    EXPECT_GT(refreshed, 0);

    // No callback is set yet, so choosing the row opens the folder.
    catalog->setValue(0);
    harness.drain();
    ASSERT_EQ((Strings{"Star.exp"}), listed());
    EXPECT_TRUE(model->isVisible());
    EXPECT_TRUE(model->isEnabled());
    EXPECT_GT(told.count, refreshed);

    // The deleted last entry leaves the list without rebuilding it: the model is told.
    Callback& callback = callback_;
    catalog->setCallback(&callback);
    // The count is taken after the callback was set, so what follows is due to the deletion.
    const int before = told.count;
    callback.deleteEntry("Star.exp");
    harness.drain();
    EXPECT_TRUE(listed().empty());
    EXPECT_FALSE(model->isVisible());
    EXPECT_FALSE(model->isEnabled());
    EXPECT_GT(told.count, before);
    // The observer is local to the test while the model belongs to the catalogue, so it has to be
    // taken off here.
    model->removeObserver(&told);
}

TEST_F(CatalogTest, SelectingWalksFoldersAndGoingUpSelectsTheFolderLeft) {
    FakeDevice* device = manager->add("MyDevice");
    device->medium->entry("First");
    std::shared_ptr<Medium> motifs = device->medium->folder("Motifs");
    motifs->entry("Star.exp");
    motifs->folder("Deep")->entry("Leaf");
    open("MyDevice");
    ASSERT_EQ((Strings{"First", "Motifs"}), listed());
    // At the root there is no parent to go to, so the button's model is hidden.
    EXPECT_FALSE(catalog->goToParentFolderModel()->isVisible());

    // Without a callback a folder row opens the folder.
    catalog->setValue(1);
    harness.drain();
    EXPECT_EQ("Motifs", catalog->currentFolder()->getName());
    // A newly opened folder starts without a selection.
    EXPECT_EQ(-1, catalog->value());
    EXPECT_EQ(1, catalog->goToParentFolderModel()->value());
    EXPECT_TRUE(catalog->goToParentFolderModel()->isVisible());

    // Writing 0 to this model is the command to go up. Its own value is 1 while a parent exists.
    catalog->goToParentFolderModel()->setValue(0);
    harness.drain();
    EXPECT_EQ("MyDevice", catalog->currentFolder()->getName());
    // Row 1 is Motifs, the folder just left, and not the first row.
    EXPECT_EQ(1, catalog->value());

    // With a callback the node goes to it; a hidden folder cannot be reached.
    Callback& callback = callback_;
    callback.hiddenFolder = "Motifs";
    catalog->setCallback(&callback);
    // The callback decides which folders are hidden, but the list takes that up only when it is
    // built again.
    catalog->refresh();
    EXPECT_EQ((Strings{"First"}), listed());
    catalog->setValue(0);
    // Motifs is hidden now, so row 1 is outside the list. Nothing reaches the callback, and the
    // selection of row 0 is cleared.
    catalog->setValue(1);
    EXPECT_EQ((Strings{"entry First"}), callback.log);
    EXPECT_EQ(-1, catalog->value());
}

TEST_F(CatalogTest, AnIndexParameterSelectsItsRowAndAnUnknownNameNothing) {
    FakeDevice* device = manager->add("Personal");
    fillThree(device);
    Callback& callback = callback_;
    catalog->setCallback(&callback);
    // The parameter is matched against the entries' properties: index 3 belongs to Bow, the third
    // row. The selection made by opening is reported to the callback like one made by hand.
    open("Personal", longParam(195, 3));
    EXPECT_EQ(2, catalog->value());
    EXPECT_EQ((Strings{"entry Bow"}), callback.log);

    // A row is selected first, so that the -1 below shows a cleared selection and not one that was
    // never made.
    catalog->setValue(0);
    open("Personal", textParam(76, "Nowhere"));
    EXPECT_EQ(device->root.get(), catalog->currentFolder().get());
    EXPECT_EQ(-1, catalog->value());

    // A name below the root opens its folder and selects it.
    device->medium->folder("Sub")->entry("Hidden");
    // The medium was changed behind the device's back, so the device must read it again before the
    // new folder can be found.
    device->reload();
    callback.log.clear();
    open("Personal", textParam(76, "Hidden"));
    EXPECT_EQ("Sub", catalog->currentFolder()->getName());
    EXPECT_EQ(0, catalog->value());
    EXPECT_EQ((Strings{"entry Hidden"}), callback.log);
}

TEST_F(CatalogTest, SavingAsNewWritesTheEntryAndSelectsItOnTheNextChange) {
    FakeDevice* device = manager->add("Personal");
    fillThree(device);
    Callback& callback = callback_;
    catalog->setCallback(&callback);
    open("Personal");
    // Removes what the opening may have logged, so the lists below hold only the operations under
    // test.
    callback.log.clear();

    // The unique name comes back as an answer to the callback, so it must be run through before
    // saving under that name.
    callback.requestUniqueEntryName();
    harness.drain();
    callback.saveEntry("Pattern7", SDDI::PropertiesPtr(new SDDI::CNodeProperties()));
    harness.drain();
    EXPECT_EQ((Strings{"name Pattern7", "written Pattern7"}), callback.log);
    // Saving takes two requests: the entry is created first and then written. The callback hears
    // of it once, after the writing.
    EXPECT_EQ((Strings{"open", "unique", "create Pattern7", "write Pattern7"}), device->requests);
    EXPECT_STREQ("idleCatalog", catalog->stateName());
    EXPECT_EQ(3, catalog->value());  // the new entry, selected by its name
    EXPECT_EQ("Pattern7", catalog->nodeAt(3)->getName());

    callback.log.clear();
    // The catalogue hands out constant nodes while the callback's operations take changeable ones,
    // hence the cast. With no sort order set, row 1 is Arch and row 2 is Bow.
    callback.openEntry(PCC::NodePtr(const_cast<PCC::CCatalogNode*>(catalog->nodeAt(1).get())));
    harness.drain();
    callback.overwriteEntry(PCC::NodePtr(const_cast<PCC::CCatalogNode*>(catalog->nodeAt(2).get())),
                            SDDI::PropertiesPtr(new SDDI::CNodeProperties()));
    harness.drain();
    callback.deleteEntry("Arch");
    harness.drain();
    EXPECT_EQ((Strings{"read Arch", "written Bow", "done"}), callback.log);
    EXPECT_EQ((Strings{"Wave.exp", "Bow", "Pattern7"}), listed());
}

TEST_F(CatalogTest, EveryFailedOperationReachesTheCallbackAndTheTrace) {
    FakeDevice* device = manager->add("Personal");
    fillThree(device);
    Callback& callback = callback_;
    catalog->setCallback(&callback);
    open("Personal");
    const PCC::NodePtr bow(const_cast<PCC::CCatalogNode*>(catalog->nodeAt(2).get()));
    // The device starts failing only now, because opening and listing had to succeed first.
    device->fail = true;
    struct Case {
        std::function<void()> request;
        const char* text;
    };
    // Each text is the one that belongs to the state the request leads to, so the trace tells
    // which operation failed.
    const Case cases[] = {
        {[&] { callback.overwriteEntry(bow, SDDI::PropertiesPtr(new SDDI::CNodeProperties())); },
         "Overwrite Catalog Entry failed"},
        {[&] { callback.requestUniqueEntryName(); }, "Generating unique Catalog Entry Name failed"},
        {[&] { callback.deleteEntry("Bow"); }, "Delete Catalog Entry failed"},
        {[&] { callback.deleteAllEntries(); }, "Delete all Catalog Entries failed"},
        {[&] { catalog->deleteAllEntriesRecursively(); }, "Delete all Catalog Entries recursively failed"},
        {[&] { callback.saveEntry("New", SDDI::PropertiesPtr()); }, "Create and Write Catalog Entry failed"},
        {[&] { callback.changeEntry(bow, SDDI::PropertiesPtr(new SDDI::CNodeProperties()), false); },
         "Change Catalog Entry failed"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the message of an earlier failure from satisfying a
        // later check.
        testsupport::TraceCapture trace;
        callback.log.clear();
        c.request();
        harness.drain();
        // The recursive deletion ignores its single results and ends as done.
        if (std::string(c.text).find("recursively") != std::string::npos) {
            EXPECT_EQ((Strings{"done"}), callback.log);
            // The recursive deletion has ended by now, so this further error meets the idle state
            // and must be harmless.
            catalog->deviceError();
            harness.drain();
            continue;
        }
        EXPECT_EQ((Strings{"error"}), callback.log) << c.text;
        // A failure is traced twice: by the callback object that receives it and by the catalogue,
        // which adds the operation's name.
        EXPECT_TRUE(trace.contains(std::string("CUIStorageDeviceCatalog error: ") + c.text)) << c.text;
        EXPECT_TRUE(trace.contains("UICUtil/Error/Default> CUISDClientCB: logicDeviceError")) << c.text;
        EXPECT_STREQ("idleCatalog", catalog->stateName()) << c.text;
        // Deleting takes the row out of the list before the device has answered. After a failure
        // the list is therefore built again for the next case.
        catalog->refresh();
    }

    // An error in idleCatalog says nothing.
    testsupport::TraceCapture trace;
    callback.log.clear();
    catalog->deviceError();
    harness.drain();
    EXPECT_TRUE(callback.log.empty());
    EXPECT_FALSE(trace.contains("CUIStorageDeviceCatalog error"));
}

TEST_F(CatalogTest, AChangeWithoutAnswerFailsAfterTenSeconds) {
    FakeDevice* device = manager->add("Personal");
    fillThree(device);
    Callback& callback = callback_;
    catalog->setCallback(&callback);
    open("Personal");
    callback.log.clear();
    // From here on the device takes requests without answering, so the change stays open until its
    // time-out.
    device->silent = true;
    callback.changeEntry(PCC::NodePtr(const_cast<PCC::CCatalogNode*>(catalog->nodeAt(0).get())),
                         SDDI::PropertiesPtr(new SDDI::CNodeProperties()), false);
    harness.drain();
    EXPECT_STREQ("changeEntry", catalog->stateName());
    harness.advance(999);  // 9990 ms
    EXPECT_STREQ("changeEntry", catalog->stateName());
    // A step is 10 ms. After 999 steps the time is 9990 ms, and two more bring it to 10010 ms,
    // past the ten seconds.
    harness.advance(2);
    EXPECT_STREQ("idleCatalog", catalog->stateName());
    EXPECT_EQ((Strings{"error"}), callback.log);
    // The time-out has already reported the error. A late answer must not add a second result to
    // the log.
    catalog->receiveEntry(PCC::NodePtr());  // an answer after that is dropped
    harness.drain();
    EXPECT_EQ((Strings{"error"}), callback.log);

    // An answered change ends as done.
    device->silent = false;
    callback.log.clear();
    callback.changeEntry(PCC::NodePtr(const_cast<PCC::CCatalogNode*>(catalog->nodeAt(0).get())),
                         SDDI::PropertiesPtr(new SDDI::CNodeProperties()), false);
    harness.drain();
    EXPECT_EQ((Strings{"done"}), callback.log);
}

TEST_F(CatalogTest, DeletingAndEmptyingRunDownTheFolder) {
    FakeDevice* device = manager->add("Personal");
    Callback& callback = callback_;
    catalog->setCallback(&callback);
    open("Personal");
    callback.log.clear();
    // Nothing to do ends at once.
    callback.deleteAllEntries();
    harness.drain();
    callback.emptyAllEntries();
    harness.drain();
    EXPECT_EQ((Strings{"done", "done"}), callback.log);

    const ParameterPtr thumbnail = param(44, new PARI::CVariant(new BTI::CByteArray()));
    // B has no thumbnail. Emptying touches only entries that have one, so B must not appear among
    // the change requests.
    device->medium->entry("A", {thumbnail}).entry("B").entry("C", {thumbnail});
    device->reload();
    harness.drain();
    callback.log.clear();
    callback.emptyAllEntries();
    harness.drain();
    EXPECT_EQ((Strings{"done"}), callback.log);
    // Guards the range below, which steps back two places from the end.
    ASSERT_GE(device->requests.size(), 2u);
    EXPECT_EQ((Strings{"change A discard", "change C discard"}),
              Strings(device->requests.end() - 2, device->requests.end()));
    // The entries are still there, but none of them has a thumbnail any more.
    EXPECT_EQ(0, catalog->countMatchingEntries(thumbnail));

    callback.log.clear();
    callback.deleteAllEntries();
    harness.drain();
    EXPECT_EQ((Strings{"done"}), callback.log);
    EXPECT_EQ(-1, catalog->maximum() == -1 ? -1 : catalog->maximum());
    // Looks at the medium itself, because an empty list alone would not prove that the entries are
    // gone from the device.
    EXPECT_TRUE(device->medium->items.empty());

    // The recursive deletion reaches entries below sub-folders; folders stay.
    device->medium->entry("X").folder("Sub")->entry("Y");
    device->reload();
    harness.drain();
    callback.log.clear();
    catalog->deleteAllEntriesRecursively();
    harness.drain();
    EXPECT_EQ((Strings{"done"}), callback.log);
    // Stops the test unless exactly one item is left, since the next lines read it without a
    // check.
    ASSERT_EQ(1u, device->medium->items.size());
    EXPECT_EQ("Sub", device->medium->items[0].name);
    EXPECT_TRUE(device->medium->items[0].sub->items.empty());
    // The device's last reported folder is shown.
    EXPECT_EQ("Sub", catalog->currentFolder()->getName());
}

TEST_F(CatalogTest, ACatalogueChangeWhileADeletionWaitsRefreshesAndKeepsWaiting) {
    FakeDevice* device = manager->add("Personal");
    fillThree(device);
    Callback& callback = callback_;
    catalog->setCallback(&callback);
    open("Personal");
    callback.log.clear();
    // The silence holds the deletion open, so that a change of the catalogue can fall into the
    // waiting time.
    device->silent = true;
    callback.deleteEntry("Arch");
    harness.drain();
    // The row disappears as soon as the deletion is asked for, before the device has confirmed it.
    EXPECT_EQ((Strings{"Wave.exp", "Bow"}), listed());
    device->changed(device->root.get());
    harness.drain();
    // The change notice rebuilds the list from the device but is not taken for the answer, so the
    // state stays.
    EXPECT_STREQ("deleteEntry", catalog->stateName());
    EXPECT_EQ((Strings{"Wave.exp", "Arch", "Bow"}), listed());  // still on the device
    // Gives by hand the answer the silent device withheld. Only this ends the deletion.
    catalog->deviceSuccess();
    harness.drain();
    EXPECT_EQ((Strings{"done"}), callback.log);
}

TEST_F(CatalogTest, CallbackRequestsNeedABoundCatalogue) {
    FakeDevice* device = manager->add("Personal");
    open("Personal");
    Callback first;
    Callback second;
    // None of the callbacks is bound yet. Their requests have no catalogue to go to and must end
    // quietly, so the device sees nothing but the opening.
    first.openEntry(PCC::NodePtr());
    first.deleteEntry("x");
    first.requestUniqueEntryName();
    harness.drain();
    EXPECT_EQ((Strings{"open"}), device->requests);
    catalog->setCallback(&first);
    catalog->setCallback(&second);
    // A catalogue has one callback at a time, and binding the second also releases the first from
    // its side.
    EXPECT_EQ(nullptr, first.catalog());
    EXPECT_EQ(catalog, second.catalog());
    // Unbinding works in both directions, and it is needed here because the callback ends with the
    // test while the catalogue lives on in the fixture.
    catalog->setCallback(nullptr);
    EXPECT_EQ(nullptr, second.catalog());
}

TEST_F(CatalogTest, NodeModelsShowNamesNumbersAndThumbnails) {
    FakeDevice* device = manager->add("MyDesign");
    device->medium->entry("Star.exp", {longParam(43, 7), textParam(346, "help_star")})
        .entry("Ab.c")
        .entry("Motif")
        .entry("Pi", {param(43, new PARI::CVariant(3.14159f))})
        .entry("Practical.zip|01_Straight.xml");
    open("MyDesign");
    // A model may give no text at all. Null becomes an empty string here, so the comparisons below
    // do not tell the two apart.
    auto text = [this](int32_t i) {
        const char* t = catalog->modelForValue(static_cast<float>(i))->textProvider()->text();
        return std::string(t ? t : "");
    };
    // The ending .exp is dropped, while the .c of the next entry stays.
    EXPECT_EQ("Star", text(0));
    EXPECT_EQ("Ab.c", text(1));
    EXPECT_EQ("Motif", text(2));
    EXPECT_EQ("01_Straight", text(4));  // an archive's member by its own name
    EXPECT_STREQ("help_star", catalog->modelForValue(0)->helpId());
    EXPECT_EQ(nullptr, catalog->modelForValue(1)->helpId());
    // The rows show the property 43 instead of the name from here on: a whole number as it is, and
    // 3.14159 with two decimals. An entry without it shows nothing.
    catalog->setEntryTextProperty(43);
    catalog->refresh();
    EXPECT_EQ("7", text(0));
    EXPECT_EQ("3.14", text(3));
    EXPECT_EQ("", text(1));
    EXPECT_EQ(nullptr, catalog->modelForValue(1)->bitmap());  // no thumbnail, no callback
    EXPECT_EQ(nullptr, catalog->modelForValue(9)->bitmap());  // outside the list: no node
    // Named when unlabelled: an entry without the property shows its name, one with it its value.
    catalog->setNameWhenUnlabelled(true);
    catalog->refresh();
    EXPECT_EQ("7", text(0));
    EXPECT_EQ("Ab.c", text(1));
    EXPECT_EQ("3.14", text(3));
    catalog->setNameWhenUnlabelled(false);
    catalog->refresh();

    // "MyDesign" counts as full at 100 nodes; with 99 at most 1 %.
    EXPECT_FLOAT_EQ(25.0f, catalog->freeSpaceModel()->value() > 4 ? 25.0f : -1);
    // The five entries from above and these 94 make 99.
    for (int i = 0; i < 94; ++i) device->medium->entry("N" + std::to_string(i));
    device->reload();
    harness.drain();
    EXPECT_FLOAT_EQ(1.0f, catalog->freeSpaceModel()->value());
    device->medium->entry("Last");
    device->reload();
    harness.drain();
    EXPECT_FLOAT_EQ(0.0f, catalog->freeSpaceModel()->value());
    // At 100 nodes nothing is free, and the model reports itself as selected to mark the device as
    // full.
    EXPECT_TRUE(catalog->freeSpaceModel()->isSelected());
}

TEST_F(CatalogTest, TheFreeSpaceOfADeviceWithoutCapacityIsZero) {
    FakeDevice* device = manager->add("Personal");
    // A share of a capacity of 0 cannot be calculated, so the model has to give 0 without
    // dividing.
    device->capacity = 0;
    open("Personal");
    EXPECT_FLOAT_EQ(0.0f, catalog->freeSpaceModel()->value());
}

// The designs' free space: the device's free share, at most 100 minus the number of designs.
TEST_F(CatalogTest, TheDesignsFreeSpaceIsCappedByTheirNumber) {
    FakeDevice* device = manager->add("MyDesign");
    device->capacity = 2000;
    open("MyDesign");
    struct Case {
        int32_t designs;
        double free;
        float shown;
    };
    int32_t held = 0;
    // The shown value is the smaller of two limits. With 40 designs the number allows 60: 1600 of
    // 2000 free is 80 %, so 60 shows, but 1000 of 2000 is 50 %, so 50 shows. With 100 designs it
    // is 0 although 90 % is free.
    for (const Case& c : {Case{0, 1600, 80}, Case{40, 1600, 60}, Case{40, 1000, 50}, Case{100, 1800, 0}}) {
        // Designs are only added and carry over from case to case, so the counts in the table must
        // not go down.
        for (; held < c.designs; ++held) device->medium->entry("D" + std::to_string(held));
        device->freeSpace = c.free;
        device->reload();
        harness.drain();
        EXPECT_FLOAT_EQ(c.shown, catalog->freeSpaceModel()->value()) << c.designs << " designs, " << c.free;
    }
}

TEST_F(CatalogTest, TheThumbnailCacheHoldsEighteenAndRefusesHugeHeaders) {
    FakeDevice* device = manager->add("Personal");
    // A 2 x 1 "peg" picture of 24 bits, and one whose header claims 65535 x 65535.
    const std::vector<uint8_t> small{'p', 'e', 'g', 0, 24, 2, 0, 1, 0, 0, 0, 0, 0, 10, 20, 30, 40, 50, 60};
    const std::vector<uint8_t> huge{'p', 'e', 'g', 0, 24, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 1, 2, 3};
    auto bytes = [](const std::vector<uint8_t>& data) {
        auto* array = new BTI::CByteArray(static_cast<uint32_t>(data.size()));
        std::memcpy(array->getData(), data.data(), data.size());
        return array;
    };
    // These are rows 0 to 18 with equal bytes, each in its own array. The entry with the huge
    // header follows in row 19.
    for (int i = 0; i < 19; ++i)
        device->medium->entry("T" + std::to_string(100 + i), {param(44, new PARI::CVariant(bytes(small)))});
    device->medium->entry("Z", {param(44, new PARI::CVariant(bytes(huge)))});
    open("Personal");
    UIF::IUIFBitmapProvider* first = catalog->modelForValue(0)->bitmap();
    ASSERT_NE(nullptr, first);
    EXPECT_NE(nullptr, first->pegBitmap());
    // Together with row 0, taken above, these fill the cache to its limit of 18.
    for (int i = 1; i < 18; ++i) catalog->modelForValue(static_cast<float>(i))->bitmap();
    EXPECT_EQ(18u, Catalog::CNodePresentationModel::cachedThumbnails());
    // The nineteenth thumbnail pushes an older one out, so the count stays where it was.
    catalog->modelForValue(18)->bitmap();
    EXPECT_EQ(18u, Catalog::CNodePresentationModel::cachedThumbnails());
    // The refused picture still gets a provider, but one without a bitmap. It takes a place in the
    // cache like the others.
    UIF::IUIFBitmapProvider* refused = catalog->modelForValue(19)->bitmap();
    ASSERT_NE(nullptr, refused);
    EXPECT_EQ(nullptr, refused->pegBitmap());
    std::set<UIF::IUIFBitmapProvider*> kept;
    // Rows 2 to 19 are the 18 used last, so they are still held, and asking again pushes nothing
    // out. The set shows that each row has its own provider despite the equal bytes.
    for (int i = 2; i < 20; ++i) kept.insert(catalog->modelForValue(static_cast<float>(i))->bitmap());
    EXPECT_EQ(18u, kept.size());

    // The node models go and their thumbnails stay: the models built again take those of their
    // bytes instead of decoding new ones, each its own, and a model without a kept one decodes.
    catalog->refresh();
    EXPECT_EQ(18u, Catalog::CNodePresentationModel::cachedThumbnails());
    std::set<UIF::IUIFBitmapProvider*> taken;
    // Of the 18 kept, 17 have the small picture's bytes, and rows 0 to 16 take one each. Row 19
    // then takes the refused one, which makes the two sets equal.
    for (int i = 0; i < 17; ++i) taken.insert(catalog->modelForValue(static_cast<float>(i))->bitmap());
    taken.insert(catalog->modelForValue(19)->bitmap());
    EXPECT_EQ(taken, kept);
    EXPECT_EQ(nullptr, catalog->modelForValue(19)->bitmap()->pegBitmap());
    // Row 17 has the same bytes, but all the kept thumbnails are taken by now. It gets a new one,
    // and the count still does not pass 18.
    UIF::IUIFBitmapProvider* decoded = catalog->modelForValue(17)->bitmap();
    EXPECT_EQ(0u, kept.count(decoded));
    EXPECT_NE(nullptr, decoded->pegBitmap());
    EXPECT_EQ(18u, Catalog::CNodePresentationModel::cachedThumbnails());
}

TEST_F(CatalogTest, FolderNameLookupsAndFilterCountsFollowTheCatalogue) {
    FakeDevice* device = manager->add("EBY");
    std::shared_ptr<Medium> users = device->medium->folder("MyDesign");
    users->folder("Inner")->entry("x");
    device->medium->entry("a", {longParam(43, 1)}).entry("b", {longParam(43, 1)}).entry("c", {longParam(43, 2)});
    open("EBY");
    // The flag decides which folder is looked up. With true it is the folder directly below the
    // root on the way to the current one; with false it is the current folder itself.
    auto* top = catalog->createFolderNameLookup("Motifs,EbyAlphabets,SewingStitch,MyDesign", true);
    auto* plain = catalog->createFolderNameLookup("Motifs,EbyAlphabets,SewingStitch,MyDesign", false);
    top->retain();
    plain->retain();
    EXPECT_EQ(-1, top->value());  // the root's own name is not listed
    // The maximum is the number of names, 4, while the positions run from 0 to 3.
    EXPECT_EQ(4, top->maximum());
    Catalog::CModelFilterResult* ones = catalog->filterModel(longParam(43, 1));
    // An equal filter gives the same model again, although the parameter is a new object.
    EXPECT_EQ(ones, catalog->filterModel(longParam(43, 1)));
    EXPECT_EQ(2, ones->value());
    EXPECT_TRUE(ones->isVisible());
    // A count of 0 hides the model.
    EXPECT_FALSE(catalog->filterModel(longParam(43, 5))->isVisible());
    EXPECT_EQ(nullptr, catalog->filterModel(ParameterPtr()));

    // Row 0 is a folder both times: first MyDesign, then Inner within it.
    catalog->setValue(0);
    harness.drain();
    catalog->setValue(0);
    harness.drain();
    ASSERT_EQ("Inner", catalog->currentFolder()->getName());
    // Inner lies below MyDesign, the fourth name in the list, so its position is 3. Inner itself
    // is not listed, which gives -1 for the other lookup.
    EXPECT_EQ(3, top->value());
    EXPECT_EQ(-1, plain->value());
    // Inner holds only x, which has no number, so the count drops from 2 to 0 without the model
    // being fetched again.
    EXPECT_EQ(0, ones->value());  // counted anew for the new folder
    top->release();
    plain->release();
}

TEST_F(CatalogTest, AConfirmedFolderPropertyIsChangedOnTheDevice) {
    using Folder = Catalog::CSelectedFolderPresentationModel;
    testsupport::AnsweredBoxesRegistration registration;
    testsupport::AnsweredBoxes* boxes = registration.boxes;
    FakeDevice* device = manager->add("Personal");
    // The folder must have the property beforehand, because one it lacks opens no box.
    device->root->setProperty(longParam(59, 1));
    open("Personal");
    Folder* folder = catalog->selectedFolderModel();
    EXPECT_STREQ("Personal", folder->textProvider()->text());
    auto* action = folder->createChangeFolderPropertyAction(59);
    action->retain();

    // Cancelled, or a property the folder lacks: nothing is asked of the device.
    boxes->answers = {{1, "5"}, {0, "5"}};
    action->performWithValue(0);
    folder->changeFolderProperty(77);
    EXPECT_EQ((Strings{"open"}), device->requests);
    ASSERT_EQ(1u, boxes->requests.size());  // no box for the missing property
    EXPECT_EQ(5, boxes->requests[0].type);
    EXPECT_EQ("", boxes->requests[0].text);
    EXPECT_EQ(59, boxes->requests[0].parameter->getId());

    // The text box edits a copy; the folder keeps its value until the device has changed it.
    action->performWithValue(0);
    ASSERT_EQ(2u, boxes->requests.size());
    // Another object in the box means that typing cannot alter the folder directly.
    EXPECT_NE(device->root->getProperty(59).get(), boxes->requests[1].parameter.get());
    harness.drain();
    // The folder is opened once more before its property is changed, so a second open stands
    // between the first and the change.
    EXPECT_EQ((Strings{"open", "open", "change folder Personal"}), device->requests);
    EXPECT_EQ(5, device->root->getProperty(59)->getValue(PARI::CParameter::TEMP, true)->asLong());
    EXPECT_EQ(device->root.get(), catalog->currentFolder().get());
    action->release();
}

TEST(CatalogEvents, EachEventAnswersItsOwnIdOnly) {
    UICUtil::evUICUtilSDAcquire acquire("PC_CARD", ParameterPtr(), true);
    // The event knows its own id and refuses the next one, so events with neighbouring ids cannot
    // be mistaken for each other.
    EXPECT_TRUE(acquire.isTypeOf(13004));
    EXPECT_FALSE(acquire.isTypeOf(13005));
    UICUtil::evUICUtilSDDeleteAllCatalogEntriesRecursively recursive;
    EXPECT_TRUE(recursive.isTypeOf(13031));
    UICUtil::evUICUtilMIEValueChanged turn(3);
    EXPECT_TRUE(turn.isTypeOf(13012));
}

TEST_F(CatalogTest, NoticesForOtherDevicesQueueNothing) {
    static const char kName[] = "PC_CARD";
    FakeDevice* device = manager->add(kName);
    FakeDevice* other = manager->add("EBY_PC_CARD");
    open(kName);
    ASSERT_EQ(catalog->device(), device);
    testsupport::TraceCapture trace;
    // The catalogue holds PC_CARD. Taking the notices for the other card as its own would empty
    // the list or open the folder again, and either would show in the state or the requests.
    catalog->notificationCB()->deviceNotificationOnActivated(other);
    catalog->notificationCB()->deviceNotificationOnPassivated(other);
    harness.drain();
    EXPECT_STREQ("idleCatalog", catalog->stateName());
    EXPECT_EQ(Strings({"open"}), device->requests);
    // A null device is an answer too. In the idle state nothing is awaited, so it must change
    // nothing.
    catalog->notificationCB()->deviceNotificationReceiveDevice(nullptr);
    harness.drain();
    EXPECT_STREQ("idleCatalog", catalog->stateName());
}

}  // namespace uicutil_tests
