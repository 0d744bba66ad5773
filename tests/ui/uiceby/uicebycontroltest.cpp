// Designs arriving over the message bus: read into the engine's current
// combined design, handed to the machine side and drawn as EBYDesign.svg.
#include <gtest/gtest.h>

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

using LoadSystem = testsupport::NullSystemMGR;

class LoadOutcome : public SYMI::IManagerCB {
public:
    void confirmDone() override {}
    void confirmFailed() override {}
};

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

class LoadPath : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_.file("AppData"));
        // The factory makes the working folder the current one: given back in TearDown.
        previous_ = std::filesystem::current_path();
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.file("prog")));
        MSGI::IMsgChannel::startDelivery();
        busManager_ = std::make_unique<MSB::CMsgBusMGR>();
        busManager_->registerWithThreadManager();
        threads_.runOn(busManager_->getThread(), [&] { busManager_->doCreateSubSystem(); });
        busManager_->doInitialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome_)));
        MSBI::IMsgBusMGR::registerInstance(busManager_.get());
        threads_.drain();
        UEPI::IUepMGR::setInstance(new UEPExp::CUepExpMGR());
        machine_ = threads_.thread("EBY", 13);
        threads_.runOn(machine_, [&] { stitches_ = std::make_unique<StitchList>(); });
        ui_ = threads_.thread("WinThread", 21);
        control_ = std::make_unique<UICEby::CUICEbyControl>(ui_);
        control_->connect();
        threads_.drain();
    }
    void TearDown() override {
        threads_.runOn(ui_, [&] { control_.reset(); });
        threads_.runOn(machine_, [&] { stitches_.reset(); });
        UEPI::IUepMGR::deleteInstance();
        MSBI::IMsgBusMGR::clearInstance();
        busManager_->doTerminate();
        threads_.drain();
        busManager_.reset();
        testsupport::resetMessageChannels();
        FSAI::IAbstractFactory::deleteInstance();
        std::filesystem::current_path(previous_);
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
    std::string picture() { return dir_.read("AppData/EBYDesign.svg"); }

    testsupport::TempDir dir_;
    std::filesystem::path previous_;
    msgitest::Threads threads_;
    LoadSystem system_;
    LoadOutcome outcome_;
    std::unique_ptr<MSB::CMsgBusMGR> busManager_;
    OMThread* machine_ = nullptr;
    OMThread* ui_ = nullptr;
    std::unique_ptr<StitchList> stitches_;
    std::unique_ptr<UICEby::CUICEbyControl> control_;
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

TEST_F(LoadPath, ExpWithColoursThenADstReplacingIt) {
    load("Square.exp", kExp, infOf(10, 20, 30));
    ASSERT_EQ(stitches_->lists.size(), 1u);
    // The move into the second layer goes through the hidden jumps at the border.
    EXPECT_EQ(
        stitches_->lists.values()[0],
        (std::vector<Record>{
            {10, 0, 0, 0}, {10, 0, 0, 0}, {0, 0, 2, 0}, {0, 0, 1, 1}, {0, 10, 1, 1}, {0, 10, 0, 1}, {0, 0, 3, 1}}));
    EXPECT_EQ(stitches_->layerLists.values()[0], (std::vector<std::pair<int, int>>{{0, 2}, {3, 6}}));
    const std::string svg = picture();
    EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2mm\" height=\"2mm\" viewBox=\"0 0 20 20\" "
                       "preserveAspectRatio=\"none\">"),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("0,20 10,20 20,20 \" style=\"fill:none;stroke: rgb(10,20,30);stroke-width:2\"/>"),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("20,0 \" style=\"fill:none;stroke: rgb(60,120,230);stroke-width:2\"/>"), std::string::npos)
        << svg;

    // A DST: its start jump is no point; the second colour is the derived one.
    std::vector<uint8_t> dst(512, 0x20);
    const std::vector<uint8_t> records = {0x01, 0x00, 0x03, 0x01, 0x00, 0x03, 0x00, 0x00,
                                          0xC3, 0x80, 0x00, 0x03, 0x00, 0x00, 0xF3};
    dst.insert(dst.end(), records.begin(), records.end());
    load("Star.dst", dst);
    ASSERT_EQ(stitches_->lists.size(), 2u);
    const std::string star = picture();
    EXPECT_NE(star.find("viewBox=\"0 0 2 1\""), std::string::npos) << star;
    EXPECT_NE(star.find("1,1 2,1 \" style=\"fill:none;stroke: rgb(255,30,150)"), std::string::npos) << star;
    EXPECT_NE(star.find("2,0 \" style=\"fill:none;stroke: rgb(60,120,230)"), std::string::npos) << star;
    EXPECT_EQ(star.find("0,1 "), std::string::npos) << star;
}

