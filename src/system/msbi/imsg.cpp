/*
 * Builds a message's text form from virtual parts, so a message class changes its output by
 * overriding streamFields or streamName.
 */
#include "msbi/imsg.h"

#include "bti/itypedwriter.h"

namespace MSBI {

BTI::ITypedWriter& IMsg::streamFields(BTI::ITypedWriter& writer) const { return writer; }

BTI::ITypedWriter& IMsg::streamName(BTI::ITypedWriter& writer) const { return writer << getName(); }

BTI::ITypedWriter& operator<<(BTI::ITypedWriter& writer, const IMsg& message) {
    message.streamName(writer);
    writer << "  ";
    return message.streamFields(writer);
}

}  // namespace MSBI
