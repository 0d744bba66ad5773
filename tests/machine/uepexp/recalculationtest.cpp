// Recalculating the stitches of a scaled design through the message bus: the
// request, progress, result, abort and stale answers.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "msb/cmsgbusmgr.h"
#include "msbi/cebyrecalculateitem.h"
#include "msbi/cmsgbusclient.h"
#include "msbi/cmsgebyrecalculatestitchdata.h"
#include "msbi/cmsgebyrecalculatestitchdataabort.h"
#include "msbi/cmsgebyrecalculatestitchdataprogress.h"
#include "msbi/cmsgebyrecalculatestitchdataresult.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "msgi/imsgchannel.h"
#include "support/msgbus.h"
#include "support/nullsystem.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "symi/imanagercb.h"
#include "symi/isystemmgr.h"
#include "testdesigns.h"
#include "uepexp/ccombineddesign.h"
#include "uepexp/cueprecalculatestitchdata.h"
#include "ver/cversioninfo.h"

namespace uepexp_tests {

namespace {

using namespace UEPExp;
using uepexptest::Layers;

using RecalcSystem = testsupport::NullSystemMGR;

class RecalcOutcome : public SYMI::IManagerCB {
public:
    void confirmDone() override {}
    void confirmFailed() override {}
};

struct Request {
    int32_t id;
    uint32_t records;
    float scaleX, scaleY, stitchLength, density;
};

// Stands in for the stitch processor: logs requests and aborts.
class Processor : public MSBI::CMsgBusClient {
public:
    explicit Processor(OMThread* thread) : MSBI::CMsgBusClient(thread) {}
    const char* getName() override { return "TestProcessor"; }
    void onMsgEbyRecalculateStitchData(const MSBI::CMsgEbyRecalculateStitchData& m) override {
        std::vector<Request> batch;
        for (auto it = m.getItemIterator(); it != m.getItemIteratorEnd(); ++it) {
            batch.push_back({(*it)->getId(), (*it)->getStitchData()->getCount(), (*it)->getSecond1(),
                             (*it)->getSecond2(), (*it)->getFirst1(), (*it)->getFirst2()});
        }
        requests.add(batch);
    }
    void onMsgEbyRecalculateStitchDataAbort(const MSBI::CMsgEbyRecalculateStitchDataAbort& m) override {
        aborts.add(m.getId());
    }
    msgitest::Log<std::vector<Request>> requests;
    msgitest::Log<int32_t> aborts;
};

class Progress : public UEPI::IUepProgressCB {
public:
    void onProgress(int percent) override { progress.push_back(percent); }
    void onFinished(bool success) override { finished.push_back(success); }
    std::vector<int> progress;
    std::vector<bool> finished;
};

class Recalculation : public testsupport::UiThreadTest {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        busManager_ = testsupport::startMsgBus(threads_, outcome_);
        bus_ = busManager_->getMsgBus();
        processor_ = std::make_unique<Processor>(threads_.thread("ESP", 20));
        processor_->enable(MSBI::CMsgEbyRecalculateStitchData::TYPE, true);
        processor_->enable(MSBI::CMsgEbyRecalculateStitchDataAbort::TYPE, true);
        ASSERT_TRUE(processor_->startBehavior());
        processor_->subscribe(1);
        ui_ = threads_.thread("UI", 21);
    }
    void TearDown() override {
        onUi([&] { owner_.reset(); });
        processor_->unsubscribe();
        threads_.drain();
        processor_.reset();
        MSBI::IMsgBusMGR::clearInstance();
        busManager_->doTerminate();
        threads_.drain();
        busManager_.reset();
    }
    // A design of the layers, owned by a combined design, scaled by the factor.
    CDesign* scaledDesign(const Layers& layers, double factor, const std::vector<uepexptest::Colour>& colours = {}) {
        CDesign* design = nullptr;
        onUi([&] {
            owner_ = std::make_unique<CCombinedDesign>();
            design = new CDesign(ui_);
            owner_->addDesign(design, 0);
            uepexptest::setLayers(*design, layers, colours);
            UEPI::CUepTransform t;
            t.scale(factor, factor);
            design->transform(t);
        });
        return design;
    }
    void answer(int32_t id, const std::vector<std::tuple<int, int, int>>& records, bool withData = true) {
        MMU::CRcPtr<MSBI::CEbyStitchData> data;
        if (withData) {
            data = new MSBI::CEbyStitchData();
            for (auto [dx, dy, code] : records) {
                data->append(static_cast<uint8_t>(dx), static_cast<uint8_t>(dy), static_cast<uint8_t>(code));
            }
        }
        bus_->sendMsg(new MSBI::CMsgEbyRecalculateStitchDataResult(id, data));
        threads_.drain();
    }

