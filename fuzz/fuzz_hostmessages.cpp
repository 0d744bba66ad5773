// fuzz-deps: mgc aodi asli ccvi cmdi ebyi exmi ffxi ffyi hsci iopi kici kwli lmsi maci miei mrpi mssi msgi
// fuzz-deps: nbci npxi pari pdci pfei pfpi srci swci tcs ttai ufyi uimsg umsi usci usp ussi vfmi wfci
// fuzz-deps: thm thmi framework ossi osswin32 platform
// Requests of the host on port 6 on arbitrary text, as the message controller
// serves them: the sender reads the message whose class the text names (the
// message classes of every package but the serial protocol's are registered),
// sends it on its class's channel and writes its reply; the receiver, subscribed
// to every class, writes the copy of each message delivered, on their thread.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "mgc/cmessagereceiver.h"
#include "mgc/cmessagesender.h"
#include "msgi/imsgfactory.h"
#include "messageclasses.h"
#include "workerthread.h"

namespace {

struct Setup : fuzzsupport::OsServices, fuzzsupport::Framework {
    Setup() : worker("MGC") {
        fuzzsupport::registerMessageClasses();
        worker.onThread([&] {
            sender = std::make_unique<MGC::CMessageSender>(worker.owner.getThread());
            receiver = std::make_unique<MGC::CMessageReceiver>(worker.owner.getThread());
            for (const std::string& name : MSGI::IMsgFactory::instance().getClassNames())
                receiver->process("<Register>1 </Register><MessageName>\"" + name + "\"</MessageName>");
        });
    }
    fuzzsupport::WorkerThread worker;
    std::unique_ptr<MGC::CMessageSender> sender;
    std::unique_ptr<MGC::CMessageReceiver> receiver;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    const std::string request(reinterpret_cast<const char*>(data), size);
    setup.worker.onThread([&] { setup.sender->process(request); });
    // The copies of what was delivered, queued behind the request.
    setup.worker.onThread([] {});
    return 0;
}
