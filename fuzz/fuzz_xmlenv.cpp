// The XMLENV parser and the XML environment reader on arbitrary bytes. The
// bytes are parsed twice, from memory and through a typed reader that hands
// them out in small steps: chunk boundaries fall anywhere, and the trees
// must come out the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "osswin32/cosservicemgr.h"
#include "seri/cstringbufferreader.h"
#include "seri/cxmlenv2objstreamer.h"
#include "seri/cxmlenvelement.h"
#include "seri/cxmlenvparser.h"
#include "testobjects.h"

namespace {
OSSWin32::COSServiceMGR gService;

// Forces short reads on the parser: a call gets at most step_ bytes, however many it asks for.
// With a step of 5, a request for 12 bytes is passed on as 5 and one for 3 stays 3. The step must
// be at least 1, since a step of 0 would ask the base reader for nothing and never advance.
class SteppedReader : public SERI::CStringBufferReader {
public:
    SteppedReader(const char* text, int32_t size, int32_t step) : CStringBufferReader(text, size), step_(step) {}
    using CStringBufferReader::readRaw;
    int32_t readRaw(char* data, int32_t length) override {
        return CStringBufferReader::readRaw(data, length < step_ ? length : step_);
    }

private:
    int32_t step_;
};

// Writes a tree depth first as one string, so that two trees can be compared with a plain string
// comparison. A missing tree gives "null", which no element can give, as its text starts with "<".
void describe(SERI::CXMLENVElement* element, std::string& out) {
    if (element == nullptr) {
        out += "null";
        return;
    }
    // An element a with text hi, attribute k=v and an empty child b becomes "<a|hi|k=v<b|>>".
    // Attributes and children keep their order, so a mere reordering counts as a difference too.
    out += "<" + element->getName() + "|" + element->getText();
    for (int32_t i = 0; i < element->getAttributeCount(); ++i)
        out += "|" + element->getAttribute(i)->name + "=" + element->getAttribute(i)->value;
    for (int32_t i = 0; i < element->getChildCount(); ++i) describe(element->getChild(i), out);
    out += ">";
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto* text = reinterpret_cast<const char*>(data);
    SERI::CXMLENVParser parser;
    SERI::CXMLENVElement* tree = parser.parse(text, static_cast<int32_t>(size));
    {
        SERI::CXMLENVParser stepwise;
        // The middle byte picks the step, from 1 to 23, so the same input always replays with the
        // same chunks: 65 gives 1 + 65 % 23 = 20. Empty input has no such byte and takes 1.
        SteppedReader reader(text, static_cast<int32_t>(size), size > 0 ? 1 + data[size / 2] % 23 : 1);
        std::string whole;
        std::string stepped;
        describe(tree, whole);
        describe(stepwise.parse(reader), stepped);
        // Aborting makes a mismatch count as a crash of this input. Two failed parses both read
        // "null" and pass.
        if (whole != stepped) std::abort();
    }
    if (tree == nullptr) return 0;
    tree->findChild("zz", false);
    {
        SERI::CXMLENV2ObjStreamer streamer(tree, nullptr);
        seri_tests::seritest::Sample sample;
        streamer.streamComplexType(&sample);
    }
    {
        SERI::CXMLENV2ObjStreamer streamer(tree, nullptr);
        seri_tests::seritest::AllTypes all;
        streamer.streamObject(&all);
        // The caller deletes these attributes, while the streamer that lists them still exists;
        // otherwise they would pile up from input to input.
        for (SERI::ISimpleAttribute* alias : streamer.getAliasList()) delete alias;
    }
    return 0;
}