    RecalcSystem system_;
    RecalcOutcome outcome_;
    std::unique_ptr<MSB::CMsgBusMGR> busManager_;
    MSBI::IMsgBus* bus_ = nullptr;
    std::unique_ptr<Processor> processor_;
    std::unique_ptr<CCombinedDesign> owner_;
};

const Layers kThreeLayers = {{{0, 0, 0}, {10, 0, 0}}, {{10, 10, 1}, {20, 10, 0}}, {{20, 20, 1}, {30, 20, 0}}};
const std::vector<uepexptest::Colour> kColours = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};

TEST_F(Recalculation, WithinTheToleratedScaleNothingIsSent) {
    CDesign* design = scaledDesign(kThreeLayers, 1.1);
    Progress progress;
    UEPI::IUepStopWorkCB* stop = reinterpret_cast<UEPI::IUepStopWorkCB*>(1);
    onUi([&] { stop = design->recalculateStitches(&progress); });
    EXPECT_EQ(stop, nullptr);
    EXPECT_EQ(progress.finished, (std::vector<bool>{true}));
    EXPECT_EQ(processor_->requests.size(), 0u);
}

TEST_F(Recalculation, ResultRebuildsLayersWithTheirThreads) {
    struct Case {
        std::vector<std::tuple<int, int, int>> records;
        size_t layers;
    };
    // Moves of the unscaled design, then one colour change more.
    const Case cases[] = {
        {{{10, 0, 0}, {0, 10, 2}, {10, 0, 0}, {0, 10, 2}, {10, 0, 0}, {0, 0, 3}}, 3},
        {{{10, 0, 0}, {0, 10, 2}, {10, 0, 0}, {0, 10, 2}, {10, 0, 0}, {0, 10, 2}, {10, 0, 0}, {0, 0, 3}}, 4},
    };
    for (const Case& c : cases) {
        CDesign* design = scaledDesign(kThreeLayers, 2.0, kColours);
        Progress progress;
        onUi([&] {
            EXPECT_TRUE(design->needsRecalculation());
            EXPECT_NE(design->recalculateStitches(&progress), nullptr);
        });
        const auto requests = processor_->requests.values();
        ASSERT_FALSE(requests.empty());
        const Request r = requests.back().at(0);
        EXPECT_EQ(r.records, 6u);  // five moves and the end
        EXPECT_EQ(r.scaleX, 2.0f);
        EXPECT_EQ(r.stitchLength, 0.0f);
        EXPECT_EQ(r.density, 1.0f);

        bus_->sendMsg(new MSBI::CMsgEbyRecalculateStitchDataProgress(r.id, 40));
        threads_.drain();
        answer(r.id, c.records);
        EXPECT_EQ(progress.progress, (std::vector<int>{40}));
        EXPECT_EQ(progress.finished, (std::vector<bool>{true}));
        onUi([&] {
            EXPECT_EQ(design->getScaleX(), 1.0);
            EXPECT_EQ(design->getUnscaledStopLayers(), nullptr);
            EXPECT_FALSE(design->needsRecalculation());
            CStopLayer* layers[4] = {design->findStopLayer(0), design->findStopLayer(1), design->findStopLayer(2),
                                     design->findStopLayer(3)};
            EXPECT_EQ(layers[0]->getFirstStitch()->x, 0.0f);  // the first stitch stays where it was
            EXPECT_EQ(layers[1]->getRed(), 4);
            EXPECT_EQ(layers[2]->getBlue(), 9);
            if (c.layers == 4) {
                ASSERT_NE(layers[3], nullptr);
                EXPECT_EQ(layers[3]->getRed(), 67);  // 7 + 60
                EXPECT_EQ(layers[3]->getGreen(), 98);
                EXPECT_STREQ(layers[3]->getBrand(), "Default");
            } else {
                EXPECT_EQ(layers[3], nullptr);
            }
        });
    }
}

