// Packers, parameter messages and observers on working threads of the
// framework, with the object store replaced by an in-memory fake.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mmu/poolregistry.h"
#include "msgi/imsgchannel.h"
#include "support/poolcheck.h"
#include "support/threadrunner.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparclearparameterlayer.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cmsgparresetparametertofactory.h"
#include "pari/cmsgparsaveparametersettings.h"
#include "pari/cparametereepromarchive.h"
#include "pari/cparameterobserverregistry.h"
#include "pari/cparamsetpacker.h"
#include "pari/cpublicparamsetpacker.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "fsai/ieepromdevice.h"
#include "pari/iparamobserver.h"
#include "pari/iparamsetstore.h"
#include "seri/cbinarybufferreader.h"
#include "seri/cbinarybufferwriter.h"
#include "seri/cbytestream2obj.h"
#include "seri/cobj2bytestream.h"
#include "seri/ireference.h"

namespace pari_tests {

using MMU::CRcPtr;
using MMU::CRcPtrConst;
using msgitest::Log;
using msgitest::Threads;
using namespace PARI;

namespace {

using testsupport::poolsOtherThanParameters;

// Ids: 1 SEW_MAX_SPEED (long, 0x0B), 22 SEW_COMBINATION_REPEAT_COUNT (long, 0x0B),
// 2 EBY_MAX_SPEED (long, 0x07), 17 SEW_COMBINATION_ID (long, 0).
constexpr int32_t kSpeed = 1;
constexpr int32_t kRepeat = 22;
constexpr int32_t kEbySpeed = 2;

// Records by class name and object id, in the binary object format.
class FakeStore : public IParamSetStore {
public:
    // Looks the record up by class name and object id and replays its bytes into the object, in
    // the same binary form that storeObject writes. Without a record it returns false before
    // touching the object, which is how a group that was never stored looks to the packer.
    bool loadObject(SERI::IComplexType& object) override {
        ++loads;
        auto it = records.find(key(object));
        if (it == records.end()) return false;
        std::vector<SERI::IReference*> references;
        SERI::CBinaryBufferReader reader(it->second.data(), static_cast<int32_t>(it->second.size()));
        SERI::CByteStream2Obj in(&reader, &references);
        object.read(in);
        return in.getState() == SERI::IStreamer::eGood;
    }
    // Replaces an earlier record with the same key, so the map holds the latest image of each
    // object. It reports success in every case; tests that want nothing stored use the callback's
    // veto or check the counter instead.
    bool storeObject(SERI::IComplexType& object) override {
        ++stores;
        std::string bytes;
        std::vector<SERI::IReference*> references;
        SERI::CBinaryBufferWriter writer(&bytes, nullptr, 0);
        SERI::CObj2ByteStream out(&writer, &references);
        object.write(out);
        // Flushed before the copy below, so that the record also gets whatever the writer still
        // holds back.
        writer.flush();
        records[key(object)] = bytes;
        return true;
    }
    // Two objects share a record just when both class name and id agree: class "X" with id 1 gives
    // "X#1". That is why the image built in storeGroup is found again by a separate packer of the
    // same group name.
    static std::string key(SERI::IComplexType& object) {
        return std::string(object.getClassName()) + "#" + std::to_string(object.getObjectId());
    }

