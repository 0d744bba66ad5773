// Designs arriving over the message bus: loaded by the control into the combined
// design, and their stitch list handed to the machine side on the stitch-out.
#include <gtest/gtest.h>

#include "ebycontrolfixture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
#include "msb/cmsgbusmgr.h"
#include "msbi/cmsgebyloadstitchdata.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pcc/ccatalogentry.h"
#include "sddi/cdevicecatalogreader.h"
#include "seri/cbinarybufferreader.h"
#include "seri/cbytestream2obj.h"
#include "seri/cstringbufferreader.h"
#include "seri/iserializable.h"
#include "support/messagechannels.h"
#include "support/nullsystem.h"
#include "support/servicetable.h"
#include "support/tempdir.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "symi/imanagercb.h"
#include "symi/isystemmgr.h"
#include "thmi/iwinthread.h"
#include "uepexp/cuepexpmgr.h"
#include "uepi/iuepmgr.h"
#include "hgd/choop.h"
#include "support/textstore.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/cuicebycontrol.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uuii/cuuiwinthreadholder.h"
#include "ver/cversioninfo.h"

namespace uiceby_tests {

namespace {

// Reads a design file from bytes, as a storage device's reader does.
class BytesReader : public SDDI::CDeviceCatalogReader {
public:
    explicit BytesReader(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    bool readObject(SERI::ISerializable& object) override {
        const char* data = bytes_.empty() ? "" : reinterpret_cast<const char*>(bytes_.data());
        SERI::CBinaryBufferReader reader(data, static_cast<int32_t>(bytes_.size()));
        SERI::CByteStream2Obj stream(&reader, nullptr);
        object.read(stream);
        return true;
    }

private:
    std::vector<uint8_t> bytes_;
};

struct Record {
    int x, y, code, layer;
    bool operator==(const Record&) const = default;
};

class StitchList : public EBYI::CMsgEBYStitchData::CMsgEBYStitchDataReceiver {
public:
    void onMsgEBYStitchData(const EBYI::CMsgEBYStitchData& message) override {
        MMU::CRcPtr<EBYI::CEbyStitches> list = message.getStitches();
        if (list.isNull()) return;  // the module's data cleared
        std::vector<Record> records;
        for (uint32_t i = 0; i < list->getStitchCount(); ++i) {
            const EBYI::CEbyStitches::CStitch s = list->getStitch(i);
            records.push_back({s.getX(), s.getY(), s.getFunctionCode(), s.getLayer()});
        }
        std::vector<std::pair<int, int>> layers;
        for (uint32_t i = 0; i < list->getLayerCount(); ++i) {
            layers.emplace_back(list->getLayer(i).firstStitch, list->getLayer(i).lastStitch);
        }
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
        threads_.runOn(machine_, [&] { stitches_ = std::make_unique<StitchList>(); });
        make();
    }
    void TearDown() override {
        threads_.runOn(machine_, [&] { stitches_.reset(); });
        ControlFixture::TearDown();
    }
    void load(const std::string& name, const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& inf = {}) {
        MMU::CRcPtr<PCC::CCatalogNode> entry(new PCC::CCatalogEntry(name, nullptr));
        if (!inf.empty()) {
            auto* block = new BTI::CByteArray(static_cast<uint32_t>(inf.size()));
            std::copy(inf.begin(), inf.end(), block->getData());
            entry->setProperty(MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(79, new PARI::CVariant(block))));
        }
        MMU::CRcPtr<SDDI::CDeviceCatalogReader> reader(new BytesReader(bytes));
        busManager_->getMsgBus()->sendMsg(new MSBI::CMsgEbyLoadStitchData(reader, entry));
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

std::vector<uint8_t> infOf(uint8_t red, uint8_t green, uint8_t blue) {
    std::vector<uint8_t> inf(16, 0);
    inf[3] = 1;
    inf[7] = 8;
    inf[15] = 1;
    const std::vector<uint8_t> entry = {0, 13, 0, 1, red, green, blue, 0, 7, 'B', 0, 'N', 0};
    inf.insert(inf.end(), entry.begin(), entry.end());
    inf[11] = static_cast<uint8_t>(inf.size() - 8);
    return inf;
}

TEST_F(LoadPath, AnExpWithColoursIsLoadedAndItsStitchListGoesOutOnTheStitchOut) {
    load("Square.exp", kExp, infOf(10, 20, 30));
    EXPECT_EQ(state(), "editDesign");
    EXPECT_EQ(stitches_->lists.size(), 0u);
    stitchOut();
    ASSERT_EQ(state(), "stitchStopped");
    ASSERT_EQ(stitches_->lists.size(), 1u);
    const std::vector<Record> records = stitches_->lists.values()[0];
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().code, 3);
    const std::vector<std::pair<int, int>> layers = stitches_->layerLists.values()[0];
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers.back().second, static_cast<int>(records.size()) - 1);
    onUi([&] { EXPECT_EQ(design_->getStopLayerColor(design_->getStopLayer(0)).packed() & 0xFFFFFF, 0x0A141Eu); });

