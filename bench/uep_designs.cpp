// bench-deps: uepexp uepi pari pcc sddi msbi fsai osswin32 ossi mmu framework seri tcsi bti platform
// The pattern engine against plain loops over the same data, in the same run:
// - reading a 50,000-stitch EXP stream (CDesign::read through a memory
//   streamer) against decoding the same bytes into an array of points;
// - writeSvg of that design against an snprintf loop writing the same
//   polyline text;
// - taking 10,000 stitch nodes from the node pool and giving them back against
//   new/delete of the same struct.
// "ratio" is the engine's time over the plain loop's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "fsai/iwriter.h"
#include "ossi/iosservicemgr.h"
#include "osswin32/cosservicemgr.h"
#include "seri/cbinarybufferreader.h"
#include "seri/cbytestream2obj.h"
#include "uepexp/ccombineddesign.h"
#include "uepexp/cdesign.h"
#include "uepexp/cstitchcoord.h"

namespace {

constexpr int kStitches = 50000;
constexpr int kNodes = 10000;

using Clock = std::chrono::steady_clock;

// Runs at the head of each benchmark here, because a filter may select just one of them and the
// services must be in place before a design is created. The static flag limits the installation to
// the first call, so later benchmarks keep the same service manager.
void installServices() {
    static bool done = false;
    if (!done) OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR());
    done = true;
}

// A run of small stitches wandering inside 100 x 100 mm, then the end marker.
std::vector<char> expStream() {
    std::vector<char> bytes;
    // Forty steps of 25 take x from 0 to 1000 and the next forty bring it back to 0; the last step
    // of each run also adds 20 to y. With i = 39 the pair is (25, 20), with i = 40 it is (-25, 0).
    for (int i = 0; i < kStitches; ++i) {
        const int dx = (i / 40) % 2 == 0 ? 25 : -25;
        const int dy = i % 40 == 39 ? 20 : 0;
        bytes.push_back(static_cast<char>(dx));
        bytes.push_back(static_cast<char>(dy));
    }
    // The marker must sit in the first byte of a pair, where decodePlain looks for it. The dx
    // bytes are 25 and -25 (0xE7), so no stitch can be taken for the end.
    bytes.push_back(static_cast<char>(0x80));
    bytes.push_back(static_cast<char>(0x81));
    return bytes;
}

struct Point {
    float x;
    float y;
};

// Turns relative steps into absolute positions, with the origin as an extra first point: 50,000
// stitches give 50,001 points. clear() keeps the capacity, so a caller that has reserved enough
// pays for no allocation in the timed part.
void decodePlain(const std::vector<char>& bytes, std::vector<Point>& points) {
    points.clear();
    int x = 0;
    int y = 0;
    points.push_back({0.0f, 0.0f});
    // Testing i + 1 keeps the read of the second byte inside the vector, even for an empty or
    // odd-sized stream.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // The bytes are signed steps: 0xE7 has to become -25, not 231, whatever the signedness of
        // plain char.
        const auto a = static_cast<signed char>(bytes[i]);
        const auto b = static_cast<signed char>(bytes[i + 1]);
        // The cast back to unsigned is needed because a signed char holds this byte as -128, which
        // never equals 0x80.
        if (static_cast<unsigned char>(a) == 0x80) break;
        x += a;
        y += b;
        points.push_back({static_cast<float>(x), static_cast<float>(y)});
    }
}

// The reader and the stream are built inside the interval that BM_ReadExp times, so their setup
// counts as engine time.
void readDesign(UEPExp::CDesign& design, const std::vector<char>& bytes) {
    SERI::CBinaryBufferReader reader(bytes.data(), static_cast<int32_t>(bytes.size()));
    SERI::CByteStream2Obj stream(&reader, nullptr);
    design.read(stream);
}

// Drops the data and adds up its length, so the SVG timing contains no storage or disk cost. write
// reports the full count as written, and seek succeeds without moving the position that tell
// returns.
class CountingWriter : public FSAI::IWriter {
public:
    int32_t tell() override { return static_cast<int32_t>(size); }
    bool isGood() override { return true; }
    bool seek(int32_t, int32_t) override { return true; }
    uint32_t write(const void*, uint32_t count) override {
        size += count;
        return count;
    }
    size_t size = 0;
};

