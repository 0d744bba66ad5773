#include "ums/cpulsebyfpga.h"

#include <utility>

#include "fatal/assertionfailed.h"
#include "iopi/idigitaloutput.h"
#include "iopi/iiopointmgr.h"

namespace UMS {

namespace {
IOPI::IDigitalOutput* find(IOPI::IIOPointMGR* points, const char* name) {
    if (!points->existsIOPoint(name)) return nullptr;
    return IOPI::IDigitalOutput::fromIOPoint(points->getIOPoint(name));
}
}  // namespace

bool CPulseByFpga::initialize() {
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    TQX_CHECK(points != nullptr);
    bool complete = true;
    mode_ = find(points, "doPWMHammerMode5");
    if (mode_ != nullptr) {
        mode_->initialize();
        mode_->start();
    } else {
        complete = false;
    }
    const uint32_t interval = count(intervalMs_);
    const uint32_t weight = count(weightMs_);
    const std::pair<const char*, uint32_t> registers[] = {{"doPWMHammerIntervalL", interval % 256},
                                                          {"doPWMHammerIntervalH", interval / 256},
                                                          {"doPWMHammerWeightL", weight % 256},
                                                          {"doPWMHammerWeightH", weight / 256}};
    for (const auto& [name, value] : registers) {
        IOPI::IDigitalOutput* output = find(points, name);
        if (output == nullptr) {
            complete = false;
            continue;
        }
        output->initialize();
        output->start();
        output->setValue(value);
        output->stop();
    }
    return complete;
}

void CPulseByFpga::startPulsing() {
    TQX_CHECK(mode_ != nullptr);
    mode_->setValue(1);
}

void CPulseByFpga::stopPulsing() {
    TQX_CHECK(mode_ != nullptr);
    mode_->setValue(0);
}

}  // namespace UMS
