/*
 * Moves objects between memory and their XML environment text, and serves a store from such texts.
 * loadObject picks a text, from the map or from an authored file, and has loadText read it;
 * toXmlEnv and fromXmlEnv use the XML environment streamers directly.
 */
#include "support/textstore.h"

#include <fstream>
#include <sstream>

#include "bti/itypedreader.h"
#include "mmu/cgenericrcptr.h"
#include "seri/cobj2xmlenvstreamer.h"
#include "seri/cstringbufferreader.h"
#include "seri/cstringbufferwriter.h"
#include "seri/cxmlenv2objstreamer.h"
#include "seri/ctextfileinput.h"
#include "seri/icomplextype.h"

namespace testsupport {

namespace {
constexpr int32_t kXmlEnvironment = 2;
}

std::string authoredText(const std::string& file) {
    // Binary mode keeps the line ends as they are in the file.
    std::ifstream in(std::string(TQX_APPDATA_SOURCE) + "/" + file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool loadText(const std::string& text, SERI::IComplexType& object) {
    MMU::CGenericRcPtr<BTI::ITypedReader> reader(
        new SERI::CStringBufferReader(text.c_str(), static_cast<int32_t>(text.size())));
    SERI::CTextFileInput input(reader, kXmlEnvironment);
    if (!input.isGood()) return false;
    input.streamComplexType(&object);
    return input.getState() == SERI::IStreamer::eGood;
}

std::string toXmlEnv(SERI::IComplexType& object) {
    std::string out;
    SERI::CStringBufferWriter writer(&out, nullptr, 0);
    SERI::CObj2XMLENVStreamer streamer(&writer, nullptr);
    streamer.streamComplexType(&object);
    // Flushed before out is read, so that nothing the streamer still holds is left out of the
    // result.
    streamer.flush();
    return "<root>" + out + "</root>";
}

int32_t fromXmlEnv(const std::string& text, SERI::IComplexType& object) {
    SERI::CStringBufferReader reader(text.data(), static_cast<int32_t>(text.size()));
    SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
    streamer.streamComplexType(&object);
    return streamer.getState();
}

bool TextStore::isClassKnown(const char* className) { return fallback_ == kAuthored || texts.count(className) != 0; }

bool TextStore::loadObject(SERI::IComplexType& object) {
    const std::string name = object.getClassName();
    // A text in the map wins: when it cannot be read, the authored file is not tried instead.
    if (auto it = texts.find(name); it != texts.end()) return loadText(it->second, object);
    if (fallback_ != kAuthored) return false;
    // Class Foo with object id 3 is read from Foo3.xml; an empty or missing file gives false
    // without being parsed.
    const std::string text = authoredText(name + std::to_string(object.getObjectId()) + ".xml");
    return !text.empty() && loadText(text, object);
}

}  // namespace testsupport