TEST_F(Recalculation, ASecondRequestAbortsTheFirstAndItsLateResultIsRefused) {
    CDesign* design = scaledDesign(kThreeLayers, 2.0);
    Progress first;
    Progress second;
    onUi([&] { design->recalculateStitches(&first); });
    onUi([&] { design->recalculateStitches(&second); });
    const auto requests = processor_->requests.values();
    ASSERT_EQ(requests.size(), 2u);
    const int32_t firstId = requests[0].at(0).id;
    const int32_t secondId = requests[1].at(0).id;
    EXPECT_EQ(secondId, firstId + 1);
    EXPECT_EQ(processor_->aborts.values(), (std::vector<int32_t>{firstId}));
    EXPECT_EQ(first.finished, (std::vector<bool>{false}));

    Layers before;
    onUi([&] { before = uepexptest::layersOf(design->getFirstStopLayer()); });
    answer(firstId, {{1, 1, 0}, {0, 0, 3}});
    bus_->sendMsg(new MSBI::CMsgEbyRecalculateStitchDataProgress(firstId, 10));
    threads_.drain();
    onUi([&] { EXPECT_EQ(uepexptest::layersOf(design->getFirstStopLayer()), before); });
    EXPECT_TRUE(second.finished.empty());
    EXPECT_TRUE(second.progress.empty());

    // The pending one can be stopped; the design keeps its scaled stitches.
    onUi([&] { design->getRecalculation()->stopWork(); });
    EXPECT_EQ(second.finished, (std::vector<bool>{false}));
    EXPECT_EQ(processor_->aborts.size(), 2u);
}

TEST_F(Recalculation, ResultWithoutDataKeepsTheScaledStitches) {
    CDesign* design = scaledDesign(kThreeLayers, 2.0);
    Progress progress;
    Layers before;
    onUi([&] {
        before = uepexptest::layersOf(design->getFirstStopLayer());
        design->recalculateStitches(&progress);
    });
    answer(processor_->requests.values().at(0).at(0).id, {}, false);
    EXPECT_EQ(progress.finished, (std::vector<bool>{true}));
    onUi([&] {
        EXPECT_EQ(design->getScaleX(), 1.0);
        EXPECT_EQ(design->getUnscaledStopLayers(), nullptr);
        EXPECT_EQ(uepexptest::layersOf(design->getFirstStopLayer()), before);
    });
}

TEST_F(Recalculation, CombinedDesignSendsOneBatchAndAggregatesProgress) {
    Progress progress;
    onUi([&] {
        owner_ = std::make_unique<CCombinedDesign>();
        owner_->setRecalculationThread(ui_);
        for (int i = 0; i < 2; ++i) {
            auto* design = new CDesign(ui_);
            owner_->addDesign(design, 0);
            uepexptest::setLayers(*design, kThreeLayers);
            UEPI::CUepTransform t;
            t.scale(2.0, 2.0);
            design->transform(t);
        }
        EXPECT_EQ(owner_->recalculateStitches(&progress), owner_.get());
    });
    const auto batches = processor_->requests.values();
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0].size(), 2u);
    const int32_t first = batches[0][0].id;
    const int32_t second = batches[0][1].id;
    EXPECT_EQ(second, first + 1);

    bus_->sendMsg(new MSBI::CMsgEbyRecalculateStitchDataProgress(first, 50));
    threads_.drain();
    answer(first, {{10, 0, 0}, {0, 0, 3}});
    bus_->sendMsg(new MSBI::CMsgEbyRecalculateStitchDataProgress(second, 50));
    threads_.drain();
    EXPECT_EQ(progress.progress, (std::vector<int>{25, 75}));
    EXPECT_TRUE(progress.finished.empty());
    answer(second, {{10, 0, 0}, {0, 0, 3}});
    EXPECT_EQ(progress.finished, (std::vector<bool>{true}));
    onUi([&] { EXPECT_FALSE(owner_->getFirstDesign()->needsRecalculation()); });
}

}  // namespace

}  // namespace uepexp_tests
