// The attribute XML reader on arbitrary text.
#include <cstddef>
#include <cstdint>

#include "osswin32/cosservicemgr.h"
#include "seri/cstringbufferreader.h"
#include "seri/cxml2objstreamer.h"
#include "testobjects.h"

namespace {
OSSWin32::COSServiceMGR gService;

template <class T>
void readInto(const char* text, int32_t size, bool header) {
    SERI::CStringBufferReader reader(text, size);
    SERI::CXML2ObjStreamer streamer(&reader, nullptr);
    T object;
    if (header)
        streamer.streamComplexType(&object);
    else
        streamer.streamObject(&object);
    for (SERI::ISimpleAttribute* alias : streamer.getAliasList()) delete alias;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // No terminating zero: the reader must stay inside the given bytes.
    const char* text = reinterpret_cast<const char*>(data);
    readInto<seri_tests::seritest::Sample>(text, static_cast<int32_t>(size), true);
    readInto<seri_tests::seritest::AllTypes>(text, static_cast<int32_t>(size), false);
    return 0;
}
