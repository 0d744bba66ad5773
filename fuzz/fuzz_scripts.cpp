// fuzz-deps: cmdi thm thmi msgi framework fsawin32 ossi osswin32 platform
// The script engine on arbitrary text, by the three roads a script comes from
// outside: byte 0 chooses the road (its value modulo 3: 0 the text as a host's
// port-2 script, 1 the text as the executer's script file, the card's autorun
// script; 2 a host's script that includes the text as a file through
// CCmdFromFile), the other bytes are the text. The script is loaded and run
// with terminate-when-done on a thread of the thread manager, as the
// interpreter runs it, while a manual tick moves time on so that its timed
// commands run out; a script still running after ten seconds of ticks is
// terminated. The files lie in a temporary working folder (workingfolder.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "cmdi/ccmdexecuter.h"
#include "cmdi/cmdiregistration.h"
#include "workingfolder.h"
#include "workerthread.h"

namespace {

constexpr uint32_t kMaxTicks = 1000;  // ten seconds of the 10 ms tick

// Reported on the script's thread.
struct Client : CMDI::CCmdExecuter::ICmdExecuterCB {
    void onFailed() override { ended = true; }
    void onSuccessful() override { ended = true; }
    bool ended = false;
};

struct Setup : fuzzsupport::FileAccess, fuzzsupport::Framework {
    Setup() : FileAccess("scripts"), worker("CSI") { CMDI::registerCreators(); }
    fuzzsupport::WorkerThread worker;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    if (size < 1) return 0;
    const int road = data[0] % 3;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (road == 1) setup.folder.write("script.xml", data + 1, size - 1);
    if (road == 2) setup.folder.write("include.xml", data + 1, size - 1);

    Client client;
    CMDI::CCmdExecuter* executer = nullptr;
    bool running = false;
    setup.worker.onThread([&] {
        executer = new CMDI::CCmdExecuter(nullptr);
        bool loaded = false;
        if (road == 0) {
            loaded = executer->loadString(text);
        } else if (road == 1) {
            loaded = executer->load("script.xml");
        } else {
            loaded = executer->loadString(
                "<OBJECT><CCmdComposite><Commands><Element v=\"CCmdFromFile\"><FileName>include.xml</FileName>"
                "</Element></Commands></CCmdComposite></OBJECT>");
        }
        if (!loaded) {
            executer->terminate();
            return;
        }
        running = true;
        executer->run(&client, true);
    });
    for (uint32_t tick = 0; running && tick < kMaxTicks; ++tick) {
        setup.tick.advance(1);
        setup.worker.onThread([&] { running = !client.ended; });
    }
    // The executer ends itself once its script has ended; else it is ended here.
    setup.worker.onThread([&] {
        if (!client.ended && running) executer->terminate();
    });
    setup.worker.onThread([] {});
    return 0;
}