    std::map<std::string, std::string> records;
    int loads = 0;
    int stores = 0;
};

// Plain numbers taken while the message is being handled, so the test thread can compare them
// later without touching the announced parameter.
struct Seen {
    int32_t id;
    int32_t value;  // effective TEMP value, or -999 without one
};

// Asks for TEMP with fallback, so the highest layer that is set answers: DEFAULT 1 with USER 3
// gives 3. The marker -999 lies outside the limits 0 to 1000 of stored groups and can't be
// mistaken for a value there. The pointer must not be null.
int32_t valueOf(const CRcPtrConst<CParameter>& p) {
    const CVariant* v = p->getValue(CParameter::TEMP, true);
    return v == nullptr ? -999 : v->asLong();
}

// Subscribed on the Watch thread by watchIds and destroyed there by TearDown. The test thread
// reads just the log.
class Watcher : public CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    void onMsgPARParameterChanged(const CMsgPARParameterChanged& message) override {
        log.add({message.getParameter()->getId(), valueOf(message.getParameter())});
    }
    Log<Seen> log;
};

// Tags each call with its name, so one shared log shows both who was told and in which order.
// Relative changes get an extra plus sign, "first:+5" against "first:5".
struct Observer : IParamObserver {
    explicit Observer(std::string n) : name(std::move(n)) {}
    void onParamChanged(const CRcPtrConst<CParameter>& p) override {
        log->add(name + ":" + std::to_string(valueOf(p)));
    }
    void onParamChangedRelative(const CRcPtrConst<CParameter>& p) override {
        log->add(name + ":+" + std::to_string(valueOf(p)));
    }
    std::string name;
    // Has to be set before the observer is registered, since both callbacks use it unchecked.
    Log<std::string>* log = nullptr;
};

// Gives a test two switches over the packer. With rejectAll the filter answers a null pointer,
// which refuses the request; storeAllowed set to false keeps save from writing to the store.
struct Callback : CPublicParamSetPacker::CPublicParamSetPackerCB {
    CRcPtrConst<CParameter> filterChange(const CRcPtrConst<CParameter>& p) override {
        return rejectAll ? CRcPtrConst<CParameter>() : p;
    }
    bool isStoreAllowed() override { return storeAllowed; }
    void onParameterChanged(const CRcPtrConst<CParameter>& p) override { changed.push_back(p->getId()); }
    bool rejectAll = false;
    bool storeAllowed = true;
    // Keeps repeats and their order, so two identical requests show up as two entries.
    std::vector<int32_t> changed;
};

// The parameter records live on in the table of last published parameters.
class Packers : public ::testing::Test {
protected:
    // The store is in place before a packer can load. It is a member of the fixture and is handed
    // over as a bare pointer, so TearDown has to take it back before the fixture goes.
    void SetUp() override {
        testsupport::FrameworkHarness::setPoolCheck(&poolsOtherThanParameters);
        MSGI::IMsgChannel::startDelivery();
        IParamSetStore::setInstance(&store);
        owner = threads.thread("Owner");
        client = threads.thread("Client");
        watch = threads.thread("Watch");
    }
    // Each object is destroyed on the thread that made it, and the queues are drained while the
    // store is still installed. Tests that made no sender or watcher pass through as well, as
    // resetting an empty pointer does nothing.
    void TearDown() override {
        threads.runOn(owner, [this] { packer.reset(); });
        threads.runOn(client, [this] { sender.reset(); });
        threads.runOn(watch, [this] { watcher.reset(); });
        threads.drain();
        IParamSetStore::setInstance(nullptr);
        CParameterEEPromArchive::destroyInstance();  // made by the first value collection streamed
    }

    // Stores a group image: ids with DEFAULT, limits 0..1000, and USER values.
    void storeGroup(const std::string& name, const std::map<int32_t, int32_t>& defaults,
                    const std::map<int32_t, int32_t>& users = {}) {
        // The image is itself a packer of that name, so it is written under the key and in the
        // form that load will ask for.
        CParamSetPacker image(name);
        for (const auto& [id, def] : defaults) {
            auto* p = new CParameter(static_cast<uint16_t>(id), new CVariant(def), new CVariant(int32_t{0}),
                                     new CVariant(int32_t{1000}));
            auto u = users.find(id);
            // A USER value whose id has no entry in defaults is dropped without notice, as the
            // loop runs over defaults.
            if (u != users.end()) p->setUserValue(new CVariant(u->second));
            image.getParameterSet().addParameterObject(p);
        }
        store.storeObject(image);
        // Forgets the write just made, so that a test counts the stores of its own packer from
        // zero.
        store.stores = 0;
    }
    // The callback is added before loading, so it is present from the first parameter on. A test
    // that wants a second packer resets the first one beforehand, because the assignment would
    // build the new one while the old one still exists.
    void makePacker(const std::string& name, bool load = true) {
        threads.runOn(owner, [&] {
            packer = std::make_unique<CPublicParamSetPacker>(name);
            packer->addCallback(&callback);
            if (load) loaded = packer->load();
        });
        threads.drain();
    }
    // Called before makePacker, the watcher also sees the announcements of the load; called after
    // it, the log starts empty and holds later changes alone. The tests choose the order for that
    // reason.
    void watchIds(const std::vector<int32_t>& ids) {
        threads.runOn(watch, [&] {
            watcher = std::make_unique<Watcher>();
            for (int32_t id : ids) watcher->subscribe(id, true);
        });
    }
    // The sender is made at first use on the Client thread and kept for later calls. The function
    // may capture locals by reference, since runOn returns after it has run. The drain then lets
    // the owner's handling and the resulting announcements finish, so callers can check at once.
    void onClient(const std::function<void(CMsgPARChangeParameter::CMsgPARChangeParameterSender&)>& fn) {
        threads.runOn(client, [&] {
            if (!sender) sender = std::make_unique<CMsgPARChangeParameter::CMsgPARChangeParameterSender>();
            fn(*sender);
        });
        threads.drain();
    }
    void sendLong(int32_t id, int32_t value) {
        onClient([&](auto& s) { s.sendLong(id, value); });
    }
    std::vector<Seen> seen() { return watcher->log.values(); }
    // Reads the packer from the test thread, which relies on the drain before it: the owner must
    // have no request in progress. The id must belong to the group. With effective false an unset
    // layer gives -999.
    int32_t packed(int32_t id, int32_t layer, bool effective) {
        const CVariant* v = packer->getParameter(id)->getValue(layer, effective);
        return v == nullptr ? -999 : v->asLong();
    }

