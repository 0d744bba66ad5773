// fuzz-deps: mac cmdi thm thmi msgi framework fsawin32 ossi osswin32 platform
// The card's start-up file "PC_CARD\AppData\autorun.xml" on arbitrary text, as the start reads it:
// the text is the file in a temporary working folder (workingfolder.h); it is loaded, its run
// mode and sub-mode are looked up by name, and the script it names is loaded and run on a thread
// of the thread manager while a manual tick moves time on, as the start runs it (nobody waits
// for it; it ends itself). The working folder holds a few scripts for it to name: one that
// succeeds after a wait, one that fails, and one that is no script.
#include <cstddef>
#include <cstdint>
#include <string>

#include "cmdi/cmdiregistration.h"
#include "mac/cmacautorunner.h"
#include "workingfolder.h"
#include "workerthread.h"

namespace {

constexpr uint32_t kTicks = 20;  // 200 ms of the 10 ms tick: the named scripts' waits run out

struct Setup : fuzzsupport::FileAccess, fuzzsupport::Framework {
    Setup() : FileAccess("autorun"), worker("MAC") {
        CMDI::registerCreators();
        folder.emptyFolder("PC_CARD/AppData");
        const auto file = [&](const std::string& name, const std::string& text) {
            folder.write(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
        };
        file("PC_CARD/START.XML",
             "<root><CCmdComposite><Commands><Element v=\"CCmdSetVariable\"><Name>started</Name><Value>1</Value>"
             "</Element><Element v=\"CCmdWait\"><TimeoutMs>50</TimeoutMs></Element></Commands></CCmdComposite>"
             "</root>");
        file("PC_CARD/FAIL.XML",
             "<root><CCmdComposite><Commands><Element v=\"CCmdFail\"></Element></Commands></CCmdComposite></root>");
        file("PC_CARD/TEXT.XML", "<root><autorunner><MainMode>Sewing</MainMode></autorunner></root>");
    }
    fuzzsupport::WorkerThread worker;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    setup.folder.write("PC_CARD/AppData/autorun.xml", data, size);
    setup.worker.onThread([] {
        MAC::CMACAutorunner autorunner;
        if (!autorunner.load()) return;
        int32_t runMode = 0;
        int32_t subMode = 0;
        (void)autorunner.getModes(runMode, subMode);
        (void)autorunner.runScript();
    });
    for (uint32_t tick = 0; tick < kTicks; ++tick) {
        setup.tick.advance(1);
        setup.worker.onThread([] {});
    }
    return 0;
}
