#include "uicutil/cuiactionexecutecmd.h"

#include "cmdi/ccmdexecuter.h"
#include "fatal/assertionfailed.h"

namespace UICUtil {

namespace {

const char* checkedScript(const char* script) {
    TQX_CHECK(script != nullptr);
    return script;
}

}  // namespace

CUIActionExecuteCmd::CUIActionExecuteCmd(const char* script) : script_(checkedScript(script)) {}

bool CUIActionExecuteCmd::isFileName(const std::string& script) {
    const size_t found = script.find(".xml");
    return found != std::string::npos && found + 4 == script.size();
}

void CUIActionExecuteCmd::performWithValue(float) {
    auto* executer = new CMDI::CCmdExecuter(nullptr);
    const bool loaded = isFileName(script_) ? executer->load(script_) : executer->loadString(script_);
    if (loaded)
        executer->run(nullptr, true);
    else
        executer->terminate();
}

}  // namespace UICUtil