    Threads threads;
    FakeStore store;
    Callback callback;
    OMThread* owner = nullptr;
    OMThread* client = nullptr;
    OMThread* watch = nullptr;
    std::unique_ptr<CPublicParamSetPacker> packer;
    std::unique_ptr<CMsgPARChangeParameter::CMsgPARChangeParameterSender> sender;
    std::unique_ptr<Watcher> watcher;
    bool loaded = false;
};

}  // namespace

TEST_F(Packers, LoadSubscribesAndAnnouncesEveryParameter) {
    storeGroup("SWC", {{kSpeed, 800}, {kRepeat, 1}}, {{kRepeat, 3}});
    watchIds({kSpeed, kRepeat});
    makePacker("SWC");
    EXPECT_TRUE(loaded);
    ASSERT_EQ(seen().size(), 2u);
    // The image was filled from an ordered map, so id 1 comes before 22 and is announced first.
    EXPECT_EQ(seen()[0].id, kSpeed);
    EXPECT_EQ(seen()[0].value, 800);
    EXPECT_EQ(seen()[1].value, 3);  // the stored USER value
    EXPECT_EQ(CMsgPARChangeParameter::getReceiverCount(kSpeed), 1u);
    EXPECT_EQ(valueOf(CMsgPARParameterChanged::getCurrentParameter(kRepeat)), 3);

    threads.runOn(owner, [&] { loaded = packer->load(); });  // again: announced again, subscribed once
    threads.drain();
    EXPECT_EQ(seen().size(), 4u);
    EXPECT_EQ(CMsgPARChangeParameter::getReceiverCount(kSpeed), 1u);
}

TEST_F(Packers, MissingGroupStaysEmpty) {
    watchIds({kSpeed});
    makePacker("NOSUCHGROUP");
    EXPECT_FALSE(loaded);
    EXPECT_EQ(packer->getParameterSet().getSize(), 0);
    EXPECT_TRUE(seen().empty());
    // Starts as true, so the check below proves that the send itself answered false.
    bool taken = true;
    // The empty packer subscribed to nothing, so the request finds no receiver and sendLong
    // reports that.
    onClient([&](auto& s) { taken = s.sendLong(kEbySpeed, 5); });
    EXPECT_FALSE(taken);
}

