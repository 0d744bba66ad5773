// The XMLENV parser and the XML environment reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "osswin32/cosservicemgr.h"
#include "seri/cxmlenv2objstreamer.h"
#include "seri/cxmlenvelement.h"
#include "seri/cxmlenvparser.h"
#include "testobjects.h"

namespace {
OSSWin32::COSServiceMGR gService;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SERI::CXMLENVParser parser;
    SERI::CXMLENVElement* tree = parser.parse(reinterpret_cast<const char*>(data), static_cast<int32_t>(size));
    if (tree == nullptr) return 0;
    tree->findChild("zz", false);
    {
        SERI::CXMLENV2ObjStreamer streamer(tree, nullptr);
        seritest::Sample sample;
        streamer.streamComplexType(&sample);
    }
    {
        SERI::CXMLENV2ObjStreamer streamer(tree, nullptr);
        seritest::AllTypes all;
        streamer.streamObject(&all);
        for (SERI::ISimpleAttribute* alias : streamer.getAliasList()) delete alias;
    }
    return 0;
}
