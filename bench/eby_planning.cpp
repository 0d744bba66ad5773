// bench-deps: emmcmdng emmcmd ebyi umsi maci hgd pari plai exmi iopi symi msgi thm thmi osswin32 ossi mmu framework
// bench-deps: testsupport
// seri tcsi bti ver platform The drive-speed planning of the machine-side design: processDriveSpeedItems (one item
// planned with its per-axis speeds, the measured-speed pass, one deceleration pass, the thread-tension calculation and
// the peak cut) once per stitch over a 20,000-stitch list, with the authored configuration, against a plain loop over
// the same stitches that does only the arithmetic of one item's speed (length, direction correction, lead time, release
// angle, move time and speed per axis), in the same run. "design_to_plain" is the planning's time over the plain
// loop's; "us_per_stitch" the planning's time per stitch. At 1000 rpm a stitch lasts 60 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ebyi/cebystitches.h"
#include "ebyi/cmsgebyhoopstatus.h"
#include "ebyi/cmsgebystitchdata.h"
#include "emmcmdng/cebydesignng.h"
#include "mmu/cgenericrcptr.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "plai/ipersistencemgr.h"
#include "seri/cstringbufferreader.h"
#include "seri/ctextfileinput.h"
#include "seri/istreamer.h"
#include "support/benchthreads.h"
#include "support/iterations.h"
#include "support/nullsystem.h"
#include "symi/isystemmgr.h"
#include "umsi/iwindowdata.h"
#include "ver/cversioninfo.h"

#ifndef TQX_SOURCE_DIR
#define TQX_SOURCE_DIR "."
#endif

namespace {

constexpr int kStitches = 20000;

using System = testsupport::NullSystemMGR;

// The authored records of the working folder's sources.
class Store : public PLAI::IPersistenceMGR {
public:
    uint32_t getDefaultPriority() const override { return 20; }
    void doCreateSubSystem() override {}
    void doInitialize(SYMI::CConfirmationTokenPtr) override {}
    bool doReadConfiguration() override { return true; }
    bool doResolveRelations() override { return true; }
    void doTerminate() override {}
    void deleteObject(const std::string&, uint16_t, PLAI::IReceiveDataCB*) override {}
    PLAI::IStorageHandler* getStorageHandler() override { return nullptr; }
    bool isClassKnown(const char*) override { return true; }
    bool loadObjectOfClass(SERI::IComplexType& object, const char*) override { return loadObject(object); }
    bool loadObject(SERI::IComplexType& object) override {
        std::ifstream file(std::string(TQX_SOURCE_DIR) + "/data/AppData/" + object.getClassName() +
                               std::to_string(object.getObjectId()) + ".xml",
                           std::ios::binary);
        if (!file) return false;
        std::ostringstream content;
        content << file.rdbuf();
        const std::string text = content.str();
        MMU::CGenericRcPtr<BTI::ITypedReader> reader(
            new SERI::CStringBufferReader(text.c_str(), static_cast<int32_t>(text.size())));
        SERI::CTextFileInput input(reader, 2);
        input.streamComplexType(&object);
        return input.getState() == SERI::IStreamer::eGood;
    }
    void selectObject(const std::string&, uint16_t, SERI::IComplexTypeFactory*, PLAI::IReceiveDataCB*) override {}
    void storeObject(SERI::IComplexType*, PLAI::IReceiveDataCB*) override {}
};

// The authored default-fabric move-enable window, 240 to 130 degrees.
class Windows : public UMSI::IWindowData {
public:
    bool getWindowEdges(const std::string& name, int16_t& start, int16_t& stop) override {
        if (name != "EMM_MoveEnabledDefaultFabric") return false;
        start = 96;
        stop = 52;
        return true;
    }
    int16_t getWindowSize(const std::string& name) override {
        return name == "EMM_MoveEnabledDefaultFabric" ? 101 : -1;
    }
};

// Satin-like zigzags of 1 to 6 mm with a straight run every 50 stitches, in
// layers of 2000 stitches.
std::vector<std::pair<int, int>> moves() {
    std::vector<std::pair<int, int>> result;
    for (int i = 0; i < kStitches - 1; ++i) {
        const int width = 10 + (i % 11) * 5;
        result.emplace_back(i % 50 < 40 ? ((i % 2) != 0 ? width : -width) : 25, i % 50 < 40 ? 4 : 0);
    }
    return result;
}

MMU::CRcPtr<EBYI::CEbyStitches> stitchList() {
    MMU::CRcPtr<EBYI::CEbyStitches> list(new EBYI::CEbyStitches(kStitches));
    const std::vector<std::pair<int, int>> m = moves();
    constexpr int kLayer = 2000;
    for (int i = 0; i < kStitches; ++i) {
        const bool last = i == kStitches - 1;
        const bool layerEnd = !last && i % kLayer == kLayer - 1;
        const uint8_t code = last ? 3 : (layerEnd ? 2 : 0);
        const int8_t dx = last ? 0 : static_cast<int8_t>(m[static_cast<size_t>(i)].first);
        const int8_t dy = last ? 0 : static_cast<int8_t>(m[static_cast<size_t>(i)].second);
        list->addStitch(EBYI::CEbyStitches::CStitch(dx, dy, code, i / kLayer));
    }
    for (int l = 0; l < kStitches / kLayer; ++l) {
        EBYI::CEbyStitches::CLayer layer;
        layer.firstStitch = l * kLayer;
        layer.lastStitch = std::min(kStitches - 1, (l + 1) * kLayer - 1);
        list->addLayer(layer);
    }
    return list;
}

struct Scene {
    Scene() {
        bench::startFramework();
        PLAI::IPersistenceMGR::setInstance(&store);
        eby = std::make_unique<bench::WorkingThread>("EBY", 13);
        sender = std::make_unique<bench::WorkingThread>("Scripts", 25);
        sender->run([] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender parameters;
            auto publish = [&](uint16_t id, PARI::CVariant* value) {
                parameters.send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(id, value)));
            };
            publish(483, new PARI::CVariant(false));
            publish(574, new PARI::CVariant(0));
            publish(104, new PARI::CVariant(0.0F));
            publish(131, new PARI::CVariant(4.0F));
            publish(557, new PARI::CVariant(0));
            EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusSender hoop;
            hoop.send(1, 0, 600, 600, true, true);
        });
        eby->run([this] {
            design = std::make_unique<EMMCmdNG::CEbyDesignNG>(eby->thread());
            configured = design->doReadConfiguration();
        });
        sender->run([] {
            EBYI::CMsgEBYStitchData::CMsgEBYStitchDataSender data;
            data.send(stitchList());
        });
        eby->run([] {});
    }

    System system;
    Store store;
    Windows windows;
    std::unique_ptr<bench::WorkingThread> eby;
    std::unique_ptr<bench::WorkingThread> sender;
    std::unique_ptr<EMMCmdNG::CEbyDesignNG> design;
    bool configured = false;
};