TEST_F(Packers, ChangeRequestsAreClampedAndAnnounced) {
    storeGroup("SWC", {{kSpeed, 800}});
    makePacker("SWC");
    watchIds({kSpeed});
    sendLong(kSpeed, 5000);
    sendLong(kSpeed, 5000);  // identical: announced again
    ASSERT_EQ(seen().size(), 2u);
    // 5000 is cut to the maximum of 1000 that storeGroup gives each parameter.
    EXPECT_EQ(seen()[0].value, 1000);
    EXPECT_EQ(seen()[1].value, 1000);
    EXPECT_EQ(packed(kSpeed, CParameter::TEMP, false), 1000);
    EXPECT_EQ(valueOf(CMsgPARParameterChanged::getCurrentParameter(kSpeed)), 1000);
    EXPECT_EQ(callback.changed, (std::vector<int32_t>{kSpeed, kSpeed}));

    // A request carrying only a USER value applies it as TEMP.
    onClient([&](auto& s) {
        CRcPtr<CParameter> request(new CParameter(kSpeed));
        request->setUserValue(new CVariant(int32_t{300}));
        s.send(request.asConst());
    });
    EXPECT_EQ(packed(kSpeed, CParameter::TEMP, false), 300);

    // Increments step from the last published value, within min and max.
    onClient([&](auto& s) { s.sendIncrement(kSpeed, 750); });
    // 300 + 750 makes 1050, which the maximum cuts to 1000.
    EXPECT_EQ(packed(kSpeed, CParameter::TEMP, false), 1000);
    onClient([&](auto& s) { s.sendIncrement(kSpeed, -0.5f); });
    // 1000 - 0.5 makes 999.5, and the long parameter keeps 999.
    EXPECT_EQ(packed(kSpeed, CParameter::TEMP, false), 999);
}

TEST_F(Packers, RefusedRequestsChangeNothing) {
    storeGroup("SWC", {{kSpeed, 800}});
    makePacker("SWC");
    watchIds({kSpeed});
    // A request without any value (possible from the host) is refused, not fatal.
    onClient([&](auto& s) {
        CRcPtr<CParameter> empty(new CParameter(kSpeed));
        // A new parameter counts its DEFAULT layer as set, holding a null value, so the default is
        // taken away explicitly.
        empty->setDefaultValue(nullptr);
        s.send(empty.asConst());
    });
    // From here on the filter refuses everything. The 10 sent next lies within the limits, so
    // nothing but the filter can stop it.
    callback.rejectAll = true;
    sendLong(kSpeed, 10);
    EXPECT_TRUE(seen().empty());
    EXPECT_FALSE(packer->getPacker().isDirty());
}

TEST_F(Packers, SaveCommitsTempIntoUserAndStoresOnce) {
    storeGroup("SWC", {{kSpeed, 800}});
    makePacker("SWC");
    // Loading alone must not make the packer dirty, so this save has nothing to write.
    threads.runOn(owner, [&] { packer->save(); });
    EXPECT_EQ(store.stores, 0);  // not dirty
    sendLong(kSpeed, 500);
    EXPECT_TRUE(packer->getPacker().isDirty());
    // The save arrives as a message this time and has to lead to the same commit as a direct call
    // on the owner.
    threads.runOn(client, [] { CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender().send(); });
    threads.drain();
    EXPECT_EQ(store.stores, 1);
    EXPECT_EQ(packed(kSpeed, CParameter::USER, false), 500);
    // The commit moves the value: TEMP is empty afterwards, and an effective read would now find
    // the 500 in USER.
    EXPECT_EQ(packed(kSpeed, CParameter::TEMP, false), -999);
    // The commit cleared the dirty state, so a second save leaves the count at 1.
    threads.runOn(owner, [&] { packer->save(); });
    EXPECT_EQ(store.stores, 1);

    // The stored image brings the USER value back.
    threads.runOn(owner, [&] { packer.reset(); });
    makePacker("SWC");
    EXPECT_EQ(packed(kSpeed, CParameter::USER, false), 500);
}

// The veto stops the write alone. USER holds 500 in memory, while the record in the store still
// has just the default of 800.
TEST_F(Packers, StoreVetoStillCommits) {
    storeGroup("SWC", {{kSpeed, 800}});
    makePacker("SWC");
    callback.storeAllowed = false;
    sendLong(kSpeed, 500);
    threads.runOn(owner, [&] { packer->save(); });
    EXPECT_EQ(store.stores, 0);
    EXPECT_EQ(packed(kSpeed, CParameter::USER, false), 500);
}

