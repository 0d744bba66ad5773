#include "asl/cgetmode.h"

#include <string>

#include "asl/asltrace.h"
#include "asl/cdqpwriter.h"
#include "asl/idqpcommandexecutor.h"
#include "asl/idqpfootcb.h"

namespace ASL {

bool CGetMode::accept() { return at(0) == 'p' || at(0) == 'a'; }

void CGetMode::report() {
    std::string text = "CR:Mode*";
    text += static_cast<char>(at(0));
    text += "****************";
    trace(TCSI::TL_INFO, text);
    callback_->modeIs(static_cast<char>(at(0)));
}

void CGetMode::onTimeout() {
    if (isAbandoned()) return;
    writer_->onStreamSent();
    if (timeoutCount_ < 2) {
        executor_->onCommandTimeout(this, callback_);
        ++timeoutCount_;
        return;
    }
    callback_->commandTimeout();
    finish();
}

}  // namespace ASL
