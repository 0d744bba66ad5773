/*
 * Reads a main mode, a sub mode and a script from an XML file or a text, and then resolves the
 * mode names to numbers or starts the script. Both ways of loading clear the old content first and
 * share one read function, so getModes and runScript work on what the latest load left behind.
 */
#include "mac/cmacautorunner.h"

#include "bti/itypedreader.h"
#include "cmdi/ccmdexecuter.h"
#include "mac/mactrace.h"
#include "mmu/cgenericrcptr.h"
#include "seri/attributes.h"
#include "seri/textfilemode.h"
#include "seri/cstringbufferreader.h"
#include "seri/ctextfileinput.h"
#include "seri/isercontext.h"
#include "symi/erunmodes.h"
#include "tcsi/ctracesource.h"

namespace MAC {

namespace {

// Reads the object; a file that holds no readable "autorunner" object counts as
// not read.
bool readFrom(SERI::CTextFileInput& input, CMACAutorunner& autorunner) {
    // Checked before and after streaming, since opening the input and reading the object can fail
    // separately.
    if (!input.isGood()) return false;
    input.streamComplexType(&autorunner);
    return input.getState() == SERI::IStreamer::eGood;
}

}  // namespace

void CMACAutorunner::describeAttributes(SERI::ISerContext& context) {
    // All three attributes are optional, so a file that names only some of them can still be read.
    const std::string none;
    SERI::addOptionalAttribute(context, "MainMode", mainMode_, none);
    SERI::addOptionalAttribute(context, "SubMode", subMode_, none);
    SERI::addOptionalAttribute(context, "Script", script_, none);
}

void CMACAutorunner::reset() {
    mainMode_.clear();
    subMode_.clear();
    script_.clear();
}

bool CMACAutorunner::load() {
    reset();
    // The file only names modes and a script: it is bounded as a script is.
    const uint32_t limit = CMDI::CCmdExecuter::kMaxScriptBytes;
    SERI::CTextFileInput input(kFileName, "", SERI::kFileModeXmlEnvironment, false, static_cast<int32_t>(limit));
    // A refused size is handled apart from other failures so that the trace can name the size and
    // the limit; a file that cannot be read just returns false.
    if (input.getRefusedSize() > 0) {
        trace(TCSI::TL_ERROR, "autorun.xml: a file of " + std::to_string(input.getRefusedSize()) +
                                  " bytes is above the limit of " + std::to_string(limit) + " bytes");
        return false;
    }
    return readFrom(input, *this);
}

bool CMACAutorunner::loadText(const std::string& text) {
    reset();
    MMU::CGenericRcPtr<BTI::ITypedReader> reader(
        new SERI::CStringBufferReader(text.c_str(), static_cast<int32_t>(text.size())));
    SERI::CTextFileInput input(reader, SERI::kFileModeXmlEnvironment);
    return readFrom(input, *this);
}

// Writes the two results only when both names resolve; on false the caller's variables keep their
// values.
bool CMACAutorunner::getModes(int32_t& runMode, int32_t& subMode) const {
    // A flag instead of an early return, so two unknown names are both traced in one call.
    bool found = true;
    int32_t run = -1;
    // A missing main mode fails without a trace, whereas a missing sub mode falls back to SM_IDLE
    // below.
    if (mainMode_.empty()) {
        found = false;
    } else {
        run = SYMI::findRunMode(mainMode_, SYMI::RM_SERGER);
        if (run < 0) {
            trace(TCSI::TL_ERROR, "autorunner.xml: unknown RunMode: " + mainMode_);
            found = false;
        }
    }
    int32_t sub = SYMI::SM_IDLE;
    if (!subMode_.empty()) {
        sub = SYMI::findSubMode(subMode_, SYMI::LAST_SUBMODE - 1);
        if (sub < 0) {
            trace(TCSI::TL_ERROR, "autorunner.xml: unknown SubMode: " + subMode_);
            found = false;
        }
    }
    if (!found) return false;
    runMode = run;
    subMode = sub;
    return true;
}

// True means that the script was loaded and started, not that it has finished or succeeded.
bool CMACAutorunner::runScript(OMThread* thread) const {
    if (script_.empty()) return false;
    auto* executer = new CMDI::CCmdExecuter(thread);
    if (!executer->load(script_)) {
        // The executer is told to terminate and is not deleted here, as it manages its own end.
        executer->terminate();
        return false;
    }
    // Nobody waits for the script: the executer ends itself when it is done.
    executer->run(nullptr, true);
    return true;
}

}  // namespace MAC
