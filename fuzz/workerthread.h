#pragma once
// For the fuzz targets that run code on a framework thread (include it in the
// target's one source, after workingfolder.h): the framework on a manual tick,
// the thread manager, message delivery and one thread of the thread manager
// on which onThread runs code, behind everything queued there.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/exf.h"
#include "framework/omevent.h"
#include "framework/omreactive.h"
#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"
#include "ossi/iosservicemgr.h"
#include "osswin32/cosservicemgr.h"
#include "platform/eventflag.h"
#include "platform/manualtick.h"
#include "thm/cthreadmgr.h"
#include "thmi/ithreadowner.h"

namespace fuzzsupport {

struct Owner : THMI::IThreadOwner {
    Owner(std::string ownerName, uint32_t ownerPriority) : name(std::move(ownerName)), priority(ownerPriority) {}
    const char* getName() const override { return name.c_str(); }
    uint32_t getDefaultPriority() const override { return priority; }
    std::string name;
    uint32_t priority;
};

struct RunEvent : OMEvent {
    explicit RunEvent(std::function<void()> f) : OMEvent(7001), fn(std::move(f)) {}
    std::function<void()> fn;
};

struct Runner : OMReactive {
    explicit Runner(OMThread* thread) : OMReactive(thread) {}
    int takeEvent(IExfEvent* event) override {
        static_cast<RunEvent*>(event)->fn();
        return Consumed;
    }
};

// The OS services, for a target without the file access (which installs them).
struct OsServices {
    OsServices() { OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR); }
};

// After the OS services and the file access: the framework on the manual
// tick, the thread manager, the message channels and timers.
struct Framework {
    Framework() {
        tick.install();
        EXF::initialize(10, 100, true);
        THM::CThreadMgr::createInstance();
        MSGI::IMsgChannel::startDelivery();
        MSGI::CMsgTimer::initTimers();
    }
    platform::ManualTick tick;
};

// The thread of the owner name.
struct WorkerThread {
    explicit WorkerThread(const std::string& name, uint32_t priority = 19) : owner(name, priority) {
        THM::CThreadMgr::instance()->registerThreadOwner(&owner);
        runner = std::make_unique<Runner>(owner.getThread());
    }
    // Runs fn on the thread, behind everything queued there.
    void onThread(std::function<void()> fn) {
        platform::EventFlag done;
        runner->send(new RunEvent([&] {
            fn();
            done.signal();
        }));
        done.wait(-1);
    }
    Owner owner;
    std::unique_ptr<Runner> runner;
};

}  // namespace fuzzsupport
