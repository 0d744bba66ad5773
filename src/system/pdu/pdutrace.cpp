/*
 * Forwards each text unchanged to the SERI trace at error level.
 */
#include "pdu/pdutrace.h"

#include "seri/seritrace.h"

namespace PDU {

void pduTrace(const std::string& text) { SERI::seriTrace(SERI::eTraceError, text); }

}  // namespace PDU