TEST_F(LoadPath, ADesignThatDoesNotLoadIsTracedOnly) {
    testsupport::TraceCapture capture;
    load("Empty.exp", {});
    EXPECT_EQ(stitches_->lists.size(), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir_.file("AppData/EBYDesign.svg")));
    EXPECT_TRUE(
        capture.contains("UICEby/Error/Default> CUICEbyControl::onLoadStitchData: the design could not be loaded"));
}

// The stitch list reaches the machine-side design: the design counts as loaded
// (what CCmdEMMDesignLoaded asks) and its first planned move is the first stitch
// from the last hoop position (what "load buffer" and CCmdEMMStitchDataToVariable give).
TEST_F(LoadPath, TheLoadedDesignArrivesAtTheMachineSideDesign) {
    std::unique_ptr<EMMCmdNG::CEbyDesignNG> design;
    threads_.runOn(machine_, [&] { design = std::make_unique<EMMCmdNG::CEbyDesignNG>(machine_); });
    EBYI::IEbyDesign::setInstance(design.get());
    threads_.runOn(ui_, [] {
        EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusSender hoop;
        hoop.send(1, 0, 200, 300, true, true);
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender parameters;
        parameters.send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(557, new PARI::CVariant(0))));
    });
    threads_.drain();
    threads_.runOn(machine_, [] { EXPECT_EQ(EBYI::IEbyDesign::getInstance()->getStitchCount(), 0u); });

    load("Square.exp", kExp, infOf(10, 20, 30));
    threads_.runOn(machine_, [] {
        EBYI::IEbyDesign* loaded = EBYI::IEbyDesign::getInstance();
        EXPECT_EQ(loaded->getStitchCount(), 7u);
        loaded->loadDriveSpeedItems();
        EBYI::IEbyDesign::IDriveSpeedItem* first = loaded->getFirstDriveSpeedItem();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getMoveX(), 10);
        EXPECT_EQ(first->getMoveY(), 0);
        EXPECT_EQ(first->getPositionX(), 210);
        EXPECT_EQ(first->getPositionY(), 300);
        EXPECT_EQ(first->getStitchIndex(), 0);
        EXPECT_EQ(first->getStopReason(), 3);
    });
    threads_.runOn(machine_, [&] { design.reset(); });
    EBYI::IEbyDesign::setInstance(nullptr);
}

// The control makes the combined design and the hoop model on its thread: the
// design bound to the engine's combination and given the hoop model, which
// follows the module's hoop status.
TEST_F(LoadPath, AHoopStatusOfHoopType15SelectsHoopIndex2WithItsData) {
    testsupport::TextStore store{testsupport::TextStore::kAuthored};
    HGD::CHoop::setPersistenceForTest(&store);
    threads_.runOn(machine_, [] {
        EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusSender hoop;
        hoop.send(15, 1, 300, 300, true, true);
    });
    threads_.drain();
    threads_.runOn(ui_, [&] {
        UICEby::CUICEbyModelHoop* hoop = control_->getHoopModel();
        UICEby::CUICEbyCombinedDesign* design = control_->getCombinedDesign();
        ASSERT_NE(hoop, nullptr);
        ASSERT_NE(design, nullptr);
        EXPECT_EQ(design->getHoopModel(), hoop);
        EXPECT_EQ(design->getCombinedDesign(), UEPI::IUepMGR::getInstance()->getCombinedDesign());
        EXPECT_EQ(hoop->getAttachedHoopIndex(), 2);
        EXPECT_EQ(hoop->getSelectedHoopIndex(), 2);
        ASSERT_FALSE(hoop->getHoopData().isNull());
        EXPECT_EQ(hoop->getHoopData()->getHoopType(), 15);
    });
    HGD::CHoop::setPersistenceForTest(nullptr);
}

// A host's stitch-out through the storing command, with the control on the UI
// thread of the program's holder, which no other owner has registered.
class HostStitchOut : public LoadPath, public ADX::IAdxDoneCallback {
protected:
    void SetUp() override {
        LoadPath::SetUp();
        threads_.runOn(ui_, [&] { control_.reset(); });
        THMI::IWinThread::setInstance(&holder_);
        control_ = std::make_unique<UICEby::CUICEbyControl>(holder_.getThread());
        control_->connect();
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
        control_.reset();
        LoadPath::TearDown();
        THMI::IWinThread::releaseInstance();
    }
    void onCommandDone(bool success, uint32_t) override { done_.add(success); }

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
    ASSERT_EQ(stitches_->lists.size(), 1u);
    EXPECT_EQ(stitches_->lists.values()[0].size(), 7u);
    EXPECT_NE(picture().find("stroke: rgb(10,20,30)"), std::string::npos) << picture();
}

}  // namespace

}  // namespace uiceby_tests
