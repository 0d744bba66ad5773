// The text object reader on arbitrary text.
#include <cstddef>
#include <cstdint>

#include "osswin32/cosservicemgr.h"
#include "seri/cstring2objstreamer.h"
#include "seri/cstringbufferreader.h"
#include "testobjects.h"

namespace {
// Built before the first input and shared by all inputs of the process, so it must not pick up
// state from one that changes the next.
OSSWin32::COSServiceMGR gService;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    {
        SERI::CStringBufferReader reader(text, static_cast<int32_t>(size));
        SERI::CString2ObjStreamer streamer(&reader, nullptr);
        seri_tests::seritest::Sample sample;
        streamer.streamComplexType(&sample);
    }
    {
        // A second reader and streamer begin again at the first byte, wherever the Sample pass
        // stopped. The size goes along because the input has no terminating zero.
        SERI::CStringBufferReader reader(text, static_cast<int32_t>(size));
        SERI::CString2ObjStreamer streamer(&reader, nullptr);
        seri_tests::seritest::AllTypes all;
        streamer.streamObject(&all);
    }
    return 0;
}
