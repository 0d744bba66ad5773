#include "pfe/cembroiderymoduleansoutputpoint.h"

namespace PFE {

CEmbroideryModuleANSOutputPoint::CEmbroideryModuleANSOutputPoint() : later_(*this) {
    attachStreamWriter(this);
    attachStreamReader(this);
}

void CEmbroideryModuleANSOutputPoint::bindInputs() {
    CUartOutputPoint::bindInputs();
    connected_ = bindInput("Connected");
    hoopType_ = bindInput("HoopType");
    efControl_ = bindInput("EFControl");
    freearm_ = bindInput("FreearmAttached");
}

uint8_t CEmbroideryModuleANSOutputPoint::hoopCodeOf(double hoopType) {
    const int32_t code = CIOPoint::toInt(hoopType);
    switch (code) {
        case 15:
        case 13:
        case 11:
        case 9:
        case 7:
        case 5:
            return static_cast<uint8_t>(code);
        default:
            return 0;
    }
}

uint8_t CEmbroideryModuleANSOutputPoint::statusByte() const {
    uint8_t status = static_cast<uint8_t>(hoopCode_.load() | 0x40);
    if (freearm_ != nullptr && freearm_->getLastValue() != 0.0) status |= 0x80;
    return status;
}

void CEmbroideryModuleANSOutputPoint::onWritten(int32_t count) {
    std::string command(static_cast<size_t>(count > 0 ? count : 0), '\0');
    command.resize(static_cast<size_t>(take(command.data(), count)));
    if (connected_ == nullptr || connected_->getLastValue() == 0.0) {
        handshake_.store(false);
        return;
    }
    if (!command.empty()) handle(command);
}

void CEmbroideryModuleANSOutputPoint::handle(const std::string& command) {
    switch (command[0]) {
        case '4':
            deliverNow(ack());
            handshake_.store(true);
            return;
        case 'A':
            if (handshake_.load()) deliverNow(std::string(1, static_cast<char>(statusByte())));
            return;
        case 'C':
        case 'F':
            hoopCode_.store(hoopCodeOf(hoopType_ != nullptr ? hoopType_->getLastValue() : 0.0));
            deliverNow(std::string(1, static_cast<char>(statusByte())));
            return;
        case 'D': {
            deliverNow(ack());
            const DriveStateSource source = driveState_.load();
            if ((source != nullptr ? source() : 0) == 0) later_.schedule(kSecondAckDelayMs, ack());
            return;
        }
        case 'E': {
            if (command.size() < 2) return;
            std::string text;
            switch (command[1]) {
                case 'B':
                    break;
                case '1':
                    text = "0123498765";
                    break;
                case '2':
                case '3':
                    text = "08.03.1966";
                    break;
                case '6':
                case '7':
                    text = "01.00";
                    break;
                case '8':
                case '9':
                    text = std::string(4, '\0');
                    break;
                case 'A':
                    text = std::string(1, '\0');
                    break;
                default:
                    return;
            }
            deliverNow(text + "O");
            return;
        }
        case 'H':
            deliverNow("O");
            return;
        case 'P':
            if (command.size() == 1)
                deliverNow(ack());
            else if (command == "PB20")
                deliverNow("PB20OE");
            return;
        case 'S':
            deliverNow("SBOS");
            return;
        case 'V':
            deliverNow("V15");
            return;
        case 'X':
        case 'Y':
        case 'Z':
        case 'q':
        case 'x':
        case 'y':
            deliverNow(ack());
            return;
        default:
            return;
    }
}

}  // namespace PFE