TEST_F(Packers, ClearLayerAnnouncesTheNowEffectiveValue) {
    storeGroup("SWC", {{kSpeed, 800}, {kRepeat, 1}}, {{kRepeat, 3}});
    makePacker("SWC");
    watchIds({kSpeed, kRepeat});
    auto clear = [&](int32_t layer) {
        threads.runOn(client, [&] { CMsgPARClearParameterLayer::CMsgPARClearParameterLayerSender().send(layer); });
        threads.drain();
    };
    clear(CParameter::TEMP);
    // No parameter has a TEMP value yet, so clearing the layer changes nothing and announces
    // nothing.
    EXPECT_TRUE(seen().empty());
    sendLong(kRepeat, 9);
    clear(CParameter::TEMP);
    // One announcement for the 9 and one for the clearing, after which USER 3 shows through again.
    // SEW_MAX_SPEED had no TEMP value and stays silent.
    ASSERT_EQ(seen().size(), 2u);
    EXPECT_EQ(seen()[1].id, kRepeat);
    EXPECT_EQ(seen()[1].value, 3);
    clear(CParameter::DEFAULT);  // refused, nothing happens
    // 7 is no layer at all and is ignored just like DEFAULT.
    clear(7);
    EXPECT_EQ(seen().size(), 2u);
    EXPECT_EQ(packed(kRepeat, CParameter::DEFAULT, false), 1);
}

// A reset concerns the parameters whose flag word shares a bit with the scope. 0x08 meets 0x0B of
// SEW_MAX_SPEED but not 0x07 of EBY_MAX_SPEED, and 0x20 meets neither.
TEST_F(Packers, ResetStoresAtOnceForMatchingScopes) {
    storeGroup("SWC", {{kSpeed, 800}, {kEbySpeed, 700}}, {{kSpeed, 600}, {kEbySpeed, 650}});
    makePacker("SWC");
    watchIds({kSpeed, kEbySpeed});
    auto reset = [&](int32_t scope) {
        threads.runOn(client,
                      [&] { CMsgPARResetParameterToFactory::CMsgPARResetParameterToFactorySender().send(scope); });
        threads.drain();
    };
    reset(0x20);  // matches no flag word of the group
    EXPECT_EQ(store.stores, 0);
    EXPECT_TRUE(seen().empty());
    reset(0x08);  // SEW_MAX_SPEED only
    // Written without a save: the reset itself brings the store up to date.
    EXPECT_EQ(store.stores, 1);
    ASSERT_EQ(seen().size(), 1u);
    EXPECT_EQ(seen()[0].id, kSpeed);
    // USER 600 is gone, so the default of 800 is effective again.
    EXPECT_EQ(seen()[0].value, 800);
    EXPECT_EQ(packed(kEbySpeed, CParameter::USER, false), 650);
}

// A packer made from a set has no stored group behind it. It announces from its constructor, which
// is why the watcher subscribes first and load is never called.
TEST_F(Packers, SetPackerPublishesAtOnceAndNeverStores) {
    watchIds({kSpeed});
    threads.runOn(owner, [&] {
        // The set ends with this lambda while the packer goes on taking requests, so the
        // parameters have to outlive the set they came in.
        CRwParamSet set;
        set.addParameterObject(new CParameter(kSpeed, new CVariant(int32_t{42})));
        packer = std::make_unique<CPublicParamSetPacker>(set);
    });
    threads.drain();
    ASSERT_EQ(seen().size(), 1u);
    EXPECT_EQ(seen()[0].value, 42);
    sendLong(kSpeed, 43);
    // The 43 was accepted, so there is a change to save, yet this kind of packer still leaves the
    // store alone.
    threads.runOn(owner, [&] { packer->save(); });
    EXPECT_EQ(store.stores, 0);
    EXPECT_FALSE(packer->isStoreAllowed());
}

