// bench-deps: pla seri fsawin32 fsai framework osswin32 bti tcsi mmu ossi platform
// Reading a 10 MB deflated ZIP member through the archive reader, against
// "unzip -p" of the same member in the same run; the second benchmark reports
// the ratio of the two times (below 1: the reader is faster).
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "fsai/ireader.h"
#include "fsawin32/cfileaccessfactory.h"
#include "osswin32/cosservicemgr.h"
#include "pla/czipfilehandler.h"

namespace {

constexpr std::size_t kSize = 10u * 1024u * 1024u;
OSSWin32::COSServiceMGR gService;

struct Archive {
    std::string root;
    PLA::CZIPFileHandler* handler = nullptr;
    double readerSeconds = 0;
    Archive() {
        char dir[] = "/tmp/pla_zipXXXXXX";
        root = mkdtemp(dir);
        ::mkdir((root + "/AppData").c_str(), 0700);
        // Text-like content: compresses as resource files do (about 3:1).
        std::string data(kSize, '\0');
        uint32_t x = 1;
        for (auto& c : data) {
            x = x * 1103515245u + 12345u;
            c = "abcdefghijklmnop <>/=\n\"0123456789"[(x >> 16) % 34];
        }
        std::ofstream(root + "/AppData/member.txt", std::ios::binary) << data;
        const std::string cmd = "cd '" + root + "/AppData' && zip -q big.zip member.txt && rm member.txt";
        if (std::system(cmd.c_str()) != 0) std::abort();
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(root + "/prog"));
        handler = new PLA::CZIPFileHandler();
    }
    ~Archive() {
        delete handler;
        FSAI::IAbstractFactory::deleteInstance();
        std::system(("rm -rf '" + root + "'").c_str());
    }
};

Archive& archive() {
    static Archive a;
    return a;
}

void BM_ZipMemberReader(benchmark::State& state) {
    Archive& a = archive();
    std::vector<char> buffer(64 * 1024);
    std::size_t total = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        PLA::CZIPFileHandler::releaseContainer("big.zip");  // the directory is read each time too
        auto container = PLA::CZIPFileHandler::openContainer("big.zip");
        container->open();
        auto reader = container->openReader("member.txt");
        total = 0;
        for (uint32_t n; (n = reader->read(buffer.data(), static_cast<uint32_t>(buffer.size()))) > 0;) total += n;
        if (total != kSize) state.SkipWithError("short read");
    }
    a.readerSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}
BENCHMARK(BM_ZipMemberReader)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_UnzipP(benchmark::State& state) {
    Archive& a = archive();
    std::vector<char> buffer(64 * 1024);
    const std::string cmd = "unzip -p '" + a.root + "/AppData/big.zip' member.txt";
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        FILE* pipe = popen(cmd.c_str(), "r");
        std::size_t total = 0;
        for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) total += n;
        pclose(pipe);
        if (total != kSize) state.SkipWithError("short read");
    }
    const double unzipSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                                static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
    state.counters["reader_to_unzip_ratio"] = a.readerSeconds / unzipSeconds;
}
BENCHMARK(BM_UnzipP)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
