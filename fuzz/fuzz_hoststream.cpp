// fuzz-deps: spds spdi iopi bti seri thm thmi msgi framework ossi osswin32 platform
// The raw byte stream of the host channel, before any protocol: every byte a host sends passes
// the serial protocol's contexts, which cut it into datagrams (port, flags, 32-bit length,
// payload), join them into records per port, answer the control port (pings, announcements) and
// close the connection on a length above the limit or a host that sends without taking its
// answers. The input is what a host sends on one connection, over an in-memory channel, to the
// contexts on a thread of the thread manager; the ports 1, 2, 4, 6 and 22 are open with owners
// that read each record as it comes (port 4 keeps the heads of records above 64 KB, as the data
// exchange asks), port 5 with one that reads only at the end. The host leaves at the input's
// end, and the next input comes on a new connection.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "machine/spds/memorychannel.h"
#include "spdi/iprotokollcb.h"
#include "spdi/iprotokollport.h"
#include "spds/cserialprotokollmgr.h"
#include "spds/spdslimits.h"
#include "workerthread.h"

namespace {

// Reads the records of its port, at once or when told to.
struct Owner : SPDI::IProtokollCB {
    explicit Owner(bool eager) : eager(eager) {}
    void onConnectionFailed() override {}
    void onStreamError() override {}
    void onReceived() override {
        if (eager) readAll();
    }
    void onSent() override {}
    void readAll() {
        for (auto reader = port->getReader(); !reader.isNull(); reader = port->getReader()) {
            char bytes[512];
            while (reader->isValid() && reader->readRaw(bytes, sizeof bytes) == sizeof bytes) {
            }
        }
    }
    bool eager;
    SPDI::IProtokollPort* port = nullptr;
};

struct Setup : fuzzsupport::OsServices, fuzzsupport::Framework {
    Setup() : worker("SPD") {
        worker.onThread([&] {
            manager.createContexts(&channel, worker.owner.getThread());
            for (const uint8_t number : {1, 2, 4, 5, 6, 22}) {
                owners.push_back(std::make_unique<Owner>(number != 5));
                owners.back()->port = manager.openPort(number, owners.back().get());
                if (owners.back()->port == nullptr) std::abort();
                if (number == 4) owners.back()->port->keepHeadsAbove(SPDS::kRecordHeadBytes, SPDS::kRecordHeadBytes);
            }
        });
    }
    // Until the contexts take no more of what the host sent.
    void settle() {
        for (std::size_t before = channel.waiting() + 1; before != channel.waiting();) {
            before = channel.waiting();
            worker.onThread([] {});
        }
        worker.onThread([&] { channel.takeSent(); });
    }
    fuzzsupport::WorkerThread worker;
    spds_tests::spdstest::MemoryChannel channel;
    SPDS::CSerialProtokollMGR manager;
    std::vector<std::unique_ptr<Owner>> owners;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    setup.worker.onThread([&] { setup.channel.connectPeer(); });
    setup.settle();
    setup.worker.onThread([&] { setup.channel.feed(bytes); });
    setup.settle();
    setup.worker.onThread([&] {
        for (const auto& owner : setup.owners) owner->readAll();
    });
    setup.settle();
    setup.worker.onThread([&] { setup.channel.dropPeer(); });
    setup.settle();
    return 0;
}
