/*
 * Nothing is serialised here, as the message is a request without fields.
 */
#include "ebyi/cmsgebywritestitchindextoeeprom.h"

namespace EBYI {

void CMsgEBYWriteStitchIndexToEeprom::describeAttributes(SERI::ISerContext&) {}

}  // namespace EBYI
