// The module link over a scripted UART line that keeps the emulated line's
// rules: a read not complete at once stays open and is completed only by a
// delivery of exactly its size; stop empties both sides and drops the read.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "ebyi/cmsgebyreceivedata.h"
#include "ebyi/cmsgebysenddata.h"
#include "ebyi/cmsgebysetuartdevicebaudrate.h"
#include "emm/cebymodulemgr.h"
#include "emm/cmodulecmdexecutor.h"
#include "iopi/cuartsettings.h"
#include "iopi/istreamreader.h"
#include "iopi/istreamwriter.h"
#include "iopi/iuartdevice.h"
#include "iopi/iuartdevicecb.h"
#include "iopmgr/ciopointmgr.h"
#include "msgi/imsgchannel.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"

namespace emm_tests {

namespace {

// One object plays device, reader and writer, so they share one buffer and one open read. A test
// sets the responder, which gets each written request and may answer through deliver or error. The
// callbacks in read and deliver run with the lock held; the lock is recursive, so a callback may
// call back into the line on the same thread.
class ScriptedLine : public IOPI::IUartDevice, public IOPI::IStreamReader, public IOPI::IStreamWriter {
public:
    using Responder = std::function<void(const std::string& request, ScriptedLine& line)>;

    // Drops the open read without telling the callback, so whoever waits for it gets no
    // completion. The count of stops is kept across calls.
    bool stop() override {
        std::lock_guard<std::recursive_mutex> guard(lock_);
        incoming_.clear();
        pending_ = false;
        destination_ = nullptr;
        ++stops;
        return true;
    }
    bool start() override { return true; }
    bool initialize() override { return true; }
    uint32_t getRangeMax() override { return 255; }
    uint32_t getRangeMin() override { return 0; }
    IOPI::IStreamReader* getStreamReader() override { return this; }
    IOPI::IStreamWriter* getStreamWriter() override { return this; }
    bool setCB(IOPI::IUartDeviceCB* callback) override {
        cb_.store(callback);
        return true;
    }
    bool setSettings(const IOPI::CUartSettings& settings) override {
        baudrate.store(settings.getBaudrate());
        return true;
    }
    int32_t getPos() override { return 0; }
    bool isReady() override { return true; }
    // Copies what is waiting and completes at once if that is enough, with the callback called
    // before the return. Otherwise it keeps the buffer pointer and returns -1, so the buffer must
    // stay valid until the read is completed or dropped. A later read takes the place of an open
    // one. A count of 0 completes at once.
    int32_t read(char* buffer, uint32_t count) override {
        std::lock_guard<std::recursive_mutex> guard(lock_);
        // With 3 bytes waiting and 8 wanted, 3 are copied now and the rest is expected at buffer +
        // 3.
        const std::size_t n = std::min<std::size_t>(count, incoming_.size());
        incoming_.copy(buffer, n);
        incoming_.erase(0, n);
        if (n == count) {
            pending_ = false;
            if (auto* cb = cb_.load()) cb->onDataReceived();
            return static_cast<int32_t>(count);
        }
        pending_ = true;
        destination_ = buffer;
        delivered_ = n;
        requested_ = count;
        return -1;
    }
    // Records the request, reports it as sent and then runs the responder, so an answer cannot
    // come before the sent notice. The last two steps run outside the lock taken here.
    int32_t write(const char* data, int32_t count) override {
        // Copied by count, as a request may hold zero bytes.
        const std::string request(data, static_cast<std::size_t>(count));
        {
            std::lock_guard<std::recursive_mutex> guard(lock_);
            written += request;
        }
        if (auto* cb = cb_.load()) cb->onDataSent();
        if (responder) responder(request, *this);
        return count;
    }
    // The module's answer: completes the open read when it has exactly its size.
    void deliver(const std::string& bytes) {
        std::lock_guard<std::recursive_mutex> guard(lock_);
        incoming_ += bytes;
        // The size of this delivery is compared with the whole read, not with what is still
        // lacking. A read of 8 that already has 3 bytes is completed by a delivery of 8: 5 are
        // copied and 3 stay in the buffer.
        if (pending_ && requested_ == bytes.size()) {
            const std::size_t n = std::min(requested_ - delivered_, incoming_.size());
            incoming_.copy(destination_ + delivered_, n);
            incoming_.erase(0, n);
            delivered_ += n;
            if (delivered_ == requested_) {
                pending_ = false;
                destination_ = nullptr;
                if (auto* cb = cb_.load()) cb->onDataReceived();
            }
        } else {
            // A delivery of another size closes the read without a completion. Its bytes stay in
            // the buffer for a later read or a stop.
            pending_ = false;
        }
    }
    // Reports the error on the caller's thread. An open read and the buffer are left as they are.
    void error(int32_t code) {
        if (auto* cb = cb_.load()) cb->onError(code);
    }
    // Returns the requests written since the last call and forgets them, so each check covers its
    // own part of a test.
    std::string takeWritten() {
        std::lock_guard<std::recursive_mutex> guard(lock_);
        return std::exchange(written, std::string());
    }

