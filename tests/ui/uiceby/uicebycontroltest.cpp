// The embroidery control: designs arriving over the message bus, loaded into the combined
// design and their stitch list handed to the machine side on the stitch-out; its statechart with
// activation, crossings, stitching states, histories and timeouts; and its models and the screen
// actions that reach it.
#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <functional>
#include <ostream>

#include "bytesreader.h"
#include "ebycontrolfixture.h"
#include "adx/cadxmsgbusclient.h"
#include "adx/ccmdstorefile.h"
#include "adx/iadxdonecallback.h"
#include "bti/cbytearray.h"
#include "ebyi/cebystitches.h"
#include "ebyi/cmsgebyhoopstatus.h"
#include "ebyi/cmsgebystitchdata.h"
#include "ebyi/iebydesign.h"
#include "emmcmdng/cebydesignng.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "hgd/choop.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "msb/cmsgbusmgr.h"
#include "msbi/cmsgebyloadstitchdata.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cmsgparsaveparametersettings.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pcc/ccatalogentry.h"
#include "sddi/cdevicecatalogreader.h"
#include "seri/cstringbufferreader.h"
#include "support/messagechannels.h"
#include "support/nullsystem.h"
#include "support/servicetable.h"
#include "support/tempdir.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "symi/imanagercb.h"
#include "symi/isystemmgr.h"
#include "thmi/iwinthread.h"
#include "uepexp/cuepexpmgr.h"
#include "uepi/istoplayer.h"
#include "uepi/ithreaddata.h"
#include "uepi/iuepmgr.h"
#include "uepi/iuepstopworkcb.h"
#include "uiceby/cuiactionebygotouserstitch.h"
#include "uiceby/cuiactionebyok.h"
#include "uiceby/cuiactionebyskipstitches.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/cuicebycontrol.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uicutil/iuiwinmsgbox.h"
#include "uif/cuifcolor.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifpanel.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvaluemodel.h"
#include "uif/cuifvisuallook.h"
#include "uif/iuiftextprovider.h"
#include "uuii/cuuiwinthreadholder.h"
#include "ver/cversioninfo.h"

namespace uiceby_tests {

namespace {

using uicebytest::BytesReader;

// One stitch copied out of the received list, so that a test can look at it after the message is
// gone and from another thread.
struct Record {
    int x, y, code, layer;
    bool operator==(const Record&) const = default;
};

// Takes the stitch data messages on the machine thread and keeps a plain copy of each list. Tests
// read the two logs later from their own thread.
class StitchList : public EBYI::CMsgEBYStitchData::CMsgEBYStitchDataReceiver {
public:
    void onMsgEBYStitchData(const EBYI::CMsgEBYStitchData& message) override {
        MMU::CRcPtr<EBYI::CEbyStitches> list = message.getStitches();
        // Such a message adds no entry, so lists.size() counts the lists handed over and not the
        // clearings.
        if (list.isNull()) return;  // the module's data cleared
        std::vector<Record> records;
        for (uint32_t i = 0; i < list->getStitchCount(); ++i) {
            const EBYI::CEbyStitches::CStitch s = list->getStitch(i);
            records.push_back({s.getX(), s.getY(), s.getFunctionCode(), s.getLayer()});
        }
        // First and last stitch are both inclusive indices into the records of the same message:
        // the last layer ends at records.size() - 1.
        std::vector<std::pair<int, int>> layers;
        for (uint32_t i = 0; i < list->getLayerCount(); ++i) {
            layers.emplace_back(list->getLayer(i).firstStitch, list->getLayer(i).lastStitch);
        }
        // Both logs get one entry per list, so equal positions in lists and layerLists belong
        // together.
        lists.add(records);
        layerLists.add(layers);
    }
    msgitest::Log<std::vector<Record>> lists;
    msgitest::Log<std::vector<std::pair<int, int>>> layerLists;
};

class LoadPath : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        // Created on the thread that is to receive the messages, and before make(), so that
        // nothing the control sends from its start on is missed.
        threads_.runOn(machine_, [&] { stitches_ = std::make_unique<StitchList>(); });
        make();
    }
    void TearDown() override {
        // Destroyed on its own thread while the base fixture still has that thread running, hence
        // before ControlFixture::TearDown().
        threads_.runOn(machine_, [&] { stitches_.reset(); });
        ControlFixture::TearDown();
    }
    // Sends a design the way it arrives in the program: file bytes behind a catalogue reader, name
    // and optional colour information in a catalogue entry, both in one bus message. It returns
    // when the control has dealt with it.
    void load(const std::string& name, const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& inf = {}) {
        MMU::CRcPtr<PCC::CCatalogNode> entry(new PCC::CCatalogEntry(name, nullptr));
        // Without colour information the entry gets no parameter 79 at all, rather than one with
        // an empty block.
        if (!inf.empty()) {
            auto* block = new BTI::CByteArray(static_cast<uint32_t>(inf.size()));
            std::copy(inf.begin(), inf.end(), block->getData());
            entry->setProperty(MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(79, new PARI::CVariant(block))));
        }
        MMU::CRcPtr<SDDI::CDeviceCatalogReader> reader(new BytesReader(bytes));
        busManager_->getMsgBus()->sendMsg(new MSBI::CMsgEbyLoadStitchData(reader, entry));
        // The message crosses threads; after draining, a test can check the state at once.
        threads_.drain();
    }
    // The stitch-out with the module answering the detection.
    void stitchOut() {
        post(new UICEby::evUICEbyStitchOut());
        threads_.drain();
    }

    std::unique_ptr<StitchList> stitches_;
};

// Two colours: a run of three stitches, a colour change, two stitches.
const std::vector<uint8_t> kExp = {0x0A, 0x00, 0x0A, 0x00, 0x80, 0x01, 0x00, 0x0A, 0x00, 0x0A, 0x80, 0x81};

// Builds colour information with a single entry. The three colour bytes are the one part that
// differs between calls.
std::vector<uint8_t> infOf(uint8_t red, uint8_t green, uint8_t blue) {
    std::vector<uint8_t> inf(16, 0);
    inf[3] = 1;
    inf[7] = 8;
    inf[15] = 1;
    const std::vector<uint8_t> entry = {0, 13, 0, 1, red, green, blue, 0, 7, 'B', 0, 'N', 0};
    inf.insert(inf.end(), entry.begin(), entry.end());
    // Set last because it depends on the final size: 16 bytes of header and 13 of entry make 29,
    // less the first 8 gives 21. The value has to fit in one byte.
    inf[11] = static_cast<uint8_t>(inf.size() - 8);
    return inf;
}

TEST_F(LoadPath, AnExpWithColoursIsLoadedAndItsStitchListGoesOutOnTheStitchOut) {
    load("Square.exp", kExp, infOf(10, 20, 30));
    EXPECT_EQ(state(), "editDesign");
    // Loading alone hands nothing to the machine side; the list goes out with the stitch-out.
    EXPECT_EQ(stitches_->lists.size(), 0u);
    stitchOut();
    ASSERT_EQ(state(), "stitchStopped");
    ASSERT_EQ(stitches_->lists.size(), 1u);
    const std::vector<Record> records = stitches_->lists.values()[0];
    // Guards the call of back() below, which needs at least one record.
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().code, 3);
    const std::vector<std::pair<int, int>> layers = stitches_->layerLists.values()[0];
    // The colour change in the data splits the stitches into two layers.
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers.back().second, static_cast<int>(records.size()) - 1);
    // 10, 20, 30 are 0A, 14, 1E in hexadecimal. The mask drops the top byte of the packed colour,
    // which is not under test.
    onUi([&] { EXPECT_EQ(design_->getStopLayerColor(design_->getStopLayer(0)).packed() & 0xFFFFFF, 0x0A141Eu); });

    // A DST sent while editing replaces the combination.
    std::vector<uint8_t> dst(512, 0x20);
    const std::vector<uint8_t> moves = {0x01, 0x00, 0x03, 0x01, 0x00, 0x03, 0x00, 0x00,
                                        0xC3, 0x80, 0x00, 0x03, 0x00, 0x00, 0xF3};
    dst.insert(dst.end(), moves.begin(), moves.end());
    // Back to editing first, because a design that arrives during the stitch-out is not taken.
    post(new UICEby::evUICEbyEditDesign());
    load("Star.dst", dst);
    EXPECT_EQ(state(), "editDesign");
    // One design and not two: the new one takes the place of the old instead of being added to it.
    onUi([&] { EXPECT_EQ(design_->getDesignCount(), 1); });
}

