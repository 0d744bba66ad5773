#include "pfe/cdqpoutputpoint.h"

#include <algorithm>
#include <cstring>

#include "pfe/pfetrace.h"

namespace PFE {

namespace {

std::string floatBytes(char letter, double value) {
    const float f = static_cast<float>(value);
    uint32_t raw = 0;
    std::memcpy(&raw, &f, sizeof raw);
    return CUartOutputPoint::bytesOf({letter, static_cast<int>(raw >> 24), static_cast<int>((raw >> 16) & 0xFF),
                                      static_cast<int>((raw >> 8) & 0xFF), static_cast<int>(raw & 0xFF)});
}

double valueOf(CExpression* e) { return e != nullptr ? e->getLastValue() : 0.0; }
}  // namespace

CDqpOutputPoint::CDqpOutputPoint() {
    attachStreamWriter(this);
    attachStreamReader(this);
}

CDqpOutputPoint::~CDqpOutputPoint() { stopMeasuring(); }

void CDqpOutputPoint::resetModes() {
    applicationMode_ = false;
    address_ = 0;
    readBack_ = 0;
    pageWritten_ = false;
}

void CDqpOutputPoint::bindInputs() {
    CUartOutputPoint::bindInputs();
    connected_ = bindInput("Connected");
    positionX_ = bindInput("PositionX");
    positionY_ = bindInput("PositionY");
    resolutionX_ = bindInput("ResolutionX");
    resolutionY_ = bindInput("ResolutionY");
    behavior_ = bindInput("Behavior");
}

void CDqpOutputPoint::say(const std::string& text) const { pfeTrace(TCSI::TL_INFO, std::string(kDeviceName) + text); }

void CDqpOutputPoint::computeIncrements() {
    const auto increment = [](CExpression* position, CExpression* resolution, float& last) {
        const float now = static_cast<float>(valueOf(position));
        if (std::isnan(last)) last = now;
        const float difference = now - last;
        last = now;
        const double result =
            static_cast<double>(difference) * 1000.0 / static_cast<double>(static_cast<float>(valueOf(resolution)));
        if (!std::isfinite(result)) return 0;
        return static_cast<int32_t>(std::clamp(result, -2147483648.0, 2147483647.0));
    };
    dx_ = increment(positionX_, resolutionX_, lastX_);
    dy_ = increment(positionY_, resolutionY_, lastY_);
}

void CDqpOutputPoint::setLed(bool on) {
    // The PFE thread evaluates the point under the network lock.
    std::lock_guard<std::recursive_mutex> guard(networkLock());
    led_ = on ? 1.0 : 0.0;
    update();
}

void CDqpOutputPoint::startMeasuring() {
    std::lock_guard<std::recursive_mutex> guard(measureLock_);
    if (measuring_) return;
    measuring_ = true;
    startPeriodic(kFramePeriodMs);
}

void CDqpOutputPoint::stopMeasuring() {
    std::lock_guard<std::recursive_mutex> guard(measureLock_);
    if (!measuring_) return;
    measuring_ = false;
    MSGI::CMsgTimer::CMsgTimerReceiver::stop();
}

void CDqpOutputPoint::reset() {
    stopMeasuring();
    // The received bytes stay; a request of a reader that stopped does not.
    dropRequest();
}

void CDqpOutputPoint::onMsgTimer(const MSGI::CMsgTimer&) {
    std::lock_guard<std::recursive_mutex> guard(measureLock_);
    if (!measuring_) return;
    if (valueOf(connected_) == 0.0) {
        stopMeasuring();
        return;
    }
    computeIncrements();
    say(": s");
    answer(bytesOf({'s', dx_ & 0xFF, dy_ & 0xFF}));
}

void CDqpOutputPoint::onWritten(int32_t count) {
    std::string command(static_cast<size_t>(count > 0 ? count : 0), '\0');
    command.resize(static_cast<size_t>(take(command.data(), count)));
    if (command.empty()) return;
    if (valueOf(connected_) == 0.0)
        handleDisconnected(command);
    else
        handleConnected(command);
}

void CDqpOutputPoint::handleDisconnected(const std::string& command) {
    static const struct {
        const char* command;
        const char* text;
    } kNames[] = {{"Z", ": startApplicationmode"}, {"H", ": getHwVersion"},     {"E", ": getApplicationVersion"},
                  {"B", ": getBootloaderVersion"}, {"K", ": getResolutionX"},   {"Y", ": getResolutionY"},
                  {"P", ": startBootloadermode"},  {"1", ": startMeasurement"}, {"0", ": stopMeasurement"},
                  {"Q", ": getSurfaceQuality"},    {"N", ": getSerialNumber"},  {"C", ": getChassisNumber"},
                  {"D", ": getProductionDate"},    {"L", ": getLED"},           {"S", ": getPageSize"}};
    if (command[0] == 'l') {
        say(": setLED - DQPFoot not adjusted");
        return;
    }
    for (const auto& entry : kNames) {
        if (command == entry.command) {
            say(std::string(entry.text) + " - DQPFoot not adjusted");
            return;
        }
    }
}

void CDqpOutputPoint::handleConnected(const std::string& command) {
    if (command == "J") {
        if (led_ != 0.0) setLed(false);
        stopMeasuring();
        answer(applicationMode_ ? "a" : "p");
        return;
    }
    if (command == "H") {
        say(": getHwVersion");
        answer("H0030");
        return;
    }
    if (command == "E") {
        say(": getApplicationVersion");
        answer("E0033");
        return;
    }
    if (command == "B") {
        say(": getBootloaderVersion");
        answer("B0027");
        return;
    }
    if (!applicationMode_) {
        handleBoot(command);
        return;
    }
    if (command == "K") {
        say(": getResolutionX");
        answer(floatBytes('K', valueOf(resolutionX_)));
    } else if (command == "Y") {
        say(": getResolutionY");
        answer(floatBytes('Y', valueOf(resolutionY_)));
    } else if (command == "P") {
        say(": startBootloadermode");
        applicationMode_ = false;
        answer(ack());
    } else if (command == "1") {
        say(": startMeasurement");
        setLed(true);
        startMeasuring();
    } else if (command == "0") {
        say(": stopMeasurement");
        setLed(false);
        stopMeasuring();
        answer(ack());
    } else if (command == "Q") {
        say(": getSurfaceQuality");
        answer("Q0");
    } else if (command == "N") {
        say(": getSerialNumber");
        answer("N3333335566");
    } else if (command == "C") {
        say(": getChassisNumber");
        answer("C06333355");
    } else if (command == "D") {
        say(": getProductionDate");
        answer("D06122006");
    } else if (command == "L") {
        say(": getLED");
        answer(bytesOf({'L', led_ != 0.0 ? 1 : 0}));
    } else if (command == "Z") {
        say(": getXYData");
        computeIncrements();
        if (dx_ != 0 || dy_ != 0) say(": dxIncrements=" + std::to_string(dx_) + "dyIncrements=" + std::to_string(dy_));
        answer(bytesOf({'Z', (dx_ >> 8) & 0xFF, dx_ & 0xFF, (dy_ >> 8) & 0xFF, dy_ & 0xFF}));
    } else if (command[0] == 'l' && command.size() >= 2) {
        if (command[1] == 1) {
            say(": setLEDOn");
            setLed(true);
        } else if (command[1] == 0) {
            say(": setLEDOn");
            setLed(false);
        } else {
            say(": setLEDOn wrong command");
        }
        answer(ack());
    } else {
        pfeTrace(TCSI::TL_ERROR, "DQP-Foot im Applikationsmodus, unbekanntes Kommando: " + command);
        answer(std::string(1, '\x15'));
    }
}

void CDqpOutputPoint::handleBoot(const std::string& command) {
    const auto at = [&](size_t i) { return static_cast<uint8_t>(command[i]); };
    if (command == "Z") {
        say(": startApplicationmode");
        applicationMode_ = true;
        answer(ack());
    } else if (command == "S") {
        say(": getPageSize");
        answer(bytesOf({'S', kPageSize}));
    } else if (command == "e") {
        say(": chipErase");
        answer(ack());
    } else if (at(0) == 0x40 && command.size() >= 3) {
        say(": setAddress");
        address_ = static_cast<uint16_t>(at(1) * 256 + at(2));
        answer(ack());
    } else if (command[0] == 'M' && command.size() >= 2) {
        say(": fillBuffer");
        // The count is unsigned, at most one page, and at most what came along.
        const size_t words = std::min<size_t>({at(1), kPageSize, (command.size() - 2) / 2});
        const size_t room = kProgramMemory - std::min(pages_.size(), kProgramMemory);
        const size_t taken = std::min(words * 2, room);
        pages_.insert(pages_.end(), command.begin() + 2, command.begin() + 2 + static_cast<std::ptrdiff_t>(taken));
        const uint16_t end = static_cast<uint16_t>(address_ + words);
        answer(bytesOf({static_cast<int>(words), address_ >> 8, address_ & 0xFF, end >> 8, end & 0xFF}));
    } else if (command == "m") {
        say(": pageWrite");
        readBack_ = 0;
        pageWritten_ = true;
        answer(ack());
    } else if (command == "R") {
        say(": readProgrammMemory");
        if (!pageWritten_ || readBack_ + 2 > pages_.size()) {
            answer(bytesOf({0xFF, 0xFF}));
        } else {
            answer(bytesOf({pages_[readBack_ + 1], pages_[readBack_]}));
            readBack_ += 2;
        }
    } else {
        pfeTrace(TCSI::TL_ERROR,
                 "DQP-Foot im Bootloadermodus, unbekanntes Kommando, Firmware-Download is not yet emulated.");
        answer(ack());
    }
}

}  // namespace PFE