    Responder responder;
    std::string written;
    // Atomic because the link's thread writes it while the test reads it.
    std::atomic<uint32_t> baudrate{0};
    std::atomic<int> stops{0};

private:
    std::recursive_mutex lock_;
    std::atomic<IOPI::IUartDeviceCB*> cb_{nullptr};
    std::string incoming_;
    // Destination, delivered and requested size describe the open read and mean something only
    // while pending_ is set.
    char* destination_ = nullptr;
    std::size_t delivered_ = 0;
    std::size_t requested_ = 0;
    bool pending_ = false;
};

// Counts how an initialise phase ended. The counters are atomic, since the confirmation may come
// on another thread than the one that reads them.
class Outcome : public SYMI::IManagerCB {
public:
    void confirmDone() override { ++done; }
    void confirmFailed() override { ++failed; }
    std::atomic<int> done{0};
    std::atomic<int> failed{0};
};

// Plays the user of the link: sends requests and logs the data of the replies. Sender and receiver
// are made together on the user's thread.
class Requester : public EBYI::CMsgEBYReceiveData::CMsgEBYReceiveDataReceiver {
public:
    void onMsgEBYReceiveData(const EBYI::CMsgEBYReceiveData& message) override {
        replies.add(message.getDataReceived());
    }
    void request(const std::string& data, int32_t size) { sender.send(data, size); }
    EBYI::CMsgEBYSendData::CMsgEBYSendDataSender sender;
    msgitest::Log<std::string> replies;
};

// Sets up the link on its own thread, with the scripted line behind the point manager and a
// requester on a second thread. When a test body starts, the link is already initialised.
class EmmLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        // The link finds its line by this name when it initialises, so the line must be registered
        // before initialize() is called.
        IOPI::IIOPointMGR::getInstance()->registerIOPoint("uartEmbroidery", &line_);
        emm_ = threads_.thread("EMM", 20);
        user_ = threads_.thread("SCRIPT", 25);
        threads_.runOn(emm_, [&] { executor_ = std::make_unique<EMM::CModuleCmdExecutor>(emm_); });
        initialize();
        threads_.runOn(user_, [&] { requester_ = std::make_unique<Requester>(); });
    }
    void TearDown() override {
        // Users go before what they use: the requester, then the executor, then the point manager
        // through which the executor got its line. The first two are destroyed on the threads that
        // made them.
        threads_.runOn(user_, [&] { requester_.reset(); });
        threads_.runOn(emm_, [&] { executor_.reset(); });
        IOPI::IIOPointMGR::deleteInstance();
    }
    void initialize() {
        SYMI::CConfirmationTokenPtr token(new SYMI::CConfirmationToken(&outcome_));
        threads_.runOn(emm_, [&] { executor_->initialize(token); });
        // The test gives up its own reference after the executor has been handed the token, so it
        // does not keep the token beyond this call.
        token.release();
    }
    void request(const std::string& data, int32_t size) {
        threads_.runOn(user_, [&] { requester_->request(data, size); });
        // Waits for the request, the line's answer and the reply, so replies() can be read right
        // after this helper.
        threads_.drain();
    }
    std::vector<std::string> replies() { return requester_->replies.values(); }

