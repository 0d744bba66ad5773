// bench-deps: uif peg platform
// Named pictures of a screen that is left and shown again: 34 icons of 64 x 64 and two panels
// of 800 x 210 (672,000 bytes decoded each), PNG files read through the stream factory. One
// return builds the screen's providers by name, draws each once and releases them all. Against
// the same return that decodes every picture again (the cache emptied first), the peer measured
// first: "ms" per return, "decodes" per return and "x_decoding" (time over the peer's). And the
// lookup of a name among 1,000 listed providers (the least recently used one) against a plain
// std::unordered_map find of the same names ("x_map").
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "peg/pegpng.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/iuifbitmapstreamfactory.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Makes a test picture and returns it as PNG file bytes. The PNG writer takes a file name, so the
// picture goes through a temporary file that is read back and removed. The same size and seed give
// the same pixels.
Bytes pngOf(int32_t width, int32_t height, uint32_t seed) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            // Unsigned arithmetic wraps, so the generator runs on without overflow trouble; its
            // top six bits put 0 to 63 into the low byte of the coloured cells.
            seed = seed * 1103515245u + 12345u;
            // A checkerboard of 16-pixel cells. At (16, 0) the sum 1 + 0 is odd and the pixel is
            // white; at (20, 20) it is 2, so the pixel takes 60 and 100 in its upper two bytes and
            // noise in the lowest.
            pixels[static_cast<size_t>(y) * width + x] =
                (x / 16 + y / 16) % 2 ? 0xFFFFFFu : ((x * 3) & 0xFF) << 16 | ((y * 5) & 0xFF) << 8 | (seed >> 26);
        }
    // mkstemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char name[] = "/tmp/bench_uif_XXXXXX";
    const int fd = mkstemp(name);
    // Just the name is needed: closing the descriptor leaves an empty file that writePng then
    // fills by name.
    if (fd >= 0) std::fclose(fdopen(fd, "w"));
    peg::writePng(name, pixels.data(), width, height, width, peg::PegRectangle::sized(0, 0, width, height));
    std::ifstream in(name, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(name);
    return bytes;
}

// Serves the pictures from memory and counts how often one is opened. It installs itself as the
// one global factory for as long as it lives, so two must not overlap, and it must exist before a
// provider is asked for its bitmap.
class Factory : public UIF::IUIFBitmapStreamFactory {
public:
    Factory() { UIF::setBitmapStreamFactory(this); }
    ~Factory() override { UIF::setBitmapStreamFactory(nullptr); }
    std::map<std::string, Bytes> pictures;
    // Goes up with each successful openStream; the benchmarks report it as the number of decodes.
    // Unknown names don't count.
    int64_t opened = 0;

    UIF::CUIFValueModel* languagesModel() override { return nullptr; }
    UIF::CUIFValueModel* themesModel() override { return nullptr; }
    UIF::CUIFValueModel* texturesModel() override { return nullptr; }
    const uint8_t* openBitmap(const char*, size_t&) override { return nullptr; }
    // An unknown name gives null. The reader is made with new and not kept here, so deleting it is
    // up to the caller.
    UIF::CUIFStreamedBitmapProvider::IStreamReader* openStream(const char* name) override {
        auto it = pictures.find(name);
        if (it == pictures.end()) return nullptr;
        ++opened;
        return new Reader(it->second);
    }
    bool exists(const char* name) override { return pictures.count(name) != 0; }
    void selectLanguage(const char*) override {}

private:
    class Reader : public UIF::CUIFStreamedBitmapProvider::IStreamReader {
    public:
        // Keeps a reference, not a copy: the map entry must stay unchanged while the reader lives.
        // Adding other pictures does no harm, as std::map doesn't move its elements.
        explicit Reader(const Bytes& bytes) : bytes_(bytes) {}
        size_t size() override { return bytes_.size(); }
        const char* type() override { return "png"; }
        size_t read(uint8_t* buffer, size_t count) override {
            // position_ never passes the size, so the subtraction can't wrap. A file of 100 bytes
            // read 64 at a time yields 64, 36 and then 0 at the end.
            const size_t n = std::min(count, bytes_.size() - position_);
            std::memcpy(buffer, bytes_.data() + position_, n);
            position_ += n;
            return n;
        }

    private:
        const Bytes& bytes_;
        size_t position_ = 0;
    };
};

std::vector<std::string> screenNames() {
    std::vector<std::string> names;
    for (int i = 0; i < 34; ++i) names.push_back("ICON_" + std::to_string(i));
    names.push_back("PANEL_LEFT");
    names.push_back("PANEL_RIGHT");
    return names;
}

// The seeds run from 8 to 43 in the order of the names, so the pictures differ from each other but
// are the same in every Factory, and both return benchmarks work on equal bytes.
void fill(Factory& factory) {
    uint32_t seed = 7;
    for (const std::string& name : screenNames())
        factory.pictures[name] = name.rfind("PANEL", 0) == 0 ? pngOf(800, 210, ++seed) : pngOf(64, 64, ++seed);
}

