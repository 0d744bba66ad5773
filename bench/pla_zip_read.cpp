// bench-deps: pla seri fsawin32 fsai framework osswin32 bti tcsi mmu ossi platform
// Reading a 10 MB deflated ZIP member through the archive reader, against
// "unzip -p" of the same member and against its plain read with zlib: the
// member's compressed bytes read from the file at once, raw-inflated into a
// 64 kB buffer and their CRC-32 taken, in the same run. The peers report the
// ratio of the reader's time to theirs ("reader_to_unzip_ratio",
// "reader_x_zlib_crc"; below 1: the reader is faster).
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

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
#include "support/iterations.h"

namespace {

// 10,485,760 bytes. The member is generated at this size, and each benchmark compares its total
// with it to detect a short read.
constexpr std::size_t kSize = 10u * 1024u * 1024u;
OSSWin32::COSServiceMGR gService;

// Generates the archive once and holds what the three benchmarks share: its directory, the handler
// and the reader's time that the peers divide by.
struct Archive {
    std::string root;
    PLA::CZIPFileHandler* handler = nullptr;
    // Average seconds per read of the member. BM_ZipMemberReader sets it and the two peers read
    // it, so it has to run before them; otherwise their ratios are 0.
    double readerSeconds = 0;
    Archive() {
        char dir[] = "/tmp/pla_zipXXXXXX";
        root = mkdtemp(dir);
        ::mkdir((root + "/AppData").c_str(), 0700);
        // Text-like content: compresses as resource files do (about 3:1).
        std::string data(kSize, '\0');
        // The fixed seed and the wrapping 32-bit arithmetic produce the same content in each run,
        // so timings compare. The first step gives x = 1103527590; shifted by 16 that is 16838,
        // and modulo 34 it is 8, the letter 'i'. The upper bits are taken because the low bits of
        // such a generator repeat after short periods.
        uint32_t x = 1;
        for (auto& c : data) {
            x = x * 1103515245u + 12345u;
            c = "abcdefghijklmnop <>/=\n\"0123456789"[(x >> 16) % 34];
        }
        // The temporary stream is closed when the statement ends, so zip finds the whole file.
        std::ofstream(root + "/AppData/member.txt", std::ios::binary) << data;
        // Changing into the directory first stores the member under its bare name, as openReader
        // and unzip ask for it. The commands are chained with &&, so a failure of an earlier one
        // also reaches the check below.
        const std::string cmd = "cd '" + root + "/AppData' && zip -q big.zip member.txt && rm member.txt";
        if (std::system(cmd.c_str()) != 0) std::abort();
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(root + "/prog"));
        handler = new PLA::CZIPFileHandler();
    }
    // Mirrors the constructor: the handler was created after the factory was set, so it is deleted
    // before the factory goes.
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
        // The reader may return less than a full buffer; 0 ends the loop. With 64 kB per call the
        // member takes at least 160 reads.
        for (uint32_t n; (n = reader->read(buffer.data(), static_cast<uint32_t>(buffer.size()))) > 0;) total += n;
        if (total != kSize) state.SkipWithError("short read");
    }
    a.readerSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}
BENCHMARK(BM_ZipMemberReader)->Iterations(bench::iterations(10))->UseRealTime()->Unit(benchmark::kMillisecond);

// The time covers starting the shell and the unzip process as well as the transfer through the
// pipe, since popen is called anew in each iteration.
void BM_UnzipP(benchmark::State& state) {
    Archive& a = archive();
    std::vector<char> buffer(64 * 1024);
    const std::string cmd = "unzip -p '" + a.root + "/AppData/big.zip' member.txt";
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        FILE* pipe = popen(cmd.c_str(), "r");
        std::size_t total = 0;
        for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) total += n;
        // Waits for the child to exit, so its whole run falls inside the measured time.
        pclose(pipe);
        if (total != kSize) state.SkipWithError("short read");
    }
    const double unzipSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                                static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
    // For example, 20 ms for the reader against 40 ms for unzip gives 0.5.
    state.counters["reader_to_unzip_ratio"] = a.readerSeconds / unzipSeconds;
}
BENCHMARK(BM_UnzipP)->Iterations(bench::iterations(10))->UseRealTime()->Unit(benchmark::kMillisecond);

// Reads a little-endian number of at most 4 bytes, starting from the last and most significant
// one: the bytes 34 12 (hex) give 0x12 first, then 0x12 << 8 | 0x34 = 0x1234.
uint32_t le(const unsigned char* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

void BM_ZlibAndCrc(benchmark::State& state) {
    Archive& a = archive();
    const std::string path = a.root + "/AppData/big.zip";
    std::vector<unsigned char> out(64 * 1024);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // The only member: its local header at the start, its data after the header's name and extra field.
        FILE* file = std::fopen(path.c_str(), "rb");
        // The fixed part of a ZIP local file header: the compressed size is at offset 18, the name
        // length at 26 and the extra field length at 28.
        unsigned char header[30];
        if (file == nullptr || std::fread(header, 1, sizeof header, file) != sizeof header) std::abort();
        const uint32_t compressed = le(header + 18, 4);
        std::vector<unsigned char> input(compressed);
        // Skips the two variable fields relative to the end of the 30 bytes just read. The name
        // "member.txt" takes 10 bytes, so an extra field of 28 would put the data at offset 68.
        std::fseek(file, static_cast<long>(le(header + 26, 2) + le(header + 28, 2)), SEEK_CUR);
        if (std::fread(input.data(), 1, compressed, file) != compressed) std::abort();
        std::fclose(file);
        // Zero-initialised, so zlib uses its default allocation functions.
        z_stream stream{};
        // Negative window bits select raw deflate data, as ZIP members carry no zlib header or
        // trailer.
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) std::abort();
        stream.next_in = input.data();
        stream.avail_in = compressed;
        uLong crc = crc32(0L, Z_NULL, 0);
        std::size_t total = 0;
        int r = Z_OK;
        // The whole input is already in place, so a pass only renews the output buffer. The loop
        // ends on Z_STREAM_END or on an error, and the check after it tells the two apart.
        while (r == Z_OK) {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            r = inflate(&stream, Z_SYNC_FLUSH);
            // The bytes produced by this pass: a full buffer leaves avail_out at 0 and gives
            // 65,536, while the last pass may give fewer.
            const std::size_t n = out.size() - stream.avail_out;
            crc = crc32(crc, out.data(), static_cast<uInt>(n));
            total += n;
        }
        inflateEnd(&stream);
        // Nothing else reads the final CRC; this keeps the compiler from dropping its computation.
        benchmark::DoNotOptimize(crc);
        if (r != Z_STREAM_END || total != kSize) state.SkipWithError("short inflate");
    }
    const double plainSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                                static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
    state.counters["reader_x_zlib_crc"] = a.readerSeconds / plainSeconds;
}
BENCHMARK(BM_ZlibAndCrc)->Iterations(bench::iterations(10))->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
