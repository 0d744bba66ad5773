#include "adx/cdesignbytes.h"

#include "adx/adxtrace.h"
#include "adx/cstoragecmd.h"
#include "seri/iinputstreamer.h"
#include "seri/ioutputstreamer.h"

namespace ADX {

SERI::IInputStreamer& CDesignBytes::read(SERI::IInputStreamer& streamer) {
    char chunk[2048];
    while (!tooLarge_ && streamer.isGood()) {
        const int32_t got = streamer.readBytes(chunk, sizeof chunk);
        if (got <= 0) break;
        if (bytes_.size() + static_cast<std::size_t>(got) > limit_) {
            tooLarge_ = true;
            bytes_.clear();
            break;
        }
        bytes_.append(chunk, static_cast<std::size_t>(got));
    }
    trace(TCSI::TL_INFO, owner_ + "::deserialize: size  <" + std::to_string(bytes_.size()) + ">");
    trace(TCSI::TL_INFO, owner_ + "::deserialize: value <" + CStorageCmd::base64Preview(bytes_) + ">");
    return streamer;
}

SERI::IOutputStreamer& CDesignBytes::write(SERI::IOutputStreamer& streamer) {
    if (!bytes_.empty()) streamer.writeBytes(bytes_.data(), static_cast<int32_t>(bytes_.size()));
    streamer.flush();
    trace(TCSI::TL_INFO, owner_ + "::serialize: size  <" + std::to_string(bytes_.size()) + ">");
    trace(TCSI::TL_INFO, owner_ + "::serialize: value <" + CStorageCmd::base64Preview(bytes_) + ">");
    return streamer;
}

}  // namespace ADX