TEST_F(Packers, ObserversFollowRequestsAndAnnouncements) {
    storeGroup("SWC", {{kSpeed, 800}});
    makePacker("SWC");
    Log<std::string> log;
    Observer first("first"), second("second");
    first.log = second.log = &log;
    std::unique_ptr<CParameterObserverRegistry> registry;
    threads.runOn(watch, [&] {
        registry = std::make_unique<CParameterObserverRegistry>();
        EXPECT_TRUE(registry->registerObserver(kSpeed, &first));
        EXPECT_TRUE(registry->registerObserver(kSpeed, &second));
        // The same observer counts once per id, so a second registration is refused. An id of -1
        // is refused too.
        EXPECT_FALSE(registry->registerObserver(kSpeed, &second));
        EXPECT_FALSE(registry->registerObserver(-1, &second));
        registry->setChangeNotificationReception(true);  // the published 800 at once
    });
    // Checked without a drain, because the current value is delivered during
    // setChangeNotificationReception itself. Observers are told in the order they registered.
    EXPECT_EQ(log.values(), (std::vector<std::string>{"first:800", "second:800"}));
    sendLong(kSpeed, 10);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(log.values()[2], "first:10");

    threads.runOn(watch, [&] {
        registry->setChangeRequestReception(true);
        // The registry now receives change requests for this id next to the packer, which makes
        // two receivers.
        EXPECT_EQ(CMsgPARChangeParameter::getReceiverCount(kSpeed), 2u);
        Observer stranger("stranger");
        // It was never registered, so there is nothing to remove and the answer is false.
        EXPECT_FALSE(registry->unregisterObserver(kSpeed, &stranger));
        EXPECT_TRUE(registry->unregisterObserver(kSpeed, &first));
        EXPECT_TRUE(registry->unregisterObserver(kSpeed, &second));
        // Removing the last observer of an id also ends the registry's own subscription for it.
        EXPECT_EQ(CMsgPARChangeParameter::getReceiverCount(kSpeed), 1u);  // the packer's alone
        // Nobody is left to tell, so the log stays at four entries.
        registry->notifyObserversRelative(CMsgPARParameterChanged::getCurrentParameter(kSpeed));
        registry.reset();
    });
    EXPECT_EQ(log.size(), 4u);
}

namespace {

// Holds the parameter block in memory and counts its writes. Reads of service blocks, counters and
// fixed data fail, so a test sees nothing but parameter data from it.
class Eeprom : public FSAI::IEepromDevice {
public:
    bool readServiceBlock(uint32_t, std::string&, uint32_t) override { return false; }
    bool readCounters(FSAI::CEepromCounters&) override { return false; }
    bool writeServiceBlock(uint32_t, const std::string&) override { return false; }
    bool writeCounters(const FSAI::CEepromCounters&) override { return false; }
    bool readParamData(std::string& data) override {
        data = block;
        // Until the first write there is no block, and the read reports failure instead of handing
        // out empty data as valid.
        return !block.empty();
    }
    bool writeParamData(const std::string& data) override {
        block = data;
        ++writes;
        return true;
    }
    bool readFixedData(uint32_t, int32_t&) override { return false; }
    bool writeFixedData(uint32_t, int32_t) override { return true; }
    std::string block;
    int writes = 0;
};

}  // namespace

TEST_F(Packers, SavedEepromParametersAreMirroredAndWinOnLoad) {
    constexpr int32_t kEepromId = 375;  // SRC_TTA_DEVICE_UNIT_RANGE_MIN, flags 0x41
    auto* eeprom = new Eeprom();
    // Installed before storeGroup, since streaming the image already creates the archive that
    // works with this device. The instance is released by deleteInstance at the end of the test.
    FSAI::IEepromDevice::setInstance(eeprom);
    storeGroup("TTA", {{kEepromId, 10}});
    makePacker("TTA");
    sendLong(kEepromId, 70);
    threads.runOn(owner, [&] { packer->save(); });
    // One save writes the whole parameter block once, besides the normal store.
    EXPECT_EQ(eeprom->writes, 1);
    EXPECT_EQ(CParameterEEPromArchive::getInstance().getValue(kEepromId)->asLong(), 70);

    // The archive's value replaces the stored one when the group loads again.
    CParameterEEPromArchive::getInstance().setValue(kEepromId, CVariantPtr(new CVariant(int32_t{80})));
    threads.runOn(owner, [&] { packer.reset(); });
    makePacker("TTA");
    // The stored record still says USER 70 from the save above, so 80 can only come from the
    // archive.
    EXPECT_EQ(packed(kEepromId, CParameter::USER, false), 80);
    FSAI::IEepromDevice::deleteInstance();
}

}  // namespace pari_tests
