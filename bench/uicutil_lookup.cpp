// bench-deps: uicutil uif pla seri fsawin32 fsai framework osswin32 bti tcsi mmu ossi peg platform
// The resource factory's lookup of a bitmap found in the third archive it searches (skin,
// graphics, then language), the decode of a 64 x 64 PNG read through it by a bitmap provider,
// and a plain ZIP member read of the same bytes in the same run; the last benchmark reports the
// ratio of a lookup with its read to the plain read (above 1: the lookup costs more).
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fsai/ireader.h"
#include "fsawin32/cfileaccessfactory.h"
#include "peg/pegpng.h"
#include "pla/czipfilehandler.h"
#include "support/benchthreads.h"
#include "uicutil/cuibitmapstreamfactory.h"
#include "uif/cuifstreamedbitmapprovider.h"

namespace {

struct Resources {
    std::string root;
    std::unique_ptr<PLA::CZIPFileHandler> zip;
    std::unique_ptr<bench::WorkingThread> ui;
    std::unique_ptr<UICUtil::CUIBitmapStreamFactory> factory;
    double lookupSeconds = 0;
    double plainSeconds = 0;
    Resources() {
        char dir[] = "/tmp/uicutil_lookupXXXXXX";
        root = mkdtemp(dir);
        const std::string appData = root + "/AppData";
        ::mkdir(appData.c_str(), 0700);
        std::vector<peg::PegColour> pixels(64 * 64);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<peg::PegColour>(i * 2654435761u) & 0xFFFFFF;
        const peg::PegRectangle rect = peg::PegRectangle::of(0, 0, 63, 63);
        if (!peg::writePng(appData + "/pic.png", pixels.data(), 64, 64, 64, rect)) std::abort();
        const std::string cmd = "cd '" + appData +
                                "' && cp pic.png other.png && zip -q ui_skin_1.zip other.png && "
                                "zip -q ui_graphics.zip other.png && zip -q ui_language_english.zip pic.png && "
                                "rm pic.png other.png";
        if (std::system(cmd.c_str()) != 0) std::abort();
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(root + "/prog"));
        zip = std::make_unique<PLA::CZIPFileHandler>();
        bench::startFramework();
        ui = std::make_unique<bench::WorkingThread>("WinThread", 21);
        ui->run([&] {
            factory = std::make_unique<UICUtil::CUIBitmapStreamFactory>();
            factory->selectSkin(1);
        });
    }
    ~Resources() {
        ui->run([&] { factory.reset(); });
        ui.reset();
        zip.reset();
        FSAI::IAbstractFactory::deleteInstance();
        std::system(("rm -rf '" + root + "'").c_str());
    }
};

Resources& resources() {
    static Resources r;
    return r;
}

size_t readAll(UIF::CUIFStreamedBitmapProvider::IStreamReader& reader, std::vector<uint8_t>& buffer) {
    buffer.resize(reader.size());
    return reader.read(buffer.data(), buffer.size());
}

void BM_OpenStreamThirdArchive(benchmark::State& state) {
    Resources& r = resources();
    std::vector<uint8_t> buffer;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::unique_ptr<UICUtil::CUIBitmapStreamFactory::CStreamReader> reader(r.factory->openStream("pic"));
        if (!reader || readAll(*reader, buffer) == 0) state.SkipWithError("not found");
    }
    r.lookupSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OpenStreamThirdArchive)->MinTime(0.5)->UseRealTime();

void BM_DecodeThroughLookup(benchmark::State& state) {
    Resources& r = resources();
    for (auto _ : state) {
        UIF::CUIFStreamedBitmapProvider provider;
        provider.initFromReader(r.factory->openStream("pic"));
        if (!provider.pegBitmap()) state.SkipWithError("not decoded");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeThroughLookup)->MinTime(0.5)->UseRealTime();

void BM_PlainMemberRead(benchmark::State& state) {
    Resources& r = resources();
    std::vector<uint8_t> buffer(64 * 1024);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        auto container = PLA::CZIPFileHandler::openContainer("ui_language_english.zip");
        auto reader = container->openReader("pic.png");
        if (reader.isNull() || reader->read(buffer.data(), static_cast<uint32_t>(buffer.size())) == 0)
            state.SkipWithError("not read");
    }
    r.plainSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                     static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    // The lookup's time over the plain read's, both of this run.
    if (r.lookupSeconds > 0 && r.plainSeconds > 0) state.counters["lookup_x_plain"] = r.lookupSeconds / r.plainSeconds;
}
BENCHMARK(BM_PlainMemberRead)->MinTime(0.5)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
