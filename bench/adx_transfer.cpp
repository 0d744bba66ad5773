// bench-deps: adx spds spdi ucswin32 iopi iopmgr sdd sddi sddwin32 fsai fsawin32 pari msgi framework mmu ossi osswin32
// platform A host's "StoreFile" and "LoadFile" of a 4 MiB file on "PC_CARD" over loopback TCP: the request datagrams on
// port 4, through the TCP host channel, the serial protocol, the data-exchange service, the storage command, the device
// manager and the card device to the disk of a temporary working folder, and the answer frames back. Its peer in the
// same run sends the same 4 MiB over a raw loopback socket and receives them back. Each prints MB/s and the ratio of
// its time to the peer's.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "adx/cadxmsgbusclient.h"
#include "adx/cservice.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "iopi/iiopointmgr.h"
#include "iopmgr/ciopointmgr.h"
#include "sdd/cdevicemgr.h"
#include "sddi/idevicemgr.h"
#include "sddwin32/cwin32fsdevice.h"
#include "spds/cserialprotokollmgr.h"
#include "spds/cspdcontextholder.h"
#include "support/benchthreads.h"
#include "support/loopback.h"
#include "ucswin32/ccommunicationchanneltcpip.h"

namespace {

constexpr std::size_t kFileBytes = 4u * 1024u * 1024u;
constexpr std::size_t kDatagramPayload = 1886;

double gRawSeconds = 0;  // one way of the raw socket, per 4 MiB

std::string field(const std::string& tag, const std::string& value) {
    return bench::u32(uint32_t(tag.size())) + tag + bench::u32(uint32_t(value.size())) + value;
}
std::string record(const std::string& name, const std::string& fields, const std::string& data = {}) {
    return bench::u32(uint32_t(name.size())) + name + bench::u32(uint32_t(fields.size())) + fields + data;
}
// The frame cut into port-4 datagrams: port, flag 0, last, length, payload.
std::string datagrams(const std::string& body) {
    const std::string frame = std::string("\xAA\x77\x23\x55", 4) + bench::u32(uint32_t(body.size())) + body;
    std::string out;
    for (std::size_t at = 0; at < frame.size(); at += kDatagramPayload) {
        const std::size_t n = std::min(kDatagramPayload, frame.size() - at);
        out += std::string{4, 0, static_cast<char>(at + n == frame.size() ? 1 : 0)};
        out += bench::u32(uint32_t(n)) + frame.substr(at, n);
    }
    return out;
}

std::string content() {
    std::string bytes(kFileBytes, '\0');
    uint32_t x = 12345;
    for (char& c : bytes) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
    return bytes;
}

bool sendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// One answer frame's body, gathered from its port-4 datagrams.
// The host reads what the machine sends in large blocks into one buffer it
// keeps, as a host program would, and takes the datagrams out of them.
class HostReader {
public:
    bool take(int fd, char* out, std::size_t n) {
        if (fd != fd_) {
            fd_ = fd;
            from_ = to_ = 0;
        }
        while (n > 0) {
            if (from_ == to_) {
                from_ = to_ = 0;
                const ssize_t r = ::recv(fd, buffer_.data(), buffer_.size(), 0);
                if (r <= 0) return false;
                to_ = static_cast<std::size_t>(r);
            }
            const std::size_t k = std::min(n, to_ - from_);
            std::memcpy(out, buffer_.data() + from_, k);
            from_ += k;
            out += k;
            n -= k;
        }
        return true;
    }

private:
    int fd_ = -1;
    std::vector<char> buffer_ = std::vector<char>(256 * 1024);
    std::size_t from_ = 0;
    std::size_t to_ = 0;
};

// The body follows the frame's marker and length; the record is joined in a
// buffer kept from one answer to the next.
bool readAnswer(int fd, std::string& body) {
    static HostReader host;
    static std::string record;
    record.clear();
    for (;;) {
        char head[7];
        if (!host.take(fd, head, sizeof head)) return false;
        uint32_t n = 0;
        for (int i = 3; i >= 0; --i) n = (n << 8) | static_cast<unsigned char>(head[3 + i]);
        const std::size_t had = record.size();
        record.resize(had + n);
        if (!host.take(fd, record.data() + had, n)) return false;
        if (head[0] != 4) {
            record.resize(had);
            continue;
        }
        if (head[2] != 0) break;
    }
    if (record.size() < 8) return false;
    body.assign(record, 8);
    return true;
}

void BM_RawLoopback4MiB(benchmark::State& state) {
    const std::string bytes = content();
    uint16_t port = 0;
    const int listener = bench::listenOnLoopback(port);
    std::thread echo([listener] {
        const int fd = ::accept(listener, nullptr, nullptr);
        std::string buffer(kFileBytes, '\0');
        while (bench::readAll(fd, buffer.data(), buffer.size()) && sendAll(fd, buffer)) {
        }
        ::close(fd);
    });
    const int client = bench::connectTo(port);
    std::string back(kFileBytes, '\0');
    const auto start = std::chrono::steady_clock::now();
    int64_t trips = 0;
    for (auto _ : state) {
        if (!sendAll(client, bytes) || !bench::readAll(client, back.data(), back.size()))
            state.SkipWithError("echo failed");
        ++trips;
    }
    gRawSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(trips) / 2;
    state.counters["MB_per_s"] = double(kFileBytes) / 1e6 / gRawSeconds;
    std::printf("raw loopback: %.1f MB/s each way\n", double(kFileBytes) / 1e6 / gRawSeconds);
    ::close(client);
    echo.join();
    ::close(listener);
}
BENCHMARK(BM_RawLoopback4MiB)->UseRealTime()->Unit(benchmark::kMillisecond);

// The program's stack on a temporary working folder with the card devices.
class Stack {
public:
    Stack() {
        char pattern[] = "/tmp/tqxbench_XXXXXX";
        folder_ = ::mkdtemp(pattern);
        std::filesystem::create_directories(folder_ + "/AppData/PC_CARD/Backup");
        std::filesystem::create_directories(folder_ + "/AppData/EBY_PC_CARD");
        bench::startFramework();
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(folder_ + "/prog"));
        SDDI::IDeviceMGR::setInstance(new SDD::CDeviceMGR());
        SDDWin32::createWin32Devices();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        channel_ = new UCSWin32::CCommunicationChannelTcpIp(SPDS::CSerialProtokollMGR::kChannelName, 0);
        manager_ = new SPDS::CSerialProtokollMGR();
        manager_->createContexts(channel_, spd_.thread());
        adx_.run([&] {
            client_ = new ADX::CADXMsgBusClient(adx_.thread());
            client_->startBehavior();
            service_ = new ADX::CService(*client_, adx_.thread(), manager_);
            service_->start();
        });
        while (host_ < 0) host_ = bench::connectTo(channel_->getListeningPort());
    }
    ~Stack() {
        adx_.run([&] {
            delete service_;
            delete client_;
        });
        SPDS::CSpdContextHolder::getInstance()->detachAll();
        ::close(host_);
        delete channel_;
        SPDS::CSpdContextHolder::destroyInstance();
        delete manager_;
        IOPI::IIOPointMGR::deleteInstance();
        SDDWin32::deleteWin32Devices();
        SDDI::IDeviceMGR::deleteInstance();
        FSAI::IAbstractFactory::deleteInstance();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    int host() const { return host_; }
    std::string card(const std::string& name) const { return folder_ + "/AppData/PC_CARD/" + name; }

private:
    std::string folder_;
    bench::WorkingThread spd_{"SPD", 12};
    bench::WorkingThread adx_{"ADX", 20};
    UCSWin32::CCommunicationChannelTcpIp* channel_ = nullptr;
    SPDS::CSerialProtokollMGR* manager_ = nullptr;
    ADX::CADXMsgBusClient* client_ = nullptr;
    ADX::CService* service_ = nullptr;
    int host_ = -1;
};

Stack* gStack = nullptr;

void report(benchmark::State& state, const char* what, double seconds) {
    const double rate = double(kFileBytes) / 1e6 / seconds;
    state.counters["MB_per_s"] = rate;
    if (gRawSeconds > 0) state.counters["time_to_raw"] = seconds / gRawSeconds;
    std::printf("%s 4 MiB: %.1f MB/s, raw loopback %.1f MB/s, time ratio %.2f\n", what, rate,
                gRawSeconds > 0 ? double(kFileBytes) / 1e6 / gRawSeconds : 0.0,
                gRawSeconds > 0 ? seconds / gRawSeconds : 0.0);
}

void BM_StoreFile4MiB(benchmark::State& state) {
    if (gStack == nullptr) gStack = new Stack();
    const std::string request = datagrams(record("StoreFile", field("Path", "PC_CARD/big.bin"), content()));
    std::string body;
    // Untimed: the first transfer of a run also pays for the process's first
    // large allocations.
    if (!sendAll(gStack->host(), request) || !readAnswer(gStack->host(), body)) state.SkipWithError("StoreFile failed");
    std::filesystem::remove(gStack->card("BIG.BIN"));
    double seconds = 0;
    int64_t stores = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!sendAll(gStack->host(), request) || !readAnswer(gStack->host(), body) ||
            body.find("true") == std::string::npos)
            state.SkipWithError("StoreFile failed");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++stores;
        state.PauseTiming();
        std::filesystem::remove(gStack->card("BIG.BIN"));
        state.ResumeTiming();
    }
    report(state, "StoreFile", seconds / double(stores));
}
BENCHMARK(BM_StoreFile4MiB)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_LoadFile4MiB(benchmark::State& state) {
    if (gStack == nullptr) gStack = new Stack();
    const std::string bytes = content();
    {
        std::FILE* f = std::fopen(gStack->card("LOAD.BIN").c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    const std::string request = datagrams(record("LoadFile", field("Path", "PC_CARD/LOAD.BIN")));
    std::string body;
    if (!sendAll(gStack->host(), request) || !readAnswer(gStack->host(), body)) state.SkipWithError("LoadFile failed");
    const auto start = std::chrono::steady_clock::now();
    int64_t loads = 0;
    for (auto _ : state) {
        if (!sendAll(gStack->host(), request) || !readAnswer(gStack->host(), body) || body.size() < kFileBytes ||
            body.compare(body.size() - kFileBytes, kFileBytes, bytes) != 0)
            state.SkipWithError("LoadFile failed");
        ++loads;
    }
    report(state, "LoadFile",
           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(loads));
    delete gStack;
    gStack = nullptr;
}
BENCHMARK(BM_LoadFile4MiB)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