// Builds the screen's providers, draws each once and lets them go.
void returnToScreen(const std::vector<std::string>& names) {
    std::vector<UIF::CUIFLoadableBitmapProvider*> held;
    for (const std::string& name : names) {
        UIF::CUIFLoadableBitmapProvider* provider = UIF::getStreamedBitmap(name.c_str());
        // Taken before the provider is used and given back in the last loop, so the 36 providers
        // are held together, as on a shown screen.
        provider->retain();
        // White is the colour of the odd cells from pngOf, which gives each picture transparent
        // areas.
        provider->setTransparentColor(255, 255, 255);
        // The bitmap is asked for but not copied to a screen, so the measured time has no blitting
        // in it.
        benchmark::DoNotOptimize(provider->pegBitmap());
        held.push_back(provider);
    }
    for (UIF::CUIFLoadableBitmapProvider* provider : held) provider->release();
}

// Set by the decoding benchmark and read by the cached one. It stays 0 when the peer was filtered
// out of the run, and the ratio is then left out.
double gDecodingNs = 0;
double gMapNs = 0;

// Call it after the measuring loop and before any clean-up: it takes the time from start up to the
// call and divides it by the iterations done.
double nsPer(std::chrono::steady_clock::time_point start, const benchmark::State& state) {
    const auto spent = std::chrono::steady_clock::now() - start;
    return std::chrono::duration<double, std::nano>(spent).count() / static_cast<double>(state.iterations());
}

void BM_ReturnDecodingEveryPicture(benchmark::State& state) {
    // A fresh factory per call starts opened at 0. Making the PNGs is slow, but it is over before
    // start is taken.
    Factory factory;
    fill(factory);
    const std::vector<std::string> names = screenNames();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Emptying the cache is inside the timed loop, so its cost counts towards the peer's time.
        UIF::dropCachedPictures();
        returnToScreen(names);
    }
    gDecodingNs = nsPer(start, state);
    state.counters["ms"] = gDecodingNs / 1e6;
    state.counters["decodes"] = static_cast<double>(factory.opened) / static_cast<double>(state.iterations());
}
// Benchmarks run in the order they are registered, so this one has to stay ahead of
// BM_ReturnToTheScreen, which divides by its result.
BENCHMARK(BM_ReturnDecodingEveryPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReturnToTheScreen(benchmark::State& state) {
    Factory factory;
    fill(factory);
    const std::vector<std::string> names = screenNames();
    returnToScreen(names);  // the first showing decodes
    // Forgets the openings of the first showing; if each later return finds its pictures kept,
    // "decodes" is 0, against 36 when each is opened again.
    factory.opened = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) returnToScreen(names);
    const double ns = nsPer(start, state);
    state.counters["ms"] = ns / 1e6;
    // Below 1 means faster than decoding: 1 ms against the peer's 50 ms gives 0.02.
    if (gDecodingNs > 0) state.counters["x_decoding"] = ns / gDecodingNs;
    state.counters["decodes"] = static_cast<double>(factory.opened) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReturnToTheScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

std::vector<std::string> manyNames() {
    std::vector<std::string> names;
    for (int i = 0; i < 1000; ++i) names.push_back("SERVICE_PICTURE_" + std::to_string(i));
    return names;
}

void BM_PlainMapFind(benchmark::State& state) {
    std::unordered_map<std::string, int> map;
    const std::vector<std::string> names = manyNames();
    for (size_t i = 0; i < names.size(); ++i) map[names[i]] = static_cast<int>(i);
    const char* wanted = names.front().c_str();
    const auto start = std::chrono::steady_clock::now();
    // The map's key is std::string, so each find builds a temporary string from the characters;
    // that is part of the time compared against.
    for (auto _ : state) benchmark::DoNotOptimize(map.find(wanted));
    gMapNs = nsPer(start, state);
}
BENCHMARK(BM_PlainMapFind)->UseRealTime();

void BM_LookupAmongThousandProviders(benchmark::State& state) {
    // No Factory is alive here: the providers are looked up by name but never asked for a bitmap.
    const std::vector<std::string> names = manyNames();
    std::vector<UIF::CUIFLoadableBitmapProvider*> held;
    for (const std::string& name : names) {
        held.push_back(UIF::getStreamedBitmap(name.c_str()));
        // The reference keeps the provider alive through the timed lookups, which take none of
        // their own.
        held.back()->retain();
    }
    // The first made is the least recently used.
    const char* wanted = names.front().c_str();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(UIF::getStreamedBitmap(wanted));
    // Worked out before the releases below, so that they don't add to the lookup's time.
    if (gMapNs > 0) state.counters["x_map"] = nsPer(start, state) / gMapNs;
    for (UIF::CUIFLoadableBitmapProvider* provider : held) provider->release();
}
BENCHMARK(BM_LookupAmongThousandProviders)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