Scene& scene() {
    static Scene* s = new Scene();
    return *s;
}

// The arithmetic of one item's speed with the authored values, per axis.
struct PlainAxis {
    double x3, x2, x1, c, accSteps, decSteps, frequency, ramp;
};

int32_t plainPass(const std::vector<std::pair<int, int>>& m) {
    const double pi = 4.0 * std::atan(1.0);
    const PlainAxis slow{500, 1500, 6000, 2000, 40, 40, 8000, 20};
    const PlainAxis fast{0, 0, 0, 0, 160, 160, 40000, 20};
    int32_t sum = 0;
    int32_t last = 100;
    for (const auto& [mx, my] : m) {
        const int32_t length = static_cast<int32_t>(std::sqrt(static_cast<double>(mx * mx + my * my)) + 0.5);
        const double usage = length < 20 ? 0.5 : (length < 40 ? 1.0 : 1.5);
        const double base = length < 20 ? 265 : (length < 40 ? 255 : 245);
        const double dx = mx / 10.0;
        const double dy = my / 10.0;
        double direction = std::atan2(dy, dx) * 180.0 / pi;
        if (direction < 0) direction += 360.0;
        const double input = 0.5 * std::sin((direction - 30) * pi / 180.0) + usage;
        int32_t speed[2];
        const double distances[2] = {std::fabs(dx), std::fabs(dy)};
        for (int a = 0; a < 2; ++a) {
            const PlainAxis& s = distances[a] > 2.5 ? fast : slow;
            const double lead = distances[a] > 2.5
                                    ? (8574 * input + 2190) / 1000
                                    : (input * input * input * s.x3 - input * input * s.x2 + input * s.x1 + s.c) / 1000;
            double release = base - 360.0 * lead * last / 60000.0;
            release = std::max(2.5 * std::trunc(release / 2.5 + 1), 240.0);
            const int32_t moveTime =
                static_cast<int32_t>((distances[a] * 80 - (s.accSteps + s.decSteps)) / s.frequency * 1000 + s.ramp);
            speed[a] = moveTime <= 0 ? 100 : static_cast<int32_t>((490 - release) * 60000 / (moveTime * 360) + 0.5);
        }
        int32_t planned = std::min({speed[0], speed[1], 1000});
        const int32_t rise = static_cast<int32_t>(std::sqrt(static_cast<double>(last * last + 60000)));
        planned = std::max(std::min(planned, std::min(rise - last > 150 ? last + 150 : rise, 1000)), 100);
        last = planned;
        sum += planned;
    }
    return sum;
}

void BM_DrivePlanning(benchmark::State& state) {
    Scene& s = scene();
    if (!s.configured) {
        state.SkipWithError("the authored configuration did not load");
        return;
    }
    const std::vector<std::pair<int, int>> m = moves();
    double designSeconds = 0;
    double plainSeconds = 0;
    int64_t planned = 0;
    for (auto _ : state) {
        int32_t count = 0;
        const auto t0 = std::chrono::steady_clock::now();
        s.eby->run([&] {
            s.design->clearDriveSpeedItems();
            s.design->loadDriveSpeedItems();
            for (int i = 0; i < kStitches; ++i) s.design->processDriveSpeedItems();
            count = s.design->getNextStitchIndex();
        });
        const auto t1 = std::chrono::steady_clock::now();
        const int32_t sum = plainPass(m);
        const auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(count);
        benchmark::DoNotOptimize(sum);
        designSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
        planned += kStitches;
    }
    state.counters["design_to_plain"] = designSeconds / plainSeconds;
    state.counters["us_per_stitch"] = designSeconds * 1e6 / static_cast<double>(planned);
    state.counters["plain_ns_per_stitch"] = plainSeconds * 1e9 / static_cast<double>(planned);
}
BENCHMARK(BM_DrivePlanning)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

}  // namespace

BENCHMARK_MAIN();
