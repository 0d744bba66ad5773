#pragma once
// What the two parameter-carrying message classes share.
#include <string>

namespace SERI {
class ISerContext;
}
namespace MSGI {
class IMessage;
}
namespace TCSI {
class CTraceSource;
}

namespace PARI {

class CParameter;

// Describes the complex attribute "Parameter" over the message's parameter slot.
void describeParameterAttribute(SERI::ISerContext& context, CParameter*& slot);
// Writes "<serial> >>> <sender>: <name>=<value>" (and the limits when asked) at level 4.
void traceParameterMessage(TCSI::CTraceSource& source, MSGI::IMessage* message, const CParameter* parameter,
                           bool withLimits);
// An Error record for a parameter message without a parameter.
void traceMissingParameter(const char* className);

}  // namespace PARI
