/*
 * Collects bytes into line_ until a line feed, checks the line as a whole and converts it. Every
 * byte goes through the same cycle: requestByte arms the time-out and starts a read, and
 * onDataRead cancels the time-out, handles the byte and requests the next one, unless the command
 * has ended. resynchronise_ and invalidCount_ outlive an execution, while line_ starts empty in
 * each.
 */
#include "iopi/ccmdiopuartreadnumericvalue.h"

#include <cctype>
#include <cstdio>

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "iopi/iopcmdsupport.h"
#include "seri/attributes.h"
#include "tcsi/cpackagetrace.h"

namespace IOPI {

namespace {
TCSI::CPackageTrace readTrace{CCmdIOPUartReadNumericValue::kClassName, TCSI::TL_WARNING};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

void CCmdIOPUartReadNumericValue::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdIOPUartReadNumericValue(); });
}

CCmdIOPUartReadNumericValue::CCmdIOPUartReadNumericValue() = default;
CCmdIOPUartReadNumericValue::~CCmdIOPUartReadNumericValue() = default;

void CCmdIOPUartReadNumericValue::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "UartDeviceName", deviceName_);
    SERI::addAttribute(context, "VariableName", variableName_);
}

// Wider than the line format: ';' and a zero byte pass here and spoil the line later as a framing
// error, instead of counting as invalid bytes.
bool CCmdIOPUartReadNumericValue::isValidChar(char c) {
    return isDigit(c) || c == '.' || c == ';' || c == '\0' || c == '+' || c == '-' || c == ' ' || c == 'g' ||
           c == '\n' || c == '\r';
}

// The length is checked first, which makes the fixed indexes below valid.
bool CCmdIOPUartReadNumericValue::isValidLine(const std::string& line) {
    if (line.size() != 12) return false;
    if (line[0] != '+' && line[0] != '-') return false;
    for (size_t i = 1; i <= 5; ++i)
        if (!isDigit(line[i])) return false;
    return line[6] == '.' && isDigit(line[7]) && line[8] == ' ' && line[9] == 'g' && line[10] == '\r' &&
           line[11] == '\n';
}

void CCmdIOPUartReadNumericValue::execute() {
    line_.clear();
    requestByte();
}

// Used for the first byte and each later one. The device is made on first use or after a cancel,
// and started again here because a successful execution closes it.
void CCmdIOPUartReadNumericValue::requestByte() {
    if (!device_) device_ = std::make_unique<CUartDevice>(deviceName_, getSession()->getThread());
    device_->start();
    if (!device_->hasPoint()) {
        fail();
        return;
    }
    // The old time-out goes before the new one is set, so the limit applies to each byte and not
    // to the line.
    cancelTimeout();
    waitFor(kTimeoutMs);
    device_->read(&received_, 1, this);
}

void CCmdIOPUartReadNumericValue::onDataRead() {
    cancelTimeout();
    if (!isRunning()) return;
    const char c = received_;
    // While resynchronising, bytes are dropped unchecked up to and including the next line feed,
    // so bad bytes among them do not add to invalidCount_.
    if (resynchronise_) {
        if (c == '\n') resynchronise_ = false;
        requestByte();
        return;
    }
    if (isValidChar(c)) {
        line_.push_back(c);
        if (c != '\n') {
            requestByte();
            return;
        }
        if (isValidLine(line_)) {
            invalidCount_ = 0;
            float value = 0.0f;
            // The first eight characters are the sign, five digits, the point and one digit:
            // "+00123.4" gives 123.4.
            if (std::sscanf(line_.substr(0, 8).c_str(), "%g", &value) != 1) value = 0.0f;
            readTrace(TCSI::TL_INFO, std::string(kClassName) + ": " + std::to_string(value));
            writeVariable(*this, variableName_, static_cast<double>(value));
            if (device_) device_->close();
            succeed();
            return;
        }
        readTrace(TCSI::TL_ERROR, "CCmdIOPUartReadNumericValue: framing error");
        // The bad line is dropped but the command keeps running and waits for a later one.
        line_.clear();
        resynchronise_ = true;
        requestByte();
        return;
    }
    char text[8];
    std::snprintf(text, sizeof text, "0x%2x", static_cast<unsigned char>(c));
    readTrace(TCSI::TL_ERROR, std::string("Invalid char received: ") + text);
    // An invalid byte is left out of line_ and does not spoil it: "+00x123.4 g" with CR and LF
    // still reads as 123.4, and that valid line sets the count back to 0. The tenth one fails the
    // command, again with the count at 0 for the next execution.
    if (++invalidCount_ >= kMaxInvalid) {
        invalidCount_ = 0;
        readTrace(TCSI::TL_ERROR, "CCmdIOPUartReadNumericValue: cmd aborted, too many erroneous characters received");
        fail();
        return;
    }
    requestByte();
}

void CCmdIOPUartReadNumericValue::onTimeout() {
    // The pending read would still fill received_ and call back, so it is withdrawn before the
    // command fails.
    if (device_) device_->cancelRead();
    readTrace(TCSI::TL_ERROR, "Uart read timeout ");
    fail();
}

// Closes and drops the device and the partial line; the next requestByte makes a new device.
void CCmdIOPUartReadNumericValue::onCancel() {
    if (device_) device_->close();
    device_.reset();
    line_.clear();
}

}  // namespace IOPI
