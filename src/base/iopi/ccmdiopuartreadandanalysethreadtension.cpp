/*
 * Reads a frame byte by byte and evaluates it once it is complete. Each onDataRead handles one
 * byte and requests the next: digits gather in text_, a zero byte turns them into a sample in
 * samples_, and a line feed starts the evaluation. analyse then writes the window means, replay
 * writes the whole frame to the trace variables, and the samples are cleared before the command
 * ends.
 */
#include "iopi/ccmdiopuartreadandanalysethreadtension.h"

#include <cstdio>

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "iopi/iopcmdsupport.h"
#include "seri/attributes.h"
#include "tcsi/cpackagetrace.h"

namespace IOPI {

namespace {
TCSI::CPackageTrace tensionTrace{CCmdIOPUartReadAndAnalyseThreadTension::kClassName, TCSI::TL_WARNING};
}  // namespace

void CCmdIOPUartReadAndAnalyseThreadTension::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdIOPUartReadAndAnalyseThreadTension(); });
}

CCmdIOPUartReadAndAnalyseThreadTension::CCmdIOPUartReadAndAnalyseThreadTension() = default;
CCmdIOPUartReadAndAnalyseThreadTension::~CCmdIOPUartReadAndAnalyseThreadTension() = default;

void CCmdIOPUartReadAndAnalyseThreadTension::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "UartDeviceName", deviceName_);
    SERI::addAttribute(context, "Window1", window1_);
    SERI::addAttribute(context, "Window1Size", window1Size_);
    SERI::addAttribute(context, "Window1Variable", window1Variable_);
    SERI::addAttribute(context, "Window2", window2_);
    SERI::addAttribute(context, "Window2Size", window2Size_);
    SERI::addAttribute(context, "Window2Variable", window2Variable_);
    SERI::addAttribute(context, "ActualValueTraceVariable", actualValueTraceVariable_);
    SERI::addAttribute(context, "Window1TraceVariable", window1TraceVariable_);
    SERI::addAttribute(context, "Window2TraceVariable", window2TraceVariable_);
    SERI::addAttribute(context, "FrameSize", frameSize_);
}

// Turns a position and a width into sample indexes. Position 310 and size 50 give start (310 -
// 210) / 2.5 = 40 and count 50 / 2.5 + 1 = 21, so samples 40 to 60, which stand for 310 to 360.
// The added 1 includes the sample at the far end. Position 209 gives -0.4, which truncates to
// sample 0; the start turns negative only from 207.5 downwards.
CCmdIOPUartReadAndAnalyseThreadTension::Window CCmdIOPUartReadAndAnalyseThreadTension::windowOf(int32_t position,
                                                                                                int32_t size) {
    // Truncated towards zero, as the positions are counted.
    const double start = (static_cast<double>(position) - 210.0) / 2.5;
    const double count = static_cast<double>(size) / 2.5;
    return {static_cast<int32_t>(start), static_cast<int32_t>(count) + 1};
}

// Called from prepare and from execute, because onCancel drops the device and an execution after
// it needs a new one. An existing device is kept.
void CCmdIOPUartReadAndAnalyseThreadTension::makeDevice() {
    if (device_) return;
    device_ = std::make_unique<CUartDevice>(deviceName_, getSession()->getThread());
    device_->start();
}

void CCmdIOPUartReadAndAnalyseThreadTension::prepare() { makeDevice(); }

void CCmdIOPUartReadAndAnalyseThreadTension::execute() {
    text_.clear();
    makeDevice();
    if (!device_->hasPoint()) {
        fail();
        return;
    }
    requestByte();
}

// One byte is read at a time into received_, which the next read overwrites; onDataRead therefore
// copies it before it calls this again.
void CCmdIOPUartReadAndAnalyseThreadTension::requestByte() {
    if (device_ && device_->read(&received_, 1, this) == CUartDevice::kNoLine) fail();
}

// Shifts a value equal to the last stored one by 0.00001, so neighbouring samples differ. The
// comparison uses the stored value: 5, 5, 5 becomes 5, 5.00001, 5. The means contain these small
// shifts.
void CCmdIOPUartReadAndAnalyseThreadTension::store(double value) {
    if (!samples_.empty() && value == samples_.back()) value += 0.00001;
    samples_.push_back(value);
}