    // A DST sent while editing replaces the combination.
    std::vector<uint8_t> dst(512, 0x20);
    const std::vector<uint8_t> moves = {0x01, 0x00, 0x03, 0x01, 0x00, 0x03, 0x00, 0x00,
                                        0xC3, 0x80, 0x00, 0x03, 0x00, 0x00, 0xF3};
    dst.insert(dst.end(), moves.begin(), moves.end());
    post(new UICEby::evUICEbyEditDesign());
    load("Star.dst", dst);
    EXPECT_EQ(state(), "editDesign");
    onUi([&] { EXPECT_EQ(design_->getDesignCount(), 1); });
}

TEST_F(LoadPath, ADesignThatDoesNotLoadReturnsToTheChoice) {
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
    threads_.runOn(machine_, [&] { design = std::make_unique<EMMCmdNG::CEbyDesignNG>(machine_); });
    EBYI::IEbyDesign::setInstance(design.get());
    threads_.runOn(ui_, [] {
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender parameters;
        parameters.send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(557, new PARI::CVariant(0))));
    });
    threads_.drain();
    threads_.runOn(machine_, [] { EXPECT_EQ(EBYI::IEbyDesign::getInstance()->getStitchCount(), 0u); });

    load("Square.exp", kExp, infOf(10, 20, 30));
    stitchOut();
    threads_.runOn(machine_, [&] {
        EBYI::IEbyDesign* loaded = EBYI::IEbyDesign::getInstance();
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
    bool gone = false;
    class TrackedReader : public BytesReader {
    public:
        TrackedReader(const std::vector<uint8_t>& bytes, bool* gone) : BytesReader(bytes), gone_(gone) {}
        ~TrackedReader() override { *gone_ = true; }

    private:
        bool* gone_;
    };
    MMU::CRcPtr<SDDI::CDeviceCatalogReader> reader(new TrackedReader(kExp, &gone));
    MMU::CRcPtr<PCC::CCatalogNode> entry(new PCC::CCatalogEntry("Square.exp", nullptr));
    onUi([&] {
        // The message reaches the control's queue, then the de-initialisation overtakes it.
        auto* message = new MSBI::CMsgEbyLoadStitchData(reader, entry);
        message->addRef();
        control_->dispatchMsg(message);
        message->release();
        control_->dispatchNow<UICEby::evUICEbyDeInitialize>(UICI::CUIConfirmationTokenRef());
    });
    threads_.drain();
    EXPECT_EQ(state(), "uninitialized");
    onUi([&] { EXPECT_TRUE(design_->isEmpty()); });
    reader = MMU::CRcPtr<SDDI::CDeviceCatalogReader>();
    EXPECT_TRUE(gone);
}

// A host's stitch-out through the storing command, with the control on the UI
// thread of the program's holder, which no other owner has registered.
class HostStitchOut : public LoadPath, public ADX::IAdxDoneCallback {
protected:
    void SetUp() override {
        THMI::IWinThread::setInstance(&holder_);
        LoadPath::SetUp();
        adx_ = threads_.thread("ADX", 20);
        threads_.runOn(adx_, [&] {
            client_ = std::make_unique<ADX::CADXMsgBusClient>(adx_);
            EXPECT_TRUE(client_->startBehavior());
        });
        threads_.drain();
    }
    void TearDown() override {
        threads_.drain();
        threads_.runOn(adx_, [&] {
            command_.reset();
            client_.reset();
        });
        LoadPath::TearDown();
        THMI::IWinThread::releaseInstance();
    }
    void onCommandDone(bool success, uint32_t) override { done_.add(success); }
    using LoadPath::stitchOut;

    // Runs "StoreFile" with "Action" "stitchout" on the data exchange's thread.
    void stitchOut(const std::vector<uint8_t>& design, const std::vector<uint8_t>& inf) {
        auto field = [](const std::string& tag, const std::string& value) {
            std::string out;
            for (const std::string* part : {&tag, &value}) {
                const uint32_t length = static_cast<uint32_t>(part->size());
                out.append(reinterpret_cast<const char*>(&length), 4);
                out += *part;
            }
            return out;
        };
        const std::string fields = field("Path", "Square.exp") + field("Action", "stitchout") +
                                   field("DesignInfo", std::string(inf.begin(), inf.end()));
        request_ = fields + std::string(design.begin(), design.end());
        threads_.runOn(adx_, [&] {
            MMU::CGenericRcPtr<BTI::ITypedReader> request(
                new SERI::CStringBufferReader(request_.data(), static_cast<int32_t>(request_.size())));
            command_ = std::make_unique<ADX::CCmdStoreFile>(request, static_cast<uint32_t>(fields.size()), *client_);
            command_->setDoneCallback(this);
            command_->setMessageSize(static_cast<uint32_t>(request_.size()));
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
    EXPECT_EQ(state(), "editDesign");
    stitchOut();
    ASSERT_EQ(stitches_->lists.size(), 1u);
    EXPECT_FALSE(stitches_->lists.values()[0].empty());
    EXPECT_EQ(module_->allowed.values(), std::vector<bool>{true});
}

TEST_F(HostStitchOut, ADesignSentWhileStitchingIsDroppedUnread) {
    stitchOut(kExp, infOf(10, 20, 30));
    stitchOut();
    ASSERT_EQ(state(), "stitchStopped");
    stitchOut(kExp, infOf(10, 20, 30));
    EXPECT_EQ(done_.values(), (std::vector<bool>{true, false}));
    threads_.runOn(adx_, [&] { EXPECT_EQ(command_->getMessage(), 25); });
}

}  // namespace

}  // namespace uiceby_tests
