// fuzz-deps: csi cmdi spdi seri thm thmi msgi framework fsawin32 ossi osswin32 platform
// The remote script interpreter's two ports on arbitrary records, as a host sends them: port 2
// with its framing (start tag, length field, script, end tag) and port 22, the running script's
// variables ("?", "name ?", "name value", "$abort ..."). The input is a sequence of records, each
// one byte of kind and two of length (least significant first), then as many bytes as there are
// (fewer at the input's end): an odd kind feeds the record to port 2, an even one to port 22, and
// kind / 2 ticks of 10 ms pass after it, so that the scripts' timed commands run. The interpreter
// is made for each input on a thread of the thread manager, with in-memory ports under it; a
// script still running at the input's end is aborted through port 22, as a host aborts it, given
// a second of ticks, and dropped with the interpreter, as the end of the subsystem drops it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cmdi/cmdiregistration.h"
#include "csi/ccommandscriptinterpreter.h"
#include "seri/cbinarybufferwriter.h"
#include "support/protocolport.h"
#include "workingfolder.h"
#include "workerthread.h"

namespace {

constexpr uint32_t kEndTicks = 100;  // a second of the 10 ms tick

struct Setup : fuzzsupport::FileAccess, fuzzsupport::Framework {
    Setup() : FileAccess("scriptports"), worker("CSI") { CMDI::registerCreators(); }
    fuzzsupport::WorkerThread worker;
    testsupport::FakeSerialProtokollMGR protocol;
};

// A port-22 record of one string, as a host writes it.
std::string variableRecord(const std::string& text) {
    std::string bytes;
    {
        SERI::CBinaryBufferWriter writer(&bytes, nullptr, 0);
        writer << text;
        writer.flush();
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    CSI::CCommandScriptInterpreter* interpreter = nullptr;
    setup.worker.onThread([&] {
        interpreter = new CSI::CCommandScriptInterpreter(setup.worker.owner.getThread());
        if (!interpreter->openPorts(&setup.protocol) || !interpreter->start()) std::abort();
    });
    testsupport::ProtocolPort* scripts = setup.protocol.port(CSI::CCommandScriptInterpreter::kPortNumber);
    testsupport::ProtocolPort* variables =
        setup.protocol.port(CSI::CCommandScriptInterpreter::CScriptVariableHandler::kPortNumber);
    for (size_t at = 0; at + 3 <= size;) {
        const uint8_t kind = data[at];
        const size_t length = std::min<size_t>(data[at + 1] | (data[at + 2] << 8), size - at - 3);
        const std::string record(reinterpret_cast<const char*>(data + at + 3), length);
        at += 3 + length;
        (kind & 1 ? scripts : variables)->feed(record);
        setup.worker.onThread([] {});
        for (uint32_t tick = 0; tick < kind / 2u; ++tick) {
            setup.tick.advance(1);
            setup.worker.onThread([] {});
        }
        scripts->takeWritten();
        variables->takeWritten();
    }
    variables->feed(variableRecord("$abort 1"));
    for (uint32_t tick = 0; tick < kEndTicks; ++tick) {
        bool running = true;
        setup.worker.onThread([&] { running = interpreter->getExecuter() != nullptr; });
        if (!running) break;
        setup.tick.advance(1);
    }
    setup.worker.onThread([&] {
        interpreter->closePorts();
        delete interpreter;
    });
    setup.worker.onThread([] {});
    return 0;
}
