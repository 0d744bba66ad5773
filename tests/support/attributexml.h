#pragma once
// An object's attributes as the message controller writes them (a host's copies on port 5, the
// replies on port 6), and an object read from such a text.
#include <cstdint>
#include <string>

#include "seri/cobj2xmlstreamer.h"
#include "seri/cstringbufferreader.h"
#include "seri/cstringbufferwriter.h"
#include "seri/cxml2objstreamer.h"
#include "seri/icomplextype.h"

namespace testsupport {

inline std::string attributeXmlOf(SERI::IComplexType& object) {
    std::string out;
    SERI::CStringBufferWriter writer(&out, nullptr, 0);
    SERI::CObj2XMLStreamer streamer(&writer, nullptr);
    streamer.streamObject(&object);
    streamer.flush();
    return out;
}

inline void readAttributeXml(SERI::IComplexType& object, const std::string& text) {
    SERI::CStringBufferReader reader(text.data(), static_cast<int32_t>(text.size()));
    SERI::CXML2ObjStreamer streamer(&reader, nullptr);
    streamer.streamObject(&object);
}

}  // namespace testsupport
