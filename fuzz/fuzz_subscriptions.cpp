// fuzz-deps: mgc aodi asli ccvi cmdi ebyi exmi ffxi ffyi hsci iopi kici kwli lmsi maci miei mrpi mssi msgi
// fuzz-deps: nbci npxi pari pdci pfei pfpi srci swci tcs ttai ufyi uimsg umsi usci usp ussi vfmi wfci
// fuzz-deps: thm thmi framework ossi osswin32 platform
// Sequences of a host's subscriptions on port 5, with requests on port 6 between them whose
// messages the subscriptions copy, as the message controller serves them on its thread. The
// input is a sequence of records, each one byte of kind and two of length (least significant
// first), then as many bytes as there are (fewer at the input's end): an odd kind is a port-5
// request (subscribe to or unsubscribe from a class by name), an even one a port-6 request (a
// message by class name with its fields), sent and copied to the subscribed receivers before the
// next record. The message classes of every package but the serial protocol's are registered;
// each input starts with a fresh receiver, which leaves with its subscriptions at the input's end.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "messageclasses.h"
#include "mgc/cmessagereceiver.h"
#include "mgc/cmessagesender.h"
#include "workerthread.h"

namespace {

struct Setup : fuzzsupport::OsServices, fuzzsupport::Framework {
    Setup() : worker("MGC") {
        fuzzsupport::registerMessageClasses();
        worker.onThread([&] { sender = std::make_unique<MGC::CMessageSender>(worker.owner.getThread()); });
    }
    fuzzsupport::WorkerThread worker;
    std::unique_ptr<MGC::CMessageSender> sender;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    std::unique_ptr<MGC::CMessageReceiver> receiver;
    setup.worker.onThread([&] { receiver = std::make_unique<MGC::CMessageReceiver>(setup.worker.owner.getThread()); });
    for (size_t at = 0; at + 3 <= size;) {
        const bool subscription = (data[at] & 1) != 0;
        const size_t length = std::min<size_t>(data[at + 1] | (data[at + 2] << 8), size - at - 3);
        const std::string request(reinterpret_cast<const char*>(data + at + 3), length);
        at += 3 + length;
        setup.worker.onThread([&] {
            if (subscription) {
                receiver->process(request);
            } else {
                setup.sender->process(request);
            }
        });
        // The copies of what was delivered, queued behind the request.
        setup.worker.onThread([] {});
    }
    setup.worker.onThread([&] { receiver.reset(); });
    return 0;
}
