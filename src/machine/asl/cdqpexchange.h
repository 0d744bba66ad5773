#pragma once
// The common part of the foot commands: sends the command bytes, reads the
// answer of a fixed length into the command's buffer and evaluates it.
#include <cstdint>

#include "asl/cdqpcommand.h"

namespace ASL {

class CDqpExchange : public CDqpCommand {
public:
    static constexpr int32_t kMaxAnswer = 11;

    CDqpExchange(CDQPReader* reader, CDQPWriter* writer, const char* name, int32_t answerLength,
                 int32_t timeoutMs = 100, bool resetFirst = false)
        : CDqpCommand(reader, writer),
          name_(name),
          answerLength_(answerLength),
          timeoutMs_(timeoutMs),
          resetFirst_(resetFirst) {}

    void execute(IDQPFootCB* callback, IDqpCommandExecutor* executor) override;
    void onStreamRead() override {
        if (!isAbandoned()) evaluate();
    }
    // accept() decides; report() tells the requester, then the series ends.
    void evaluate() override;

    const char* getName() const { return name_; }
    const uint8_t* getAnswer() const { return answer_; }

protected:
    // The bytes to send and their count.
    virtual const char* commandBytes(int32_t& length) = 0;
    virtual bool accept() = 0;
    virtual void report() {}
    // The "<name> failed. Received Data: 0x.., 0x.., 0x.." record at level Error.
    void traceReceived() const;
    uint8_t at(int32_t i) const { return answer_[i]; }

    uint8_t answer_[kMaxAnswer + 2] = {};

private:
    const char* name_;
    int32_t answerLength_;
    int32_t timeoutMs_;
    bool resetFirst_;
};

}  // namespace ASL