void CCmdIOPUartReadAndAnalyseThreadTension::onDataRead() {
    if (!isRunning()) return;
    const char c = received_;
    if ((c >= '0' && c <= '9') || c == '.' || c == ';' || c == '\0') {
        text_.push_back(c);
        if (c == '\0') {
            float value = 0.0f;
            // A text that does not start with a number, also an empty one, becomes 0. It still
            // adds a sample, so the positions of the samples after it do not move.
            if (std::sscanf(text_.c_str(), "%g;", &value) != 1) value = 0.0f;
            tensionTrace(TCSI::TL_INFO, std::to_string(value));
            store(static_cast<double>(value));
            text_.clear();
        }
        requestByte();
        return;
    }
    // Skipped without entering text_, so a carriage return before the line feed does no harm to
    // the frame.
    if (c == '\r') {
        requestByte();
        return;
    }
    if (c == '\n') {
        // analyse and replay both read samples_, so clearing comes after them. The replay also
        // runs when the analysis failed, which lets the frame be seen in the trace variables. The
        // outcome is reported last, once the buffer is empty again.
        const bool analysed = analyse();
        replay();
        for (double sample : samples_) tensionTrace(TCSI::TL_INFO, std::to_string(sample));
        samples_.clear();
        if (analysed)
            succeed();
        else
            fail();
        return;
    }
    char text[8];
    // An unexpected byte is logged and dropped; the value being gathered stays in text_ and
    // reading goes on. The text takes at most four characters and the closing zero.
    std::snprintf(text, sizeof text, "0x%2x", static_cast<unsigned char>(c));
    tensionTrace(TCSI::TL_ERROR, std::string("Invalid char received: ") + text);
    requestByte();
}

bool CCmdIOPUartReadAndAnalyseThreadTension::analyse() {
    const int32_t n = static_cast<int32_t>(samples_.size());
    // A frame of the wrong length is logged but still returns true, so the command succeeds while
    // the two window variables keep their old values.
    if (n != frameSize_) {
        tensionTrace(TCSI::TL_ERROR, "received only: " + std::to_string(n) + " values!");
        return true;
    }
    const Window windows[2] = {windowOf(window1_, window1Size_), windowOf(window2_, window2Size_)};
    // Both windows are checked before either mean is written, so a bad second window leaves no
    // half result. With 100 samples, start 90 and count 21 reach 111 and are refused. The sum is
    // formed in 64 bits, so large settings cannot overflow it.
    for (const Window& w : windows) {
        if (w.start < 0 || w.count < 1 || static_cast<int64_t>(w.start) + w.count > n) {
            tensionTrace(TCSI::TL_ERROR, "window outside the frame of " + std::to_string(n) + " values: start " +
                                             std::to_string(w.start) + ", count " + std::to_string(w.count));
            return false;
        }
    }
    // The check above guarantees a count of at least 1, so the division is valid and each index
    // lies within samples_.
    const auto mean = [&](const Window& w) {
        double sum = 0.0;
        for (int32_t k = w.start; k < w.start + w.count; ++k) sum += samples_[static_cast<size_t>(k)];
        return sum / w.count;
    };
    const double mean1 = mean(windows[0]);
    const double mean2 = mean(windows[1]);
    writeVariable(*this, window1Variable_, mean1);
    writeVariable(*this, window2Variable_, mean2);
    return true;
}

// Writes three values per sample: the sample itself and, for each window, about 100 inside it and
// about 0 outside. No range check is needed, because the windows are only compared with k and
// never used as an index.
void CCmdIOPUartReadAndAnalyseThreadTension::replay() {
    const Window w1 = windowOf(window1_, window1Size_);
    const Window w2 = windowOf(window2_, window2Size_);
    double high = 100.0;
    double low = 0.0;
    for (size_t k = 0; k < samples_.size(); ++k) {
        // The small step makes each marker differ from the one before, also within a window:
        // 100.000001, then 100.000002.
        high += 0.000001;
        low += 0.000001;
        writeVariable(*this, actualValueTraceVariable_, samples_[k]);
        writeVariable(*this, window1TraceVariable_, w1.holds(static_cast<int32_t>(k)) ? high : low);
        writeVariable(*this, window2TraceVariable_, w2.holds(static_cast<int32_t>(k)) ? high : low);
    }
}

// Closes the device before destroying it and drops a half-read value, so its digits cannot run
// into the next one.
void CCmdIOPUartReadAndAnalyseThreadTension::onCancel() {
    if (device_) device_->close();
    device_.reset();
    text_.clear();
}

}  // namespace IOPI
