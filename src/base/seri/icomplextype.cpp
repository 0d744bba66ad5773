#include "seri/icomplextype.h"

#include "seri/iinputstreamer.h"
#include "seri/ioutputstreamer.h"
#include "seri/isercontext.h"

namespace SERI {

IComplexType::~IComplexType() = default;

const char* IComplexType::getName() { return getClassName(); }

IInputStreamer& IComplexType::read(IInputStreamer& streamer) {
    ISerContext* context = streamer.getContext();
    if (context != nullptr) describeAttributes(*context);
    streamer.endObject();
    return streamer;
}

IOutputStreamer& IComplexType::write(IOutputStreamer& streamer) {
    ISerContext* context = streamer.getContext();
    if (context != nullptr) describeAttributes(*context);
    streamer.endObject();
    return streamer;
}

}  // namespace SERI