TEST_F(LoadPath, ADesignThatDoesNotLoadReturnsToTheChoice) {
    // A file without bytes yields no stitches, so the control ends in the choice with an empty
    // combination instead of going on to editing.
    load("Empty.exp", {});
    EXPECT_EQ(state(), "newDesign_select");
    EXPECT_EQ(view(), 0);
    onUi([&] { EXPECT_TRUE(design_->isEmpty()); });
    EXPECT_EQ(stitches_->lists.size(), 0u);
}

// The stitch list reaches the machine-side design: the design counts as loaded
// (what CCmdEMMDesignLoaded asks) and its first planned move is the first stitch
// from the hoop position (what "load buffer" and CCmdEMMStitchDataToVariable give).
TEST_F(LoadPath, TheLoadedDesignArrivesAtTheMachineSideDesign) {
    std::unique_ptr<EMMCmdNG::CEbyDesignNG> design;
    // The design belongs to the machine thread: it is created, asked and destroyed there.
    threads_.runOn(machine_, [&] { design = std::make_unique<EMMCmdNG::CEbyDesignNG>(machine_); });
    EBYI::IEbyDesign::setInstance(design.get());
    threads_.runOn(ui_, [] {
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender parameters;
        parameters.send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(557, new PARI::CVariant(0))));
    });
    // The parameter must have arrived before the load starts, which is why the queues are emptied
    // here and not just at the end.
    threads_.drain();
    // The zero before the load proves that the count checked later comes from this message.
    threads_.runOn(machine_, [] { EXPECT_EQ(EBYI::IEbyDesign::getInstance()->getStitchCount(), 0u); });

    load("Square.exp", kExp, infOf(10, 20, 30));
    stitchOut();
    threads_.runOn(machine_, [&] {
        EBYI::IEbyDesign* loaded = EBYI::IEbyDesign::getInstance();
        // The expected count is taken from the receiver that heard the same message, so the test
        // does not depend on how many stitches the loader makes out of the file.
        EXPECT_EQ(loaded->getStitchCount(), stitches_->lists.values().at(0).size());
        loaded->loadDriveSpeedItems();
        EBYI::IEbyDesign::IDriveSpeedItem* first = loaded->getFirstDriveSpeedItem();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getStitchIndex(), 0);
    });
    threads_.runOn(machine_, [&] { design.reset(); });
    EBYI::IEbyDesign::setInstance(nullptr);
}

// F14: a message queued while the control is not initialised is given back unconsumed.
TEST_F(LoadPath, ADesignQueuedAfterDeinitialisationIsDroppedAndItsReaderGivenBack) {
    // Set by the reader's destructor; the test thereby sees when the last reference goes.
    bool gone = false;
    class TrackedReader : public BytesReader {
    public:
        TrackedReader(const std::vector<uint8_t>& bytes, bool* gone) : BytesReader(bytes), gone_(gone) {}
        ~TrackedReader() override { *gone_ = true; }

    private:
        bool* gone_;
    };
    // The test keeps this reference to the end, so that the moment of destruction is under its
    // control.
    MMU::CRcPtr<SDDI::CDeviceCatalogReader> reader(new TrackedReader(kExp, &gone));
    MMU::CRcPtr<PCC::CCatalogNode> entry(new PCC::CCatalogEntry("Square.exp", nullptr));
    onUi([&] {
        // The message reaches the control's queue, then the de-initialisation overtakes it.
        auto* message = new MSBI::CMsgEbyLoadStitchData(reader, entry);
        // The message starts without an owner. This reference keeps it alive during dispatchMsg();
        // after release() it lives by whatever references were taken there.
        message->addRef();
        control_->dispatchMsg(message);
        message->release();
        // dispatchNow() handles the event at once, ahead of the queued message, which then meets
        // an uninitialised control.
        control_->dispatchNow<UICEby::evUICEbyDeInitialize>(UICI::CUIConfirmationTokenRef());
    });
    threads_.drain();
    EXPECT_EQ(state(), "uninitialized");
    onUi([&] { EXPECT_TRUE(design_->isEmpty()); });
    // Now the test's own reference goes. The reader is destroyed here if the dropped message has
    // given its reference back; a leaked one would leave gone at false.
    reader = MMU::CRcPtr<SDDI::CDeviceCatalogReader>();
    EXPECT_TRUE(gone);
}

// A host's stitch-out through the storing command, with the control on the UI
// thread of the program's holder, which no other owner has registered.
class HostStitchOut : public LoadPath, public ADX::IAdxDoneCallback {
protected:
    void SetUp() override {
        // Must come before LoadPath::SetUp(), which makes the control: by then the holder has to
        // be the registered instance.
        THMI::IWinThread::setInstance(&holder_);
        LoadPath::SetUp();
        adx_ = threads_.thread("ADX", 20);
        threads_.runOn(adx_, [&] {
            // The client gets its own thread and is created, used and destroyed on it.
            client_ = std::make_unique<ADX::CADXMsgBusClient>(adx_);
            EXPECT_TRUE(client_->startBehavior());
        });
        threads_.drain();
    }
    void TearDown() override {
        threads_.drain();
        threads_.runOn(adx_, [&] {
            // The command goes before the client, because it was built with a reference to the
            // client.
            command_.reset();
            client_.reset();
        });
        LoadPath::TearDown();
        // Released last, after the base has taken down the control that runs on the holder's
        // thread.
        THMI::IWinThread::releaseInstance();
    }
    // Logs the verdict of each command in order of arrival. The reason for a failure is read from
    // the command itself with getMessage().
    void onCommandDone(bool success, uint32_t) override { done_.add(success); }
    using LoadPath::stitchOut;

    // Runs "StoreFile" with "Action" "stitchout" on the data exchange's thread.
    void stitchOut(const std::vector<uint8_t>& design, const std::vector<uint8_t>& inf) {
        // Packs a tag and its value, each as a 4-byte length in the machine's byte order followed
        // by its bytes. "Action" with "stitchout" takes 4 + 6 + 4 + 9 = 23 bytes.
        auto field = [](const std::string& tag, const std::string& value) {
            std::string out;
            for (const std::string* part : {&tag, &value}) {
                const uint32_t length = static_cast<uint32_t>(part->size());
                out.append(reinterpret_cast<const char*>(&length), 4);
                out += *part;
            }
            return out;
        };
        // The colour information contains zero bytes, so its string is built from a range; a C
        // string would end at the first zero.
        const std::string fields = field("Path", "Square.exp") + field("Action", "stitchout") +
                                   field("DesignInfo", std::string(inf.begin(), inf.end()));
        // Kept in a member because the reader is given a pointer into this buffer and the command
        // stays alive after this call.
        request_ = fields + std::string(design.begin(), design.end());
        threads_.runOn(adx_, [&] {
            MMU::CGenericRcPtr<BTI::ITypedReader> request(
                new SERI::CStringBufferReader(request_.data(), static_cast<int32_t>(request_.size())));
            // The length of the field part tells the command where the fields end and the design's
            // bytes begin.
            command_ = std::make_unique<ADX::CCmdStoreFile>(request, static_cast<uint32_t>(fields.size()), *client_);
            command_->setDoneCallback(this);
            command_->setMessageSize(static_cast<uint32_t>(request_.size()));
            // True means that the command was carried out, not that the design was accepted: it is
            // also true for a design that is refused. The verdict comes through onCommandDone().
            EXPECT_TRUE(command_->execute());
        });
        threads_.drain();
    }

    UUII::CUUIWinThreadHolder holder_;
    OMThread* adx_ = nullptr;
    std::unique_ptr<ADX::CADXMsgBusClient> client_;
    std::unique_ptr<ADX::CCmdStoreFile> command_;
    std::string request_;
    msgitest::Log<bool> done_;
};

TEST_F(HostStitchOut, TheDesignIsReadAnsweredAndHandedToTheMachineSide) {
    stitchOut(kExp, infOf(10, 20, 30));
    EXPECT_EQ(done_.values(), std::vector<bool>{true});
    threads_.runOn(adx_, [&] { EXPECT_EQ(command_->getMessage(), 0); });
    // The host's request ends in editing; the stitch-out itself is started by the separate call
    // below.
    EXPECT_EQ(state(), "editDesign");
    stitchOut();
    ASSERT_EQ(stitches_->lists.size(), 1u);
    EXPECT_FALSE(stitches_->lists.values()[0].empty());
    EXPECT_EQ(module_->allowed.values(), std::vector<bool>{true});
}

