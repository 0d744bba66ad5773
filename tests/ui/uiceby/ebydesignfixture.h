#pragma once
// A combined design on the engine's combination with a hoop model, run on a
// UI thread of the manual tick, and designs built from stitch lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "hgd/choop.h"
#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "support/fileaccess.h"
#include "support/tempdir.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "uepexp/cuepexpmgr.h"
#include "uepi/csimplestitchiterator.h"
#include "uepi/idesign.h"
#include "uepi/istoplayer.h"
#include "uepi/istoplayeriterator.h"
#include "uepi/ithreaddata.h"
#include "uepi/iuepmgr.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/cuicebymodelhoop.h"
#include "productlayoutflag.h"

namespace ebydesigntest {

struct Stitch {
    int32_t x;
    int32_t y;
    int function = 0;
};

inline UEPI::CStitchIteratorAccess stitchesOf(const std::vector<Stitch>& points) {
    auto* stitches = new UEPI::CSimpleStitchIterator();
    UEPI::CStitchIteratorAccess access(stitches);
    for (const Stitch& p : points) stitches->addStitch(static_cast<float>(p.x), static_cast<float>(p.y), p.function);
    return access;
}

// A zigzag of count stitches from (x, y) along x, step apart, height high.
inline std::vector<Stitch> zigzag(int32_t x, int32_t y, int count, int32_t step, int32_t height) {
    std::vector<Stitch> points;
    for (int i = 0; i < count; ++i) points.push_back({x + i * step, y + (i % 2) * height});
    return points;
}

// The engine with the free stitch storage a test sets.
class FixtureEngine : public UEPExp::CUepExpMGR {
public:
    uint32_t getFreeStitchCount() override { return free; }
    uint32_t free = 1000000;
};

class EbyDesignFixture : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::CMsgTimer::initTimers();
        MSGI::IMsgChannel::startDelivery();
        HGD::CHoop::setPersistenceForTest(&store_);
        std::filesystem::create_directories(dir_.path() + "/AppData");
        previous_ = testsupport::enterFileAccess(dir_.path() + "/tqx");
        engine_ = new FixtureEngine();
        UEPI::IUepMGR::setInstance(engine_);
        ui_ = threads_.thread("UI", 25);
        ui([&] {
            hoop_ = std::make_unique<UICEby::CUICEbyModelHoop>();
            design_ = std::make_unique<UICEby::CUICEbyCombinedDesign>();
            ASSERT_TRUE(design_->create());
            ASSERT_TRUE(design_->isStarted());
        });
    }
    void TearDown() override {
        ui([&] {
            design_->removeAllDesigns();
            design_->terminate();
            design_.reset();
            hoop_.reset();
        });
        UICEby::CUICEbyModelHoop::clearInstanceForTest();
        UEPI::IUepMGR::deleteInstance();
        testsupport::leaveFileAccess(previous_);
        HGD::CHoop::setPersistenceForTest(nullptr);
    }

    void ui(testsupport::FunctionRef fn) { threads_.runOn(ui_, fn); }
    void useHoop(int32_t index) {
        ui([&] {
            design_->setHoopModel(hoop_.get());
            hoop_->selectHoop(index, true);
        });
    }
    // A design of one stop layer in the colour; the design's records come with it.
    UEPI::IDesign* add(const std::vector<Stitch>& points, uint32_t colour = 0x2040C0) {
        UEPI::IDesign* added = nullptr;
        ui([&] {
            added = design_->addStitchDesign(stitchesOf(points));
            if (added == nullptr) return;
            UEPI::CStopLayerIteratorAccess layers = added->getStopLayerIterator();
            UEPI::IThreadData* thread = layers->next()->getThreadData();
            thread->setRed(static_cast<unsigned char>(colour >> 16));
            thread->setGreen(static_cast<unsigned char>(colour >> 8));
            thread->setBlue(static_cast<unsigned char>(colour));
            design_->notifyDesignChanged(true, 0);
        });
        return added;
    }
    // One design of a stop layer per stitch list, in the colours given.
    UEPI::IDesign* addLayered(const std::vector<std::vector<Stitch>>& layers, const std::vector<uint32_t>& colours) {
        UEPI::IDesign* first = add(layers.front(), colours.front());
        for (size_t i = 1; i < layers.size(); ++i) {
            UEPI::IDesign* next = add(layers[i], colours[i]);
            ui([&] { EXPECT_TRUE(design_->joinDesigns(first, next, true)); });
        }
        return first;
    }
    template <class T>
    void publish(int32_t id, T value) {
        ui([&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            sender.send(MMU::CRcPtrConst<PARI::CParameter>(
                new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value))));
        });
        threads_.drain();
    }
    std::string workingFile(const std::string& name) const { return dir_.path() + "/AppData/" + name; }

    // Off for each test (a product screen built earlier in the run turns it on); a test of the
    // product's rules sets it.
    ebytest::ProductLayoutFlag productLayout_;
    testsupport::TextStore store_{testsupport::TextStore::kAuthored};
    testsupport::TempDir dir_;
    std::filesystem::path previous_;
    msgitest::Threads threads_;
    OMThread* ui_ = nullptr;
    FixtureEngine* engine_ = nullptr;
    std::unique_ptr<UICEby::CUICEbyModelHoop> hoop_;
    std::unique_ptr<UICEby::CUICEbyCombinedDesign> design_;
};

}  // namespace ebydesigntest
