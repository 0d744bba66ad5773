#pragma once
// The simulation's objects on a UI thread: the emulator's announcements sent to them, the change
// requests and bus messages they send recorded in one log, in the order they were sent.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstddef>
#include <functional>
#include <memory>
#include <initializer_list>
#include <string>
#include <vector>

#include "msbi/cmsgsimencodervaluechanged.h"
#include "msbi/cmsgsimkeypressed.h"
#include "msbi/cmsgsimkeyreleased.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "msgi/imsgchannel.h"
#include "pfei/cmsgpfechangeitemvalue.h"
#include "pfei/cmsgpfeiteminitialized.h"
#include "pfei/cmsgpfeitemvaluechanged.h"
#include "pfei/cmsgpfesaveitemvalues.h"
#include "support/nullsystem.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"

namespace uicsim_tests {

// %g drops trailing zeros, so 0.8 becomes "0.8" and 1.0 becomes "1". std::to_string would give
// "0.800000", and the lines the tests expect would not match.
inline std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The bus messages the simulation sends, written into the log at once.
class RecordingBus : public MSBI::IMsgBus {
public:
    explicit RecordingBus(msgitest::Log<std::string>& log) : log_(log) {}
    // Tells the message kinds apart by dynamic_cast. A message of another kind leaves no entry but
    // still counts as sent.
    bool sendMsg(MSBI::IMsg* message) override {
        message->addRef();
        if (auto* key = dynamic_cast<MSBI::CMsgSimKeyPressed*>(message))
            log_.add("pressed " + std::to_string(key->getKey()));
        else if (auto* up = dynamic_cast<MSBI::CMsgSimKeyReleased*>(message))
            log_.add("released " + std::to_string(up->getKey()));
        else if (auto* turn = dynamic_cast<MSBI::CMsgSimEncoderValueChanged*>(message))
            log_.add("encoder " + std::to_string(turn->getEncoder()) + " " + std::to_string(turn->getValue()));
        // This may drop the last reference, so the message must not be touched after it.
        message->release();
        return true;
    }
    // Handlers are ignored: this bus records what is sent and passes nothing on.
    void subscribeMsgHandler(MSBI::IMsgHandler*, int32_t) override {}
    void unsubscribeMsgHandler(MSBI::IMsgHandler*) override {}

private:
    msgitest::Log<std::string>& log_;
};

class RecordingBusMGR : public MSBI::IMsgBusMGR {
public:
    explicit RecordingBusMGR(msgitest::Log<std::string>& log) : bus_(log) {}
    // The bus is a member, so the pointer is good only as long as this manager lives.
    MSBI::IMsgBus* getMsgBus() override { return &bus_; }
    uint32_t getDefaultPriority() const override { return 25; }
    void doCreateSubSystem() override {}
    bool doResolveRelations() override { return true; }
    bool doReadConfiguration() override { return true; }
    void doInitialize(SYMI::CConfirmationTokenPtr) override {}
    void doTerminate() override {}

private:
    RecordingBus bus_;
};

// The emulator's side: change requests of the subscribed items (and saves), logged synchronously.
class Emulator : public PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueReceiver,
                 public PFEI::CMsgPFESaveItemValues::CMsgPFESaveItemValuesReceiver {
public:
    explicit Emulator(msgitest::Log<std::string>& log) : log_(log) {
        // Both receiver bases are switched, so that changes and saves alike take their proper
        // place among the bus entries in the log.
        CMsgPFEChangeItemValueReceiver::setSynchronous(true);
        CMsgPFESaveItemValuesReceiver::setSynchronous(true);
    }
    // A test names an item here before its change requests can show up in the log.
    void listen(const std::string& item) { subscribe(item); }
    // Announces every requested value back, as the emulator's items do.
    void setEcho(bool on) { echo_ = on; }
    void onMsgPFEChangeItemValue(const PFEI::CMsgPFEChangeItemValue& message) override {
        // Logged before the echo, so that the request stands ahead of anything its announcement
        // sets off. A request of 0.8 for FootControlSensor reads "FootControlSensor=0.8".
        log_.add(message.getItemId() + "=" + number(message.getValue()));
        if (echo_) announcer_.send(message.getItemId(), message.getValue());
    }
    void onMsgPFESaveItemValues(const PFEI::CMsgPFESaveItemValues&) override { log_.add("save"); }

private:
    msgitest::Log<std::string>& log_;
    bool echo_ = false;
    PFEI::CMsgPFEItemValueChanged::CMsgPFEItemValueChangedSender announcer_;
};

class SimFixture : public testsupport::UiThreadTest {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        ui_ = threads_.thread("UI", 21);
        emu_ = threads_.thread("EMU", 22);
        // The emulator is made on its own thread, and TearDown destroys it there as well.
        threads_.runOn(emu_, [&] { emulator_ = std::make_unique<Emulator>(log_); });
        MSBI::IMsgBusMGR::registerInstance(&bus_);
    }
    void TearDown() override {
        // Drained first, so that messages still queued find the bus and the emulator in place.
        threads_.drain();
        MSBI::IMsgBusMGR::clearInstance();
        threads_.runOn(emu_, [&] { emulator_.reset(); });
    }

    void listen(std::initializer_list<const char*> items) {
        // Needs the emulator that SetUp makes; a derived fixture calls its base's SetUp before
        // this.
        for (const char* item : items) emulator_->listen(item);
    }
    // The emulator announces a changed value; delivered on the UI thread.
    void announce(const std::string& item, double value) {
        onEmu([&] { changed_.send(item, value); });
    }
    // The factor has no default and must be given. For example, ("AttachedPresserFootType", 0, 1,
    // 0, 7) announces value 0 with factor 1 in the range 0 to 7.
    void announceInitial(const std::string& item, double value, double factor, double low = 0, double high = 1) {
        onEmu([&] { initialized_.send(item, 0, true, "", value, factor, low, high, ""); });
    }
    // Runs on the emulator's thread, where the machine's messages are sent from.
    void onEmu(testsupport::FunctionRef fn) {
        threads_.runOn(emu_, fn);
        // Lets the receivers finish, so a test can check the outcome right after the call. Work
        // that waits for time to pass still needs threads_.advance.
        threads_.drain();
    }
    // What was logged since the last call.
    std::vector<std::string> takeLog() {
        std::vector<std::string> seen = log_.values();
        // The log itself is never cleared; taken_ counts the entries already handed out. With 5
        // entries and taken_ at 2, the last 3 are returned and taken_ becomes 5.
        seen.erase(seen.begin(), seen.begin() + static_cast<std::ptrdiff_t>(taken_));
        taken_ += seen.size();
        return seen;
    }

    testsupport::NullSystemMGR system_;
    // Stands before bus_ and emulator_, which keep references to it: members are destroyed in
    // reverse order, so the log outlives both.
    msgitest::Log<std::string> log_;
    size_t taken_ = 0;
    RecordingBusMGR bus_{log_};
    OMThread* emu_ = nullptr;
    std::unique_ptr<Emulator> emulator_;
    PFEI::CMsgPFEItemValueChanged::CMsgPFEItemValueChangedSender changed_;
    PFEI::CMsgPFEItemInitialized::CMsgPFEItemInitializedSender initialized_;
};

}  // namespace uicsim_tests
