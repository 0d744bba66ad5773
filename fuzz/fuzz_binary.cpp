// The binary object reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "osswin32/cosservicemgr.h"
#include "seri/cbinarybufferreader.h"
#include "seri/cbytestream2obj.h"
#include "testobjects.h"

namespace {
// Constructed during static initialisation, so it exists before the first input is read.
OSSWin32::COSServiceMGR gService;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    {
        // The input has no terminating zero, so the size passed here is the only mark of its end.
        SERI::CBinaryBufferReader reader(bytes, static_cast<int32_t>(size));
        SERI::CByteStream2Obj streamer(&reader, nullptr);
        seri_tests::seritest::Sample sample;
        streamer.streamComplexType(&sample);
    }
    {
        // A new reader starts again at byte 0, so both types are read from the same whole input,
        // wherever the first pass stopped.
        SERI::CBinaryBufferReader reader(bytes, static_cast<int32_t>(size));
        SERI::CByteStream2Obj streamer(&reader, nullptr);
        seri_tests::seritest::AllTypes all;
        streamer.streamObject(&all);
    }
    return 0;
}
