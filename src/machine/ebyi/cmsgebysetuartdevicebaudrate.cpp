/*
 * Describes the device name and the baud rate as the message's two attributes.
 */
#include "ebyi/cmsgebysetuartdevicebaudrate.h"

namespace EBYI {

void CMsgEBYSetUartDeviceBaudrate::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "UartDeviceName", uartDeviceName_);
    MSGI::addAttribute(context, "Baudrate", baudrate_);
}

}  // namespace EBYI
