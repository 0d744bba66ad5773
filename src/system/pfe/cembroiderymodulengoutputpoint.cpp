#include "pfe/cembroiderymodulengoutputpoint.h"

#include <array>

namespace PFE {

CEmbroideryModuleNGOutputPoint::CEmbroideryModuleNGOutputPoint() : later_(*this) {
    attachStreamWriter(this);
    attachStreamReader(this);
}

void CEmbroideryModuleNGOutputPoint::bindInputs() {
    CUartOutputPoint::bindInputs();
    connected_ = bindInput("Connected");
    hoopType_ = bindInput("HoopType");
    efControl_ = bindInput("EFControl");
}

char CEmbroideryModuleNGOutputPoint::checksumA(const std::string& answer) {
    char sum = 0;
    for (size_t i = 0; i + 1 < answer.size(); ++i) sum = static_cast<char>(sum ^ answer[i]);
    return sum;
}

char CEmbroideryModuleNGOutputPoint::checksumB(const std::string& answer, size_t index) {
    char sum = 0;
    for (size_t i = index; i < answer.size(); ++i) sum = static_cast<char>(sum ^ answer[i]);
    return sum;
}

uint8_t CEmbroideryModuleNGOutputPoint::hoopCodeOf(double hoopType) {
    const int32_t code = CIOPoint::toInt(hoopType);
    switch (code) {
        case 15:
        case 13:
        case 10:
        case 9:
        case 5:
        case 4:
            return static_cast<uint8_t>(code);
        default:
            return 0;
    }
}

double CEmbroideryModuleNGOutputPoint::evaluate() {
    const double control = efControl_ != nullptr ? efControl_->getCachedValue() : 0.0;
    if (control == 0.0) {
        // A held answer goes out once: any later change of an input (the module switched, a hoop
        // fitted) sends nothing again.
        std::lock_guard<std::mutex> guard(heldLock_);
        if (!held_.empty()) later_.schedule(kReleaseDelayMs, held_);
        held_.clear();
    }
    return control;
}

void CEmbroideryModuleNGOutputPoint::onWritten(int32_t count) {
    std::string command(static_cast<size_t>(count > 0 ? count : 0), '\0');
    command.resize(static_cast<size_t>(take(command.data(), count)));
    if (command.empty() || connected_ == nullptr || connected_->getLastValue() == 0.0) return;
    handle(command);
}

std::string CEmbroideryModuleNGOutputPoint::positionAnswer(char letter, int32_t value) const {
    std::string answer = bytesOf({letter, (value >> 8) & 0xFF, value & 0xFF});
    answer.push_back(checksumA(answer));
    return answer;
}

void CEmbroideryModuleNGOutputPoint::handle(const std::string& command) {
    const char letter = command[0];
    switch (letter) {
        case 'C':
        case 'H':
            x_ = 1671;
            y_ = 2000;
            deliverNow(ack());
            deliverNow(bytesOf({letter == 'C' ? 'c' : 'h', 0, 0}));
            return;
        case 'D':
            move(command, 'd');
            return;
        case 'M':
            move(command, 'm');
            return;
        case 'F':
            deliverNow(bytesOf({'f', hoopCodeOf(hoopType_ != nullptr ? hoopType_->getLastValue() : 0.0)}));
            return;
        case 'G':
            deliverNow(bytesOf({'g', 0, 0, 0, 0, 0}));
            return;
        case 'I': {
            std::string answer = "i010011";
            answer.push_back(checksumB(answer, 0));
            deliverNow(answer);
            return;
        }
        case 'L':
            if (command.size() >= 2) information(static_cast<uint8_t>(command[1]));
            return;
        case 'P':
            deliverNow(ack());
            deliverNow(bytesOf({'p', 0, 0}));
            return;
        case 'S':
            deliverNow(bytesOf({'s', 6, 'G'}));
            return;
        case 'U':
            if (command.size() != 3) return;
            if (command[1] == '1' && (command[2] == 'X' || command[2] == 'Y')) {
                deliverNow(ack());
                deliverNow(bytesOf({'u', 0, 0}));
                deliverNow(positionAnswer('v', x_));
            } else if (command[1] == '5' && (command[2] == 'X' || command[2] == 'Y' || command[2] == 's')) {
                deliverNow(ack());
                deliverNow(positionAnswer('v', x_));
            }
            return;
        case 'V':
            deliverNow(positionAnswer('v', x_));
            return;
        case 'W':
            deliverNow(positionAnswer('w', y_));
            return;
        case 'X':
        case 'Y':
        case 'Z':
            deliverNow(ack());
            return;
        default:
            return;
    }
}

void CEmbroideryModuleNGOutputPoint::move(const std::string& command, char letter) {
    if (command.size() < 5) return;
    const auto at = [&](size_t i) { return static_cast<uint8_t>(command[i]); };
    x_ = at(1) * 256 + at(2);
    y_ = at(3) * 256 + at(4);
    std::string answer = bytesOf({letter, at(1), at(2), at(3), at(4), 0, 0});
    if (letter == 'm') answer.push_back('\0');
    answer.push_back(checksumA(answer));
    later_.schedule(kAckDelayMs, ack());
    const bool moving = efControl_ != nullptr && efControl_->getLastValue() != 0.0;
    std::lock_guard<std::mutex> guard(heldLock_);
    if (moving) {
        held_ = answer;
    } else {
        held_.clear();
        later_.schedule(kPositionDelayMs, answer);
    }
}

void CEmbroideryModuleNGOutputPoint::information(uint8_t record) {
    std::string payload;
    switch (record) {
        case 1:
            payload = "0123456789";
            break;
        case 2:
        case 8:
            payload = "01234567";
            break;
        case 3:
            payload = "1966.03.08";
            break;
        case 4:
            payload = "0123456789abcd";
            break;
        case 5:
            payload = "0123";
            break;
        case 6:
        case 7:
        case 9:
        case 10:
            payload = std::string(2, '\0');
            break;
        default:
            return;
    }
    std::string answer = bytesOf({6, 'l', record}) + payload;
    if (record == 5) answer.insert(answer.begin() + 2, '.');
    answer.push_back(checksumB(answer, 3));
    deliverNow(answer);
}

}  // namespace PFE