    msgitest::Threads threads_;
    ScriptedLine line_;
    Outcome outcome_;
    OMThread* emm_ = nullptr;
    OMThread* user_ = nullptr;
    std::unique_ptr<EMM::CModuleCmdExecutor> executor_;
    std::unique_ptr<Requester> requester_;
};

}  // namespace

TEST_F(EmmLinkTest, ConnectsAt57600AndAnswersWithExactlyTheRequestedBytes) {
    EXPECT_EQ(outcome_.done.load(), 1);
    EXPECT_EQ(outcome_.failed.load(), 0);
    EXPECT_EQ(line_.baudrate.load(), 57600u);
    line_.responder = [](const std::string& request, ScriptedLine& line) {
        if (request == "S") line.deliver(std::string("s\x06G", 3));
        // Three bytes do not match the open read of four, so the line closes it without a
        // completion.
        if (request == "V") line.deliver(std::string("v\x06\x87", 3));  // one byte short
    };
    request("S", 3);
    request("V", 4);
    EXPECT_EQ(line_.takeWritten(), "SV");
    // The short "V" answer is not passed on in part; the "S" reply stays the only one.
    EXPECT_EQ(replies(), (std::vector<std::string>{std::string("s\x06G", 3)}));
}

TEST_F(EmmLinkTest, RequestWithDataDropsStaleBytesAndEmptyRequestOnlyReads) {
    line_.responder = [](const std::string& request, ScriptedLine& line) {
        if (request == "C") {
            // Exactly the one byte asked for, so this completes the "C" request and the next
            // delivery finds no open read.
            line.deliver("\x06");
            line.deliver(std::string("c\0\0", 3));  // waits in the buffer
        }
        if (request == "V") line.deliver(std::string("v\x06\x87\xF7", 4));
    };
    request("C", 1);
    // If the three waiting bytes were kept, this reply would begin with them instead of "v".
    request("V", 4);  // the waiting "c" answer is not part of it
    // An empty request reads bytes already waiting and those that come later.
    line_.deliver(std::string("12345678", 8));
    // The first empty request is served from the 8 bytes already waiting. The second finds the
    // buffer empty and stays open until the next delivery of 8.
    request("", 8);
    request("", 8);
    line_.deliver(std::string("abcdefgh", 8));
    threads_.drain();
    // A size of 0 needs no data from the line and still gives a reply, an empty one.
    request("", 0);
    // The three empty requests put nothing on the line.
    EXPECT_EQ(line_.takeWritten(), "CV");
    EXPECT_EQ(replies(),
              (std::vector<std::string>{"\x06", std::string("v\x06\x87\xF7", 4), "12345678", "abcdefgh", ""}));
}

TEST_F(EmmLinkTest, BaudRateOfItsOwnLineAndErrorsWithoutReply) {
    threads_.runOn(user_, [&] {
        EBYI::CMsgEBYSetUartDeviceBaudrate::CMsgEBYSetUartDeviceBaudrateSender sender;
        sender.send("uartDqp", 9600);
        sender.send("uartEmbroidery", 115200);
    });
    threads_.drain();
    EXPECT_EQ(line_.baudrate.load(), 115200u);
    // The link's own settings must agree with the rate the line was given.
    EXPECT_EQ(executor_->getUartDevice().getSettings().getBaudrate(), 115200u);

    line_.responder = [](const std::string&, ScriptedLine& line) { line.error(IOPI::IUartDeviceCB::eError_Frame); };
    request("J", 3);
    // An error ends the request without a reply, not even an empty one.
    EXPECT_TRUE(replies().empty());
    // The link goes on after the error.
    line_.responder = [](const std::string&, ScriptedLine& line) { line.deliver("j00"); };
    request("J", 3);
    EXPECT_EQ(replies(), (std::vector<std::string>{"j00"}));
}

