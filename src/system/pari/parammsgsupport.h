#pragma once
// What the two parameter-carrying message classes share.
#include <string>

namespace SERI {
class ISerContext;
}
namespace MSGI {
class IMessage;
enum class Admission;
}  // namespace MSGI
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
// Why a host's parameter cannot be taken (a float or a vector element that is not finite), else
// empty. The program's own messages may carry such values; their receivers draw or skip them.
std::string refusalOfParameterValues(const CParameter* parameter);
// Inside the delivery: refuses a message without a parameter (with an Error
// record) and a parameter of an id outside the catalogue.
MSGI::Admission admitParameterMessage(const char* className, const CParameter* parameter);

}  // namespace PARI
