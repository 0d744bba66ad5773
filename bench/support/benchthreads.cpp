#include "benchthreads.h"

#include <mutex>

#include "framework/exf.h"
#include "framework/omevent.h"
#include "framework/omreactive.h"
#include "msgi/imsgchannel.h"
#include "osswin32/cosservicemgr.h"
#include "platform/eventflag.h"
#include "thm/cthreadmgr.h"
#include "thmi/ithreadowner.h"

namespace bench {

void startFramework() {
    static std::once_flag once;
    std::call_once(once, [] {
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR);
        EXF::initialize(10, 100, true);
        THM::CThreadMgr::createInstance();
        MSGI::IMsgChannel::startDelivery();
    });
}

class WorkingThread::Owner : public THMI::IThreadOwner {
public:
    Owner(std::string name, uint32_t priority) : name_(std::move(name)), priority_(priority) {}
    const char* getName() const override { return name_.c_str(); }
    uint32_t getDefaultPriority() const override { return priority_; }

private:
    std::string name_;
    uint32_t priority_;
};

namespace {

constexpr int kRunEvent = 7001;

struct RunEvent : OMEvent {
    explicit RunEvent(std::function<void()> f) : OMEvent(kRunEvent), fn(std::move(f)) {}
    std::function<void()> fn;
};

}  // namespace

class WorkingThread::Runner : public OMReactive {
public:
    explicit Runner(OMThread* thread) : OMReactive(thread) {}
    int takeEvent(IExfEvent* event) override {
        if (event->getId() == kRunEvent) static_cast<RunEvent*>(event)->fn();
        return Consumed;
    }
};

WorkingThread::WorkingThread(std::string name, uint32_t priority)
    : owner_(std::make_unique<Owner>(std::move(name), priority)) {
    startFramework();
    THM::CThreadMgr::instance()->registerThreadOwner(owner_.get());
    runner_ = std::make_unique<Runner>(owner_->getThread());
}

WorkingThread::~WorkingThread() = default;

OMThread* WorkingThread::thread() const { return owner_->getThread(); }

void WorkingThread::run(const std::function<void()>& fn) {
    platform::EventFlag done;
    runner_->send(new RunEvent([&] {
        fn();
        done.signal();
    }));
    done.wait(-1);
}

}  // namespace bench