void BM_ReadExp(benchmark::State& state) {
    installServices();
    const std::vector<char> bytes = expStream();
    std::vector<Point> points;
    points.reserve(kStitches + 1);
    double engine = 0;
    double plain = 0;
    for (auto _ : state) {
        // A fresh design for each pass keeps stitches from piling up; it is constructed before t0,
        // so its construction stays out of the engine's time.
        UEPExp::CDesign design;
        const auto t0 = Clock::now();
        readDesign(design, bytes);
        const auto t1 = Clock::now();
        decodePlain(bytes, points);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(points.data());
        engine += std::chrono::duration<double>(t1 - t0).count();
        plain += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["engine_ms"] = engine * 1000 / double(state.iterations());
    state.counters["plain_ms"] = plain * 1000 / double(state.iterations());
    state.counters["ratio"] = plain > 0 ? engine / plain : 0;
}
BENCHMARK(BM_ReadExp)->Unit(benchmark::kMillisecond);

void BM_WriteSvg(benchmark::State& state) {
    installServices();
    const std::vector<char> bytes = expStream();
    UEPExp::CCombinedDesign owner;
    auto* design = new UEPExp::CDesign;
    owner.addDesign(design, 0);
    readDesign(*design, bytes);
    std::vector<Point> points;
    decodePlain(bytes, points);
    // The extent has to be taken after the design is read. It serves to flip the y axis, since SVG
    // counts y downwards: a point at yMax is printed as 0.
    const int h = static_cast<int>(owner.getExtent(false).yMax);
    double engine = 0;
    double plain = 0;
    for (auto _ : state) {
        CountingWriter writer;
        const auto t0 = Clock::now();
        owner.writeSvg(&writer, UEPI::CStitchIteratorAccess());
        const auto t1 = Clock::now();
        std::string text = "<polyline points=\"\r\n";
        // Two ints of at most 11 characters, a comma, a space and the terminator need 25 bytes, so
        // snprintf never truncates and n is the exact length to append.
        char buffer[32];
        for (const Point& p : points) {
            const int n =
                std::snprintf(buffer, sizeof buffer, "%d,%d ", static_cast<int>(p.x), h - static_cast<int>(p.y));
            text.append(buffer, static_cast<size_t>(n));
        }
        text += "\" style=\"fill:none;stroke: rgb(255,30,150);stroke-width:2\"/>\r\n";
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(writer.size);
        engine += std::chrono::duration<double>(t1 - t0).count();
        plain += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["engine_ms"] = engine * 1000 / double(state.iterations());
    state.counters["plain_ms"] = plain * 1000 / double(state.iterations());
    state.counters["ratio"] = plain > 0 ? engine / plain : 0;
}
BENCHMARK(BM_WriteSvg)->Unit(benchmark::kMillisecond);

struct PlainNode {
    PlainNode* next = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    uint8_t flags = 0x80;
    uint8_t function = 0;
};

void BM_NodeAllocation(benchmark::State& state) {
    installServices();
    std::vector<UEPExp::CStitchCoord*> nodes(kNodes);
    std::vector<PlainNode*> plainNodes(kNodes);
    double engine = 0;
    double plain = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // All 10,000 nodes are alive together before the first is given back, so one slot reused
        // over and over cannot serve the loop.
        for (auto& n : nodes) n = UEPExp::CStitchCoord::create();
        for (auto* n : nodes) UEPExp::CStitchCoord::destroy(n);
        const auto t1 = Clock::now();
        for (auto& n : plainNodes) n = new PlainNode;
        // Makes the pointers observable; otherwise the compiler may remove the matching new and
        // delete pairs altogether.
        benchmark::DoNotOptimize(plainNodes.data());
        for (auto* n : plainNodes) delete n;
        const auto t2 = Clock::now();
        engine += std::chrono::duration<double>(t1 - t0).count();
        plain += std::chrono::duration<double>(t2 - t1).count();
    }
    // The time is per pass of 10,000 nodes, not per node.
    state.counters["engine_us"] = engine * 1e6 / double(state.iterations());
    state.counters["plain_us"] = plain * 1e6 / double(state.iterations());
    state.counters["ratio"] = plain > 0 ? engine / plain : 0;
}
BENCHMARK(BM_NodeAllocation)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
