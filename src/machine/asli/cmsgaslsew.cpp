/*
 * Describes the command number for serialization and decides on delivery: 0 to 3 pass, while 4 or
 * -1 leaves a warning and is withheld.
 */
#include "asli/cmsgaslsew.h"

#include <string>

#include "asli/aslitrace.h"

namespace ASLI {

void CMsgASLSew::describeAttributes(SERI::ISerContext& context) { MSGI::addAttribute(context, "Command", command_); }

MSGI::Admission CMsgASLSew::admit() {
    if (isKnownCommand()) return MSGI::Admission::Deliver;
    trace(TCSI::TL_WARNING, "CMsgASLSew: unknown Command " + std::to_string(command_) + " ignored");
    return MSGI::Admission::Withhold;
}

}  // namespace ASLI
