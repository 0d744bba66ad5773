#include "asl/cdqpexchange.h"

#include <cstdio>
#include <string>

#include "asl/asltrace.h"
#include "asl/cdqpreader.h"
#include "asl/cdqpwriter.h"

namespace ASL {

void CDqpExchange::execute(IDQPFootCB* callback, IDqpCommandExecutor* executor) {
    take(callback, executor);
    if (resetFirst_) reader_->resetUartDevice();
    int32_t length = 0;
    const char* bytes = commandBytes(length);
    writer_->write(bytes, length, this);
    reader_->read(reinterpret_cast<char*>(answer_), answerLength_, this, timeoutMs_);
}

void CDqpExchange::evaluate() {
    if (accept()) {
        report();
        finish();
        return;
    }
    onWrongAnswer(name_, static_cast<char>(answer_[0]));
}

void CDqpExchange::traceReceived() const {
    char text[64];
    std::snprintf(text, sizeof text, "0x%x, 0x%x, 0x%x", static_cast<int>(static_cast<int8_t>(answer_[0])),
                  static_cast<int>(static_cast<int8_t>(answer_[1])), static_cast<int>(static_cast<int8_t>(answer_[2])));
    trace(TCSI::TL_ERROR, std::string(name_) + " failed. Received Data: " + text);
}

}  // namespace ASL