TEST_F(HostStitchOut, ADesignSentWhileStitchingIsDroppedUnread) {
    // The first design is accepted and brings the control to a stitch-out, during which the second
    // one arrives.
    stitchOut(kExp, infOf(10, 20, 30));
    stitchOut();
    ASSERT_EQ(state(), "stitchStopped");
    stitchOut(kExp, infOf(10, 20, 30));
    EXPECT_EQ(done_.values(), (std::vector<bool>{true, false}));
    // 25 is the message for a refused design, against 0 for the accepted one in the test before.
    threads_.runOn(adx_, [&] { EXPECT_EQ(command_->getMessage(), 25); });
}

}  // namespace

}  // namespace uiceby_tests

namespace uiceby_tests {

namespace {

using namespace UICEby;

using ChartTest = ControlFixture;

// Every notice of the calibrate-allowed flag, with the flag then.
class CalibrateLog : public UIF::CUIFModelCB {
public:
    // Reads the flag at the time of the notice, because the call has no argument. Repeated values
    // are kept, so the length of the list tells the number of notices.
    void modelChanged() override { flags.push_back(CUICEbyControl::CModelCalibrateAllowed::isAllowed()); }
    std::vector<bool> flags;
};

// One transition row: the way to its source, the event, and where the chart then is.
struct Row {
    const char* name;
    // Runs before the event and may have several steps; none() leaves the chart as make() made it.
    std::function<void(ControlFixture&)> source;
    std::function<void(ControlFixture&)> event;
    const char* state;
    // The expected view completes the state: editDesign normally shows 6, but 17 after
    // evUICEbyMode(17).
    int32_t view;
};

// Found by GoogleTest through the namespace of Row, and prints the row's name in place of a dump
// of its bytes.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// Reaches editDesign with a design in the combination, which the stitch-out and its hoop detection
// require.
void edit(ControlFixture& f) {
    f.addSquare();
    f.post(new evUICEbyEscape());
}
void stopped(ControlFixture& f) { f.toStitchStopped(); }
// Three steps: stitchStopped, then readyToStart through OK, then running through the machine's
// report. The report must come before the 4 s of readyToStart are over.
void running(ControlFixture& f) {
    f.toStitchStopped();
    f.post(new evUICEbyOK());
    f.stitching();
}
// Returns a step that creates its event when it runs, not when the table is built; the arguments
// are stored as copies until then.
template <class E, class... A>
std::function<void(ControlFixture&)> send(A... args) {
    return [=](ControlFixture& f) { f.post(new E(args...)); };
}
// Joins two steps into one of the same type, so the result can be nested again for ways of three
// or more steps.
std::function<void(ControlFixture&)> both(std::function<void(ControlFixture&)> first,
                                          std::function<void(ControlFixture&)> second) {
    return [=](ControlFixture& f) {
        first(f);
        second(f);
    };
}
// Turns a stop report with the given reason into a step. The target can depend on the layers too:
// reason 1 gives designFinished after the last layer but layerFinished when another one follows.
std::function<void(ControlFixture&)> stop(int32_t reason) {
    return [=](ControlFixture& f) { f.stopped(reason); };
}
std::function<void(ControlFixture&)> waitMs(uint32_t ms) {
    return [=](ControlFixture& f) { f.wait(ms); };
}
// A callable that does nothing, since an empty std::function would throw when called.
void none(ControlFixture&) {}

// Adding and replacing a design use separate states: evUICEbyAddDesign leads to "select" and its
// number entry "findByNumber", evUICEbyNewDesign to "newDesign_select". Both catalogues show view
// 0, so just the name tells them apart. Events that are not taken have rows too, with the
// unchanged state expected.
const Row kDesignRows[] = {
    {"EscapeFromTheFirstChoiceEdits", none, send<evUICEbyEscape>(), "editDesign", 6},
    {"NumberEntryOfTheFirstChoice", none, send<evUICEbySelectDesignByNumber>(), "newDesign_findByNumber", 1},
    {"EscapeFromTheNumberEntryReturnsToTheCatalogue", send<evUICEbySelectDesignByNumber>(), send<evUICEbyEscape>(),
     "newDesign_select", 0},
    {"EditFromTheChoice", none, send<evUICEbyEditDesign>(), "editDesign", 6},
    {"DeleteFromTheChoice", none, send<evUICEbyDeleteDesign>(), "createDesign_deleteDesign", 4},
    {"EscapeFromDeletingReturnsToTheNumberEntryByHistory",
     both(send<evUICEbySelectDesignByNumber>(), send<evUICEbyDeleteDesign>()), send<evUICEbyEscape>(),
     "newDesign_findByNumber", 1},
    {"EditFromDeleting", send<evUICEbyDeleteDesign>(), send<evUICEbyEditDesign>(), "editDesign", 6},
    {"AddDesignOpensTheCatalogue", edit, send<evUICEbyAddDesign>(), "select", 0},
    {"NumberEntryOfAnAddedDesign", both(edit, send<evUICEbyAddDesign>()), send<evUICEbySelectDesignByNumber>(),
     "findByNumber", 1},
    {"EscapeFromTheAddedNumberEntry", both(edit, both(send<evUICEbyAddDesign>(), send<evUICEbySelectDesignByNumber>())),
     send<evUICEbyEscape>(), "select", 0},
    {"EscapeFromTheAddedChoice", both(edit, send<evUICEbyAddDesign>()), send<evUICEbyEscape>(), "editDesign", 6},
    {"NewDesignOpensTheCatalogue", edit, send<evUICEbyNewDesign>(), "newDesign_select", 0},
    {"ShaperAfterARecalculationThatIsNotNeeded", edit, send<evUICEbyStartShaper>(), "doShaping", 32},
    {"EscapeEndsShaping", both(edit, send<evUICEbyStartShaper>()), send<evUICEbyEscape>(), "editDesign", 6},
    {"OkEndsShaping", both(edit, send<evUICEbyStartShaper>()), send<evUICEbyOK>(), "editDesign", 6},
    {"ThreadBrand", edit, send<evUICEbyChangeThreadBrand>(), "changeThreadBrand", 22},
    {"EscapeEndsTheThreadBrand", both(edit, send<evUICEbyChangeThreadBrand>()), send<evUICEbyEscape>(), "editDesign",
     6},
    {"StitchSettings", edit, send<evUICEbyChangeStitchSettings>(), "change", 24},
    {"StitchSettingsApplied", both(edit, send<evUICEbyChangeStitchSettings>()), send<evUICEbyOK>(), "editDesign", 6},
    {"StitchSettingsLeft", both(edit, send<evUICEbyChangeStitchSettings>()), send<evUICEbyEscape>(), "editDesign", 6},
    {"EndlessFill", edit, send<evUICEbyEndlessEbyFillHoop>(), "endlessPrepare", 27},
    {"EndlessFillRecalculatedBackToEditing", both(edit, send<evUICEbyEndlessEbyFillHoop>()), send<evUICEbyOK>(),
     "editDesign", 6},
    {"EndlessFillLeft", both(edit, send<evUICEbyEndlessEbyFillHoop>()), send<evUICEbyEscape>(), "editDesign", 6},
    {"OutlineCheckWithTheHoopAnswered", edit, send<evUICEbyCheckDesignOutline>(), "checkDesignPositions", 12},
    {"OutlineCheckEnded", both(edit, send<evUICEbyCheckDesignOutline>()), send<evUICEbyEditDesign>(), "editDesign", 6},
    {"EditInEditingStays", edit, send<evUICEbyEditDesign>(), "editDesign", 6},
    {"HoopPositionInEditingIsTaken", edit, send<evUICEbyHoopPosChanged>(), "editDesign", 6},
    {"StitchOutWithoutADesignIsNotTaken", send<evUICEbyEscape>(), send<evUICEbyStitchOut>(), "editDesign", 6},
    {"SaveWithoutACatalogueEscapes", edit, send<evUICEbySaveDesign>(), "editDesign", 6},
    {"TestDesignsFromEditing", edit, send<evUICEbySelectTestDesign>(), "newDesign_select", 0},
    {"ModeSetsAnyView", edit, send<evUICEbyMode>(17), "editDesign", 17},
};

// The thread tension exists twice with one view, 18: "threadTension" while running and
// "readyToStitch_threadTension" while stopped. A start in the second one leads to the first, not
// to running. evUICEbyEndlessEbyFillHoop works as a switch here: from stitchStopped it opens the
// border states (25), and sent again it returns to 7.
const Row kStitchRows[] = {
    {"StitchOutEndsInStitchStopped", edit, send<evUICEbyStitchOut>(), "stitchStopped", 7},
    {"OkMakesReadyToStart", stopped, send<evUICEbyOK>(), "readyToStart", 11},
    {"ReadyToStartTimesOut", both(stopped, send<evUICEbyOK>()), waitMs(4000), "stitchStopped", 7},
    {"EscapeLeavesReadyToStart", both(stopped, send<evUICEbyOK>()), send<evUICEbyEscape>(), "stitchStopped", 7},
    {"StartedRuns", both(stopped, send<evUICEbyOK>()), [](ControlFixture& f) { f.stitching(); }, "running", 8},
    {"StartedFromStoppedRuns", stopped, [](ControlFixture& f) { f.stitching(); }, "running", 8},
    {"ReadyToStartTimeoutAfterTheStartIsIgnored", running, waitMs(4000), "running", 8},
    {"ThreadTensionWhileRunning", running, send<evUICEbyAdjustThreadTension>(), "threadTension", 18},
    {"EscapeFromThreadTensionRuns", both(running, send<evUICEbyAdjustThreadTension>()), send<evUICEbyEscape>(),
     "running", 8},
    {"StoppedByTheUser", running, stop(3), "stitchStopped", 7},
    {"ThreadBreakage", running, stop(4), "skippingStitches", 23},
    {"BeginSecured", running, stop(2), "beginSecured", 14},
    {"BeginSecuredConfirmed", both(running, stop(2)), send<evUICEbyOK>(), "readyToStart", 11},
    {"LastLayerFinishedIsTheDesignsEnd", running, stop(1), "designFinished", 15},
    {"DesignFinishedStartsAgain", both(running, stop(1)), send<evUICEbyEscape>(), "stitchStopped", 7},
    {"StopReasonSevenChangesNothing", running, stop(7), "running", 8},
    {"NextStitchOutOfTheHoop", running, stop(5), "nextStitchOutOfHoop", 16},
    {"NextStitchOutOfTheHoopConfirmed", both(running, stop(5)), send<evUICEbyOK>(), "stitchStopped", 7},
    {"LayerOfADesignFinishedConfirmed", both(running, stop(2)), send<evUICEbyOK>(), "readyToStart", 11},
    {"SkipFromStoppedSwitchesOnly", stopped, send<evUICEbySkipStitches>(5), "skippingStitches", 23},
    {"SkippingConfirmed", both(stopped, send<evUICEbySkipStitches>(5)), send<evUICEbyOK>(), "readyToStart", 11},
    {"ThreadTensionWhileStopped", stopped, send<evUICEbyAdjustThreadTension>(), "readyToStitch_threadTension", 18},
    {"EscapeFromThreadTensionReturnsToSkippingByHistory",
     both(stopped, both(send<evUICEbySkipStitches>(5), send<evUICEbyAdjustThreadTension>())), send<evUICEbyEscape>(),
     "skippingStitches", 23},
    {"StartedInThreadTensionRunsThere", both(stopped, send<evUICEbyAdjustThreadTension>()),
     [](ControlFixture& f) { f.stitching(); }, "threadTension", 18},
    {"ThreadingPosition", stopped, send<evUICEbyMoveHoopToThreadingPosition>(), "threadingPosition", 19},
    {"EscapeFromThreadingByHistory", both(stopped, send<evUICEbyMoveHoopToThreadingPosition>()), send<evUICEbyEscape>(),
     "stitchStopped", 7},
    {"BorderMovesTheFabric", stopped, send<evUICEbyEndlessEbyFillHoop>(), "borderEbyMoveFabric", 25},
    {"BorderReferenceStart", both(stopped, send<evUICEbyEndlessEbyFillHoop>()), send<evUICEbyOK>(), "borderEbyRefStart",
     26},
    {"EscapeFromTheReferenceStart", both(stopped, both(send<evUICEbyEndlessEbyFillHoop>(), send<evUICEbyOK>())),
     send<evUICEbyEscape>(), "borderEbyMoveFabric", 25},
    {"BorderLeft", both(stopped, send<evUICEbyEndlessEbyFillHoop>()), send<evUICEbyEndlessEbyFillHoop>(),
     "stitchStopped", 7},
    {"BorderAfterTheDesignsEnd", both(running, stop(1)), send<evUICEbyEndlessEbyFillHoop>(), "borderEbyMoveFabric", 25},
    {"EscapeWhileStoppedStaysStopped", stopped, send<evUICEbyEscape>(), "stitchStopped", 7},
    {"StitchOutWhileStoppedStays", stopped, send<evUICEbyStitchOut>(), "stitchStopped", 7},
    {"EditLeavesTheStitchOut", stopped, send<evUICEbyEditDesign>(), "editDesign", 6},
    {"EditWhileRunningLeavesTheStitchOut", running, send<evUICEbyEditDesign>(), "editDesign", 6},
};

// Combines the control fixture with GetParam(). GoogleTest constructs it anew for each row, so the
// rows do not depend on their order.
class ChartRows : public ControlFixture, public testing::WithParamInterface<Row> {};

class DesignRows : public ChartRows {};
class StitchRows : public ChartRows {};

// Shared by both suites. State and view are checked with EXPECT, so one failing row reports both.
void runRow(ControlFixture& f, const Row& row) {
    f.make();
    row.source(f);
    row.event(f);
    EXPECT_EQ(f.state(), row.state);
    EXPECT_EQ(f.view(), row.view);
}

// The end of a layer that another follows waits for the user's OK; with the product's layout it
// goes straight on to stitchStopped.
void finishFirstOfTwoLayers(ControlFixture& f) {
    // Called with a fixture on which make() has not yet been run, since it sets up everything
    // itself.
    f.make();
    // running() brings a design of its own for the stitch-out, so the run added before it makes a
    // first layer and leaves a second one to follow.
    f.addRun(20, 300);
    running(f);
    // A failing ASSERT returns from this helper alone; the calling test goes on with its own
    // checks.
    ASSERT_EQ(f.state(), "running");
    // The same reason that ends a one-layer design in designFinished; here the remaining layer
    // decides the target.
    f.stopped(1);
}

TEST_F(ChartTest, AFinishedLayerIsConfirmedWithoutTheProductLayout) {
    finishFirstOfTwoLayers(*this);
    EXPECT_EQ(state(), "layerFinished");
    EXPECT_EQ(view(), 13);
}

TEST_F(ChartTest, AFinishedLayerGoesOnWithTheProductLayout) {
    // Set before the helper runs, so that the flag already holds when the layer's end is reported.
    productLayout_.set(true);
    finishFirstOfTwoLayers(*this);
    EXPECT_EQ(state(), "stitchStopped");
    EXPECT_EQ(view(), 7);
    // The next layer's first stitch under the needle: nothing of that colour sewn yet, which the
    // stitch-out screen tells by the layer stitches' value 0.
    onUi([&] {
        // The count of layers starts at 0, so 1 is the second and last one.
        EXPECT_EQ(design_->getStopLayerIndex(), 1);
        EXPECT_EQ(control_->getCurrentStitchIndex(), design_->getFirstStitchOfStopLayer(1));
        EXPECT_EQ(control_->getLayerRemainingStitchesModel()->value(), 0.0f);
    });
}

TEST_P(DesignRows, TakeTheirTransition) { runRow(*this, GetParam()); }
TEST_P(StitchRows, TakeTheirTransition) { runRow(*this, GetParam()); }

// The generator hands on the row's name, which must be unique in its table and a valid test name;
// otherwise the instantiation is refused at start-up.
INSTANTIATE_TEST_SUITE_P(ControlChart, DesignRows, testing::ValuesIn(kDesignRows),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(ControlChart, StitchRows, testing::ValuesIn(kStitchRows),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

TEST_F(ChartTest, AnEmptyCombinationWithoutResumePointWaitsInTheDesignChoice) {
    // Stops short of the start event, so the waiting state can be seen before start() leads on to
    // the choice.
    make(false);
    EXPECT_EQ(state(), "waitingForStart");
    start();
    EXPECT_EQ(state(), "newDesign_select");
    EXPECT_EQ(view(), 0);
}

TEST_F(ChartTest, StartBeforeInitialisingIsNotTaken) {
    // The parts are created one by one because make() would initialise the control, and the test
    // needs it before that step.
    onUi([&] {
        design_ = new CUICEbyCombinedDesign();
        design_->create();
        design_->isStarted();
        hoop_ = new CUICEbyModelHoop();
        hoop_->create();
        design_->setHoopModel(hoop_);
        control_ = new CUICEbyControl(design_, hoop_, nullptr);
        ASSERT_TRUE(control_->create());
    });
    ASSERT_TRUE(control_->attachThread(ui_));
    start();
    // The control has a thread and receives the event, but the uninitialised state has no
    // transition for it.
    EXPECT_EQ(state(), "uninitialized");
}

TEST_F(ChartTest, AStitchOutGoesThroughTheHoopDetectionToStitchStopped) {
    make();
    toStitchStopped();
    EXPECT_EQ(state(), "stitchStopped");
    EXPECT_EQ(view(), 7);
    // One detection per stitch-out; the chart does not ask the module again on its way through the
    // states.
    EXPECT_EQ(module_->detections.size(), 1u);
    EXPECT_EQ(module_->allowed.values(), std::vector<bool>{true});
    EXPECT_EQ(module_->stitchData.size(), 1u);
    ASSERT_FALSE(module_->stitchMoves.values().empty());
    // The hoop is sent to stitch 0 because there is no resume point; with one, this first move
    // goes to the stored stitch.
    EXPECT_EQ(module_->stitchMoves.values().front(), 0);
    EXPECT_TRUE(std::filesystem::exists(dir_.file("AppData/ebysnapshot.dat")));
}

TEST_F(ChartTest, TheCrossingsRunTheRegionEntriesInTheirOrder) {
    make();
    addSquare();
    post(new evUICEbyEscape());
    CalibrateLog log;
    onUi([&] { CUICEbyControl::CModelCalibrateAllowed::instance()->addObserver(&log); });
    // STITCHOUT: stitchOut entered twice, createDesign's default never.
    post(new evUICEbyStitchOut());
    EXPECT_EQ(state(), "stitchStopped");
    // Two entries with the same false: the region's entry notifies without comparing with the old
    // value.
    onUi([&] { EXPECT_EQ(log.flags, (std::vector<bool>{false, false})); });
    // EDITDESIGN: stitchOut once more, then createDesign, and readyToStitch forbids running.
    onUi([&] { log.flags.clear(); });
    post(new evUICEbyEditDesign());
    EXPECT_EQ(state(), "editDesign");
    onUi([&] {
        EXPECT_EQ(log.flags, (std::vector<bool>{false, true}));
        // The observer is local and must be removed while it still exists, on the thread that
        // delivers the notices.
        CUICEbyControl::CModelCalibrateAllowed::instance()->removeObserver(&log);
    });
    EXPECT_EQ(module_->allowed.values(), (std::vector<bool>{true, false}));
    // Leaving the stitch-out is logged as -1, the mark for stitch data that has been withdrawn.
    EXPECT_EQ(module_->stitchData.values().back(), -1);
}

TEST_F(ChartTest, TheHoopTimeoutsLeadBackToEditing) {
    make();
    addSquare();
    post(new evUICEbyEscape());
    // 0 means that the module gives no answer, which leaves the detection to its timeout.
    module_->answerHoop = 0;
    post(new evUICEbyStitchOut());
    EXPECT_EQ(state(), "detectingHoop");
    EXPECT_EQ(view(), 10);
    // The two waits add up to 45010 ms, with the first ending 10 ms before the 45 s limit and the
    // second 10 ms after it.
    wait(44990);
    EXPECT_EQ(state(), "detectingHoop");
    wait(20);
    EXPECT_EQ(state(), "stitchOut_noHoopAttached");
    EXPECT_EQ(view(), 9);
    // A late hoop report is not taken there.
    onModule([&] { module_->CMsgEBYHoopStatusSender::send(15, 1, 300, 300, true, true); });
    threads_.drain();
    EXPECT_EQ(state(), "stitchOut_noHoopAttached");
    wait(3000);
    EXPECT_EQ(state(), "editDesign");

    // The outline check waits 30 s, shows view 9 for 3 s and returns.
    post(new evUICEbyCheckDesignOutline());
    EXPECT_EQ(state(), "detectHoop");
    wait(30000);
    EXPECT_EQ(state(), "noHoopAttached");
    wait(3000);
    EXPECT_EQ(state(), "editDesign");
}

TEST_F(ChartTest, AReportedMissingOrImmovableHoopEndsTheStitchOut) {
    make();
    addSquare();
    post(new evUICEbyEscape());
    // With 1 the module answers at once with a report that ends the stitch-out, so no wait is
    // needed before the state is checked.
    module_->answerHoop = 1;
    post(new evUICEbyStitchOut());
    EXPECT_EQ(state(), "editDesign");
    EXPECT_EQ(view(), 6);  // view 9 replaced at once
    // No answer this time, so the chart is still in detectingHoop when the event arrives.
    module_->answerHoop = 0;
    post(new evUICEbyStitchOut());
    EXPECT_EQ(state(), "detectingHoop");
    post(new evUICEbyHoopMovingNotAllowed());
    EXPECT_EQ(state(), "editDesign");
    // A second stitch-out starts a fresh detection.
    EXPECT_EQ(module_->detections.size(), 2u);
}

TEST_F(ChartTest, TheSameViewTwiceNotifiesOnce) {
    make();
    addSquare();
    post(new evUICEbyEscape());
    struct Count : UIF::CUIFModelCB {
        void modelChanged() override { ++n; }
        int n = 0;
    } count;
    onUi([&] { control_->addObserver(&count); });
    post(new evUICEbyMode(17));
    // Sets the view that is already shown; without a comparison in the control this would raise
    // the count to 2.
    post(new evUICEbyMode(17));
    onUi([&] {
        EXPECT_EQ(count.n, 1);
        control_->setValue(3.9f);
        // The value model works with floats, the view with whole numbers: 3.9 is cut to 3.
        EXPECT_EQ(control_->getView(), 3);
        control_->removeObserver(&count);
    });
}

TEST_F(ChartTest, TerminatingWhileStitchingLeavesTheStitchOut) {
    make();
    toStitchStopped();
    onUi([&] { control_->terminate(); });
    control_ = nullptr;
    threads_.drain();
    // Terminating leaves the stitching states through their exits, which withdraw the permission
    // to run.
    EXPECT_EQ(module_->allowed.values(), (std::vector<bool>{true, false}));
}

TEST_F(ChartTest, AStoredResumePointContinuesTheStitchOutWithoutInput) {
    make(false);
    onUi([&] {
        auto* stitches = new UEPI::CSimpleStitchIterator();
        UEPI::CStitchIteratorAccess access(stitches);
        // 21 stitches in a straight line at x = 0, 10, ... 200; the resume index below must lie
        // among them.
        for (int i = 0; i <= 20; ++i) stitches->addStitch(static_cast<float>(i * 10), 0, 0);
        ASSERT_NE(design_->addStitchDesign(access), nullptr);
        hoop_->selectHoop(2, true);
        ASSERT_TRUE(design_->saveSnapshot());
        // Empties the combination again, so that the design can come from nowhere but the
        // snapshot.
        design_->removeAllDesigns();
    });
    // Word 14 is where the index of the stitch to resume at is stored.
    eeprom_->words[14] = 5;
    start();
    EXPECT_EQ(state(), "stitchStopped");
    ASSERT_FALSE(module_->stitchMoves.values().empty());
    EXPECT_EQ(module_->stitchMoves.values().front(), 5);
    onUi([&] {
        // The five stitches before the resume point count as skipped.
        EXPECT_EQ(control_->getSkipStitchCount(), 5);
        // The progress shown is that of the stitch the hoop goes to.
        EXPECT_EQ(control_->getCurrentStitchIndex(), 5);
    });
}

TEST_F(ChartTest, AResumePointWithoutSnapshotIsNone) {
    make(false);
    eeprom_->words[14] = 5;
    start();
    EXPECT_EQ(state(), "newDesign_select");
    // An index without the designs it refers to is useless, so it is reported as -1, none, and the
    // control starts with the choice.
    onUi([&] { EXPECT_EQ(control_->getResumeStitchIndex(), -1); });
}

}  // namespace

}  // namespace uiceby_tests

namespace uiceby_tests {

namespace {

using namespace UICEby;

using ControlModels = ControlFixture;

// Answers every box; a confirmed number entry stores the given number.
class Boxes : public UICUtil::IUIWinMsgBox::IFactory {
public:
    // Stands in for the user: logs the box, stores the number where one is to be entered, and
    // returns the set answer at once without opening a window.
    int32_t requestBox(int32_t type, const char* text, const UICUtil::IUIWinMsgBox::ParameterPtr& parameter,
                       UICUtil::IUIWinMsgBox**) override {
        // Read before the entry is stored below, since both use the parameter's temporary value
        // and the log is to hold what the box offered.
        const PARI::CVariant* shown = parameter.isNull() ? nullptr : parameter->getValue(PARI::CParameter::TEMP, true);
        boxes.push_back(std::to_string(type) + " " + (text != nullptr ? text : "") + " " +
                        (shown != nullptr && shown->isNumeric() ? std::to_string(shown->asLong()) : "-"));
        // Three conditions must hold: the box is confirmed (0), a number is set, and the box has a
        // parameter to take it.
        if (answer == 0 && entered >= 0 && !parameter.isNull()) parameter->setTempLong(entered);
        return answer;
    }
    int32_t answer = 0;
    // A negative number leaves the parameter as it was offered.
    int32_t entered = -1;
    std::vector<std::string> boxes;
};

// The parameter requests of the models.
class ParameterRequests : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
                          public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver {
public:
    // Requests are received by parameter number; 366 is the one behind the basting model and 498
    // the one behind the resequencing model. The object has to be created on the thread that is to
    // get them.
    ParameterRequests() {
        PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::subscribe(366);
        PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::subscribe(498);
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override {
        const MMU::CRcPtrConst<PARI::CParameter> parameter = message.getParameter();
        const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
        // Gives entries such as "366=2"; -1 marks a request without a temporary value.
        requests.add(std::to_string(parameter->getId()) + "=" +
                     std::to_string(value != nullptr ? value->asLong() : -1));
    }
    void onMsgPARSaveParameterSettings(const PARI::CMsgPARSaveParameterSettings&) override { requests.add("save"); }
    // Changes and saves go into one log, so a test also sees that the save follows its change.
    msgitest::Log<std::string> requests;
};

// Plays the parameter owner's part and tells the models a new value. It is a notice, not a
// request, so ParameterRequests does not log it.
void announce(int32_t id, int32_t value) {
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
    sender.send(
        MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value))));
}

TEST(SkipStitchesAction, SmallTurnsStepOneStitchLargerOnesJump) {
    struct Case {
        float value;
        int32_t count;
    };
    // Up to 10 in either direction a turn is one stitch. Beyond that the value is cut towards
    // zero: 10.5 gives 10 and -25.9 gives -25. A value beyond the integer range is held at
    // INT32_MAX, because a plain conversion would be undefined.
    for (const Case& c : {Case{0.5f, 1}, Case{10, 1}, Case{10.5f, 10}, Case{-10, -1}, Case{-0.5f, -1},
                          Case{-25.9f, -25}, Case{0, 0}, Case{1e20f, INT32_MAX}}) {
        EXPECT_EQ(CUIActionEbySkipStitches::stitchCount(c.value), c.count) << c.value;
    }
}

TEST_F(ControlModels, TheRemainingTimesShowMinutesOrLessThanOne) {
    make();
    onUi([&] {
        CUICEbyControl::CModelTotalRemainingStitchingTime* total = control_->getTotalRemainingStitchingTimeModel();
        // Checked before any time is set, so the model starts with a text of its own.
        EXPECT_STREQ(total->text(), "<1 min.");
        // The limit lies between 0 and 1: zero and negative times count as less than a minute, and
        // hours are not split off, so 125 stays "125 min.".
        for (const auto& [minutes, text] : std::vector<std::pair<int32_t, std::string>>{
                 {0, "<1 min."}, {-3, "<1 min."}, {1, "1 min."}, {125, "125 min."}}) {
            control_->setTotalRemainingStitchingTime(minutes);
            control_->setLayerRemainingStitchingTime(minutes);
            EXPECT_EQ(total->text(), text) << minutes;
            EXPECT_EQ(control_->getLayerRemainingStitchingTimeModel()->text(), text) << minutes;
        }
        EXPECT_STREQ(control_->getSkipStitchesModel()->text(), "0");
    });
}

TEST_F(ControlModels, TheStitchTextsCountInTheDesignAndInTheLayer) {
    make();
    addRun(300, 0);
    addRun(500, 100);
    onUi([&] {
        // The figures below rely on the two runs forming separate layers, hence an ASSERT.
        ASSERT_EQ(design_->getStopLayerCount(), 2);
        ASSERT_EQ(design_->getStopLayerStitchCount(0), 300);
        // The second layer begins with the jumps from the first design.
        const int32_t second = design_->getStopLayerStitchCount(1);
        // A lower bound instead of an exact number, as the jumps come on top of the run's 500
        // stitches.
        ASSERT_GE(second, 500);
        control_->setCurrentStitchIndex(450);
        // The text counts from 1, the index from 0: stitch 450 is 150 after the layer's first
        // stitch, 300, and so the 151st.
        EXPECT_EQ(control_->getLayerRemainingStitchesModel()->text(), "151 / " + std::to_string(second));
        // The layer's value counts the stitches before the current one in its layer: 0 at each
        // layer's first stitch.
        for (const auto& [stitch, value] :
             std::vector<std::pair<int32_t, float>>{{0, 0}, {299, 299}, {300, 0}, {301, 1}, {450, 150}}) {
            control_->setCurrentStitchIndex(stitch);
            EXPECT_EQ(control_->getLayerRemainingStitchesModel()->value(), value) << stitch;
        }
        control_->setCurrentStitchIndex(450);
        // The same counting over the whole design: index 450 is stitch 451.
        const std::string total = "451 / " + std::to_string(design_->getStitchCount(nullptr));
        EXPECT_EQ(control_->getTotalRemainingStitchesModel()->text(), total);
    });
}

// A bar over a stitch model fills as far as its text counts: "a / b" is a / b of the bar, at a
// layer's last stitch too, in a layer that begins with jumps, and in a stone layer, whose texts
// count only the stitches that are not jumps.
TEST_F(ControlModels, TheStitchBarsFillAsFarAsTheirTextsCount) {
    make();
    addRun(6, 0);
    addRun(20, 300);
    onUi([&] { hoop_->selectHoop(2, true); });
    onUi([&] {
        ASSERT_EQ(design_->getStopLayerCount(), 2);
        const int32_t first = design_->getFirstStitchOfStopLayer(1);
        // The indices from the end of the first layer up to first are jumps. They belong to the
        // second layer but lie before its first stitch in the hoop.
        ASSERT_GT(first, design_->getStopLayerStitchCount(0)) << "the second layer begins with the jumps to it";
        const int32_t last = design_->getStitchCount(nullptr) - 1;
        std::vector<UIF::CUIFValueModel*> models = {control_->getTotalRemainingStitchesModel(),
                                                    control_->getLayerRemainingStitchesModel()};
        // The name of the thread alone makes the layer a stone layer, so one design covers both
        // ways of counting.
        for (const char* thread : {"Rose", "<stone"}) {
            design_->getStopLayer(1)->getThreadData()->setName(thread);
            // 5 and 6 lie on the two sides of the layer border, 6 being a jump; first and last are
            // the ends of the sewn part of the second layer.
            for (int32_t stitch : {0, 3, 5, 6, first, first + 4, last}) {
                control_->setCurrentStitchIndex(stitch);
                control_->getTotalRemainingStitchesModel()->updateText();
                control_->getLayerRemainingStitchesModel()->updateText();
                for (UIF::CUIFValueModel* model : models) {
                    int shown = 0;
                    int of = 0;
                    const std::string text = model->textProvider()->text();
                    // Both numbers must be read from the text, otherwise the comparison below
                    // would work with the zeros set above.
                    ASSERT_EQ(std::sscanf(text.c_str(), "%d / %d", &shown, &of), 2) << text;
                    ASSERT_GT(of, 0);
                    // The filled part of the bar is the value's place between minimum and maximum.
                    // At stitch 3 of a layer of six the value is 3 but the text "4 / 6", so the
                    // model's range has to place 3 at four sixths.
                    EXPECT_FLOAT_EQ((model->value() - model->minimum()) / (model->maximum() - model->minimum()),
                                    static_cast<float>(shown) / static_cast<float>(of))
                        << thread << ", stitch " << stitch << ": " << text;
                }
            }
            // The layer's value still counts from its first stitch in the hoop.
            control_->setCurrentStitchIndex(first);
            EXPECT_EQ(control_->getLayerRemainingStitchesModel()->value(), 0.0f) << thread;
            control_->setCurrentStitchIndex(first + 4);
            EXPECT_EQ(control_->getLayerRemainingStitchesModel()->value(), 4.0f) << thread;
        }
    });
}

TEST_F(ControlModels, TheLayerTextTakesBlackOnBrightThreadsAndWhiteOnDarkOnes) {
    make();
    addRun(20, 0);
    struct Case {
        uint8_t red, green, blue;
        uint8_t text;
    };
    // The three channels add up to 500 for the first thread, which takes black text (0), and to
    // 450 for the second, which takes white (255). The change lies between the two.
    for (const Case& c : {Case{200, 200, 100, 0}, Case{150, 150, 150, 255}}) {
        onUi([&] {
            UEPI::IThreadData* thread = design_->getStopLayer(0)->getThreadData();
            thread->setRed(c.red);
            thread->setGreen(c.green);
            thread->setBlue(c.blue);
            UIF::CUIFPanel widget(0, 0, 100, 30, 0, 0);
            // Colours that neither case uses are set first, so that a value left over from the
            // widget cannot pass for one set by the model.
            widget.visualAspect(0)->frameColor().setRGB(1, 2, 3);
            widget.visualAspect(2)->fillColor().setRGB(1, 2, 3);
            widget.visualAspect(0)->text()->color().setRGB(9, 9, 9);
            // The model recolours the widget just before it is drawn, taking the thread of the
            // current layer.
            control_->getLayerRemainingStitchesModel()->prepareDraw(&widget);
            uint8_t r = 0;
            uint8_t g = 0;
            uint8_t b = 0;
            widget.visualAspect(2)->fillColor().getRGB(r, g, b);
            EXPECT_EQ(r, c.red);
            EXPECT_EQ(g, c.green);
            // The outline of aspect 2 is cleared, not merely recoloured.
            EXPECT_FALSE(widget.visualAspect(2)->frameColor().isSet());
            widget.visualAspect(0)->text()->color().getRGB(r, g, b);
            EXPECT_EQ(r, c.text) << int{c.red} + c.green + c.blue;
        });
    }
}

TEST_F(ControlModels, TheTutorialTogglesAndEnds) {
    make();
    onUi([&] {
        CUICEbyControl::CModelTutorialIsActive* tutorial = control_->getTutorialIsActiveModel();
        // Setting 1 is a switch, not an assignment: the first call turns the tutorial on, the
        // second one off again.
        tutorial->setValue(1);
        EXPECT_TRUE(control_->isTutorialActive());
        tutorial->setValue(1);
        EXPECT_FALSE(control_->isTutorialActive());
        tutorial->setValue(1);
        // Setting 0 ends an active tutorial, which the third call with 1 has just started.
        tutorial->setValue(0);
        EXPECT_EQ(tutorial->value(), 0);
    });
}

TEST_F(ControlModels, BastingIsRequestedAndSavedEveryTimeAndItsNoticesDriveTheStitchOut) {
    std::unique_ptr<ParameterRequests> requests;
    // Created on the module's thread and before make(), so that requests sent from the control's
    // start on would be logged as well.
    onModule([&] { requests = std::make_unique<ParameterRequests>(); });
    make();
    toStitchStopped();
    onUi([&] {
        // The value 2 is announced first, so that both settings below ask for what already holds;
        // they send nevertheless.
        announce(366, 2);
        // The fraction is cut off, so 2.7 asks for 2.
        control_->getAddBastingStitchesModel()->setValue(2.7f);
        control_->getAddBastingStitchesModel()->setValue(2);
    });
    threads_.drain();
    // Each setting gives a change and a save, even though the value did not alter between them.
    EXPECT_EQ(requests->requests.values(), (std::vector<std::string>{"366=2", "save", "366=2", "save"}));
    // Announced 2: the basting stitches along the hoop join the stitch-out; 0 removes them.
    onUi([&] { EXPECT_EQ(design_->getDesignCount(), 2); });
    EXPECT_EQ(state(), "stitchStopped");
    onUi([&] { announce(366, 0); });
    threads_.drain();
    onUi([&] { EXPECT_EQ(design_->getDesignCount(), 1); });

    // Resequencing already on sends nothing; switching it off does.
    onUi([&] {
        announce(498, 1);
        // Here the announced value counts: 1 is already on, so this call sends nothing, unlike the
        // basting model above.
        control_->getResequenceColorLayersModel()->setValue(1);
        control_->getResequenceColorLayersModel()->setValue(0);
    });
    threads_.drain();
    // Four entries from basting plus the change and the save for switching off; the change stands
    // at index 4.
    EXPECT_EQ(requests->requests.values().size(), 6u);
    EXPECT_EQ(requests->requests.values()[4], "498=0");
    // The receiver must go on the thread it was created on, before the fixture ends that thread.
    onModule([&] { requests.reset(); });
}

TEST_F(ControlModels, ATypedNumberBeyondThirtyTwoBitsFindsNothing) {
    make();
    onUi([&] {
        UICUtil::CUIModelText* text = control_->getTextModel();
        text->setText("12345678901");
        // The number exceeds the 32-bit range, and a float holds it merely as 12345678848, so it
        // must not be converted to an integer index. With false a failed search leaves the typed
        // text in place.
        control_->selectCatalogEntryByTypedNumber(12345678901.0f, false);
        EXPECT_STREQ(text->text(), "12345678901");
        control_->selectCatalogEntryByTypedNumber(12345678901.0f, true);
        // With true the failed search replaces the text by question marks.
        EXPECT_STREQ(text->text(), "???");
    });
}

TEST_F(ControlModels, TheEndOfARecalculationIsOkOrEscape) {
    make();
    // The number entry is chosen because it tells the two events apart: Escape leads to the
    // catalogue, OK is not taken.
    post(new evUICEbySelectDesignByNumber());
    class Stop : public UEPI::IUepStopWorkCB {
    public:
        explicit Stop(CUICEbyControl::CModelRecalculateStitchesProgress* progress) : progress_(progress) {}
        // Calls back into the model that is just stopping the work, as a calculation does that
        // ends on request.
        void stopWork() override { progress_->onFinished(false); }

    private:
        CUICEbyControl::CModelRecalculateStitchesProgress* progress_;
    };
    onUi([&] {
        CUICEbyControl::CModelRecalculateStitchesProgress* progress = control_->getRecalculateStitchesProgressModel();
        progress->onProgress(40);
        EXPECT_EQ(progress->value(), 40);
        progress->onFinished(true);
        // The end resets the bar, so the next calculation starts from 0.
        EXPECT_EQ(progress->value(), 0);
    });
    threads_.drain();
    // OK is not taken by the number entry.
    EXPECT_EQ(state(), "newDesign_findByNumber");
    onUi([&] {
        CUICEbyControl::CModelRecalculateStitchesProgress* progress = control_->getRecalculateStitchesProgressModel();
        Stop stop(progress);
        progress->setStopWork(&stop);
        progress->stopWork();
        // The end clears the callback, so the model keeps no pointer to the local Stop object.
        EXPECT_EQ(progress->getStopWork(), nullptr);
    });
    threads_.drain();
    // The stopped work was reported with false, which queues an Escape and so leaves the number
    // entry.
    EXPECT_EQ(state(), "newDesign_select");
}

TEST_F(ControlModels, GoingToAStitchAsksForItsNumberWhileRunningIsForbidden) {
    Boxes boxes;
    // The factory is a local object; it is unregistered at the end of the test, before it goes out
    // of scope.
    UICUtil::IUIWinMsgBox::setFactory(&boxes);
    make();
    addRun(100, 0);
    post(new evUICEbyEscape());
    post(new evUICEbyStitchOut());
    // Reports stitch index 41 as the machine's place, which the box shows as 42.
    onModule([&] { notices_->CMsgEBYStitchingStatusSender::send(41, 0, 1, 1); });
    threads_.drain();
    // A skip by 0 enters skippingStitches without moving the hoop.
    post(new evUICEbySkipStitches(0));
    ASSERT_EQ(state(), "skippingStitches");
    auto* action = new CUIActionEbyGoToUserStitch(control_);
    // The test's own reference keeps the action alive over all cases; it is given back on the UI
    // thread at the end.
    action->retain();
    struct Case {
        int32_t answer;
        int32_t entered;
        std::vector<int32_t> moves;
    };
    // Entering 42 is the place where the hoop already stands and sends no move. 50 is counted from
    // 1 and moves to index 49. The third box is cancelled, so its 60 is ignored.
    for (const Case& c : {Case{0, 42, {}}, Case{0, 50, {49}}, Case{1, 60, {}}}) {
        onModule([&] {
            // The logs are emptied per case, so each comparison covers the calls of one box.
            module_->allowed.clear();
            module_->stitchMoves.clear();
        });
        boxes.answer = c.answer;
        boxes.entered = c.entered;
        onUi([&] { action->perform(nullptr); });
        threads_.drain();
        EXPECT_EQ(boxes.boxes.back(), "6 # 42") << c.entered;
        // Running is forbidden while the box is open and allowed again afterwards, also after a
        // cancelled entry or one without a move.
        EXPECT_EQ(module_->allowed.values(), (std::vector<bool>{false, true})) << c.entered;
        EXPECT_EQ(module_->stitchMoves.values(), c.moves) << c.entered;
        // The move pending: the next status counts the skipped stitches.
        onModule([&] { notices_->CMsgEBYStitchingStatusSender::send(41, 0, 1, 1); });
        threads_.drain();
    }
    onUi([&] { action->release(); });
    UICUtil::IUIWinMsgBox::setFactory(nullptr);
}

TEST_F(ControlModels, SkippingAndUndoingMoveTheHoopToAStitchInside) {
    make();
    addRun(100, 0);
    post(new evUICEbyEscape());
    post(new evUICEbyStitchOut());
    onModule([&] { notices_->CMsgEBYStitchingStatusSender::send(20, 0, 1, 1); });
    threads_.drain();
    // Entering the stitch-out has already moved the hoop; that move is removed from the log so
    // that the skips can be counted from zero.
    onModule([&] { module_->stitchMoves.clear(); });
    post(new evUICEbySkipStitches(0));
    // The first event changes the state, this one is handled inside skippingStitches; neither
    // moves the hoop for a count of 0.
    post(new evUICEbySkipStitches(0));
    EXPECT_EQ(module_->stitchMoves.size(), 0u);
    // Backwards beyond the start searches from stitch 0.
    post(new evUICEbySkipStitches(-100));
    // 20 less 100 would be -80, so the target is held at stitch 0.
    ASSERT_EQ(module_->stitchMoves.values(), std::vector<int32_t>{0});
    onUi([&] { EXPECT_TRUE(control_->isHoopMovePending()); });
    // While the move is pending nothing more is sent.
    post(new evUICEbySkipStitches(5));
    // A second move would be reckoned from a place the hoop has not reached yet, so the event is
    // dropped until the status arrives.
    EXPECT_EQ(module_->stitchMoves.size(), 1u);
    onModule([&] { notices_->CMsgEBYStitchingStatusSender::send(0, 0, 1, 1); });
    threads_.drain();
    // The count follows from the machine's report and not from the request: 0 less 20 gives -20,
    // although 100 were asked for.
    onUi([&] { EXPECT_EQ(control_->getSkipStitchCount(), -20); });
    EXPECT_STREQ(control_->getSkipStitchesModel()->text(), "-20");
    post(new evUICEbyUndoSkipStitches());
    // Undoing goes back to the stitch where skipping began, 20.
    EXPECT_EQ(module_->stitchMoves.values(), (std::vector<int32_t>{0, 20}));
    onUi([&] { EXPECT_EQ(control_->getSkipStitchCount(), 0); });
    // Nothing is left to undo once the count is 0, so no further move is sent.
    post(new evUICEbyUndoSkipStitches());
    EXPECT_EQ(module_->stitchMoves.size(), 2u);
}

TEST_F(ControlModels, AThreadBreakBoxConfirmedStopsAtTheDefinedPosition) {
    Boxes boxes;
    UICUtil::IUIWinMsgBox::setFactory(&boxes);
    make();
    toStitchStopped();
    post(new evUICEbyOK());
    stitching();
    // Reason 6 asks the user first, and the answer decides the target, unlike reason 4, which goes
    // straight to skippingStitches.
    stopped(6);
    EXPECT_EQ(boxes.boxes.back(), "2 htm://m2.htm -");
    EXPECT_EQ(state(), "stitchStopped");
    // The confirmed box also asks the module for stop position 4; this is the one request in the
    // whole run.
    EXPECT_EQ(module_->positions.values(), std::vector<int32_t>{4});
    // Any further box is now declined, and the same stop leads to skippingStitches as after a
    // thread breakage.
    boxes.answer = 1;
    post(new evUICEbyOK());
    stitching();
    stopped(6);
    EXPECT_EQ(state(), "skippingStitches");
    UICUtil::IUIWinMsgBox::setFactory(nullptr);
}

// The skip view tells a thread break from a skip the user asked for: the model is 1 from the
// break until the machine sews again or stops by itself.
TEST_F(ControlModels, TheThreadBrokenModelHoldsFromABreakUntilTheNextStitchingOrStop) {
    make();
    toStitchStopped();
    const auto broken = [&] {
        // -1 is neither of the model's two values, so a read that did not take place cannot pass
        // for one.
        float value = -1.0f;
        onUi([&] { value = control_->getThreadBrokenModel()->value(); });
        return value;
    };
    EXPECT_EQ(broken(), 0.0f);
    post(new evUICEbyOK());
    stitching();
    stopped(4);
    ASSERT_EQ(state(), "skippingStitches");
    EXPECT_EQ(broken(), 1.0f);
    // Leaving the view and coming back by history must not be taken for a new skip by the user.
    post(new evUICEbyAdjustThreadTension());
    post(new evUICEbyEscape());
    ASSERT_EQ(state(), "skippingStitches");
    EXPECT_EQ(broken(), 1.0f) << "back by history, still after the break";
    post(new evUICEbyOK());
    stitching();
    // Cleared by the machine's stitching report, the first sign that the break has been dealt
    // with.
    EXPECT_EQ(broken(), 0.0f);
    stopped(3);
    post(new evUICEbySkipStitches(5));
    // The same state as after the break, reached by the user's skip; the model is what tells the
    // two apart.
    ASSERT_EQ(state(), "skippingStitches");
    EXPECT_EQ(broken(), 0.0f) << "a skip the user asked for";
}

TEST_F(ControlModels, TheResumePointIsClearedOnlyWhenThere) {
    make();
    onUi([&] { control_->clearResumePoint(); });
    // With no resume point there is nothing to clear, and the memory is spared a write.
    EXPECT_EQ(eeprom_->writes, 0);
    addSquare();
    post(new evUICEbyEscape());
    // Stored after make(), so the control's start does not find it; it is picked up with the
    // stitch-out below.
    eeprom_->words[14] = 3;
    post(new evUICEbyStitchOut());
    onUi([&] {
        EXPECT_EQ(control_->getResumeStitchIndex(), 3);
        control_->clearResumePoint();
        EXPECT_EQ(control_->getResumeStitchIndex(), -1);
    });
    EXPECT_EQ(eeprom_->words[14], -1);
    // A single write over the whole test, the one that replaced 3 by -1.
    EXPECT_EQ(eeprom_->writes, 1);
}

TEST_F(ControlModels, DesignChangesAreQueuedOnceUntilTaken) {
    make();
    addSquare();
    post(new evUICEbyEscape());
    onUi([&] {
        // The number of live event objects is compared before and after, because a queued event
        // cannot be seen from outside. Other tests may have left some, so the difference counts.
        const uint32_t before = evUICEbyDesignChanged::blocksInUse();
        control_->onDesignChanged(true, 0);
        // Comes while the first event is still waiting: this code occupies the UI thread, so the
        // queue cannot be worked off in between. No second event is made.
        control_->onDesignChanged(true, 0);
        EXPECT_EQ(evUICEbyDesignChanged::blocksInUse(), before + 1);
        // Outside readyToStitch a stop layer change queues nothing.
        control_->onStopLayerChanged(0, 1);
    });
    threads_.drain();
    EXPECT_EQ(state(), "editDesign");
}

TEST_F(ControlModels, ARestartInSetupChangesNothing) {
    make();
    toStitchStopped();
    onModule([&] {
        // The mode change comes from the module's thread and must have arrived before the basting
        // event is posted.
        MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender modes;
        modes.send(3, 0);
    });
    threads_.drain();
    // Removes the entry of the stitch-out itself, so that the zero below speaks of the basting
    // event alone.
    onModule([&] { module_->stitchData.clear(); });
    post(new evUICEbyAddBastingStitches(true));
    EXPECT_EQ(module_->stitchData.size(), 0u);
    // In other modes the basting stitches join as a second design; the single one shows that they
    // were not added.
    onUi([&] { EXPECT_EQ(design_->getDesignCount(), 1); });
}

TEST_F(ControlModels, AnOkActionQueuesAnOk) {
    make();
    addSquare();
    post(new evUICEbyEscape());
    // In the stitch settings an OK is taken and leads to editDesign, so its arrival can be seen in
    // the state.
    post(new evUICEbyChangeStitchSettings());
    auto* action = new CUIActionEbyOK(control_);
    onUi([&] {
        EXPECT_TRUE(action->create());
        // The action merely queues the event, so the queues have to be drained before the state is
        // checked.
        action->perform(nullptr);
    });
    threads_.drain();
    EXPECT_EQ(state(), "editDesign");
    onUi([&] { action->terminate(); });
}

}  // namespace

}  // namespace uiceby_tests