TEST_F(EmmLinkTest, ResponseSizeOutsideTheReceiveBufferIsRefused) {
    line_.responder = [](const std::string&, ScriptedLine& line) { line.deliver("x"); };
    // One below and one above the accepted range of 0 to 4096, and the most negative value.
    for (int32_t size : {-1, 4097, INT32_MIN}) {
        testsupport::TraceCapture capture;
        request("X", size);
        EXPECT_TRUE(capture.contains("EMM/Error/Default> CMsgEBYSendData: ResponseSize " + std::to_string(size) +
                                     " refused (0 to 4096)"))
            << capture.text();
    }
    EXPECT_TRUE(replies().empty());
    // The size is checked before anything is written, so a refused request does not reach the
    // module.
    EXPECT_EQ(line_.takeWritten(), "");
    // A refusal leaves the link usable: the next request with a valid size is answered.
    request("X", 1);
    EXPECT_EQ(replies(), (std::vector<std::string>{"x"}));
}

TEST_F(EmmLinkTest, CompletionOfAReplacedReadIsIgnored) {
    // Both requests reach the link before it handles either: the first one's
    // completion is queued behind the second request.
    std::mutex mutex;
    std::condition_variable released;
    bool go = false;
    // Posted and not waited for: this job holds the link's thread until go is set, so both
    // requests pile up behind it.
    threads_.post(emm_, [&] {
        std::unique_lock<std::mutex> lock(mutex);
        // The condition is checked as well as the signal, so it does not matter if go is set
        // before this wait begins.
        released.wait(lock, [&] { return go; });
    });
    line_.responder = [](const std::string& request, ScriptedLine& line) {
        // "A" is answered while it is being written. "B" gets no answer here, so its read stays
        // open.
        if (request == "A") line.deliver("aaaa");
    };
    threads_.runOn(user_, [&] {
        requester_->request("A", 4);
        requester_->request("B", 2);
    });
    {
        std::lock_guard<std::mutex> lock(mutex);
        go = true;
    }
    released.notify_all();
    threads_.drain();
    // Taking the completion of "A" for that of "B" would give a reply here, although no byte for
    // "B" has arrived.
    EXPECT_TRUE(replies().empty());
    // The newest read is still open and takes its own answer.
    line_.deliver("bb");
    threads_.drain();
    EXPECT_EQ(replies(), (std::vector<std::string>{"bb"}));
}

// Runs without the fixture, because it needs the states before the point manager and before the
// line exist.
TEST(EmmManagerTest, NeedsTheIoPointManagerAndTheLine) {
    msgitest::Threads threads;
    OMThread* emm = threads.thread("EMM", 20);
    EMM::CEbyModuleMGR manager;
    EXPECT_EQ(manager.getDefaultPriority(), 20u);
    EXPECT_STREQ(manager.getName(), "EMM");
    // No point manager is set yet, so the relations cannot be resolved. Setting one is enough; the
    // line itself is not looked for at this step.
    EXPECT_FALSE(manager.doResolveRelations());
    IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
    EXPECT_TRUE(manager.doResolveRelations());
    // Without the point "uartEmbroidery" the initialise phase fails.
    Outcome outcome;
    // Executor and token are local to this job and go on the link's thread. The outcome is
    // declared outside, as it must outlive them.
    threads.runOn(emm, [&] {
        EMM::CModuleCmdExecutor executor(emm);
        SYMI::CConfirmationTokenPtr token(new SYMI::CConfirmationToken(&outcome));
        executor.initialize(token);
    });
    threads.drain();
    EXPECT_EQ(outcome.failed.load(), 1);
    IOPI::IIOPointMGR::deleteInstance();
}

}  // namespace emm_tests
