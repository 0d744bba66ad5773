#pragma once
// Base of every script command: a serialisable object that is attached to a
// session, started with a completion callback, executes on the session's
// thread and ends each start exactly once with succeed or fail.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "mmu/cgenericrcptr.h"
#include "seri/icomplextype.h"
#include "seri/isimpleattribute.h"

namespace MSGI {
class IMessage;
}

namespace CMDI {

class CCmdSession;
class ICmdCB;

class ICmd : public SERI::IComplexType {
public:
    class CAsyncRunner;
    class CTracer;

    ICmd() = default;
    // Deletes the runner, if one was made (and with it its timer receiver).
    ~ICmd() override;
    ICmd(const ICmd&) = delete;
    ICmd& operator=(const ICmd&) = delete;

    // The complex type's read, then keeps every bound attribute the reader
    // met meanwhile (those of nested commands too).
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }
    uint16_t getId() const { return id_; }
    void setId(uint16_t id) { id_ = id; }

    // True: complex attributes are written into the command text.
    virtual bool isTraceDetailed() { return true; }
    // The command's work, on the session's thread; leads to succeed or fail.
    virtual void execute() = 0;
    virtual void prepare() {}
    virtual void onCancel() {}
    virtual void attachChildren() {}
    virtual void onTimeout() {}
    // Copies the bound variables into the members; false on the first failure
    // (after an error record).
    virtual bool resolveAttributes();

    // Attaches the command to the session (fatal for none).
    void init(CCmdSession* session);
    void callPrepare() { prepare(); }
    // Any thread: execution follows on the session's thread. The first start
    // (or time-out) makes the runner there: a command of a long script that is
    // attached but never reached holds none.
    void start(ICmdCB* callback);
    // Any thread: end the current start; the callback hears of it on its thread.
    void succeed();
    void fail();
    // Ends the command without a report; the running depth stays as it is.
    void cancel();
    // Arms one time-out; values below 1 ms are taken as 1 ms.
    void waitFor(int32_t timeoutMs);
    void cancelTimeout();
    // Class name, ": " and the text at the level, to the session's trace
    // source (the default source without one); false when nothing was written.
    bool logError(const std::string& text, int32_t level);
    // Fails with the Error line of the message's refusal when its receiver cannot do what it asks
    // (as the host's message port refuses it); false when it can.
    bool failOnRefusal(MSGI::IMessage& message);

    CCmdSession* getSession() const { return session_.load(); }
    bool isRunning() const { return callback_.load() != nullptr; }

    // The command text of trace lines.
    std::string describe(bool detailed);

protected:
    // The bound attributes kept by read (those of nested objects too).
    const std::vector<MMU::CGenericRcPtr<SERI::ISimpleAttribute>>& getBindings() const { return bindings_; }

private:
    void end(bool successful);
    // The runner, made on the session's thread at the first call (fatal
    // without a session); any thread.
    CAsyncRunner& runner();

    std::vector<MMU::CGenericRcPtr<SERI::ISimpleAttribute>> bindings_;
    uint16_t id_ = 0;
    std::atomic<CAsyncRunner*> runner_{nullptr};
    std::atomic<CCmdSession*> session_{nullptr};
    std::atomic<ICmdCB*> callback_{nullptr};
};

}  // namespace CMDI
