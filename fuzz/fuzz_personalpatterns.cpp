// fuzz-deps: usp pla pari seri fsawin32 ossi osswin32 platform
// A pattern of the personal memory as a host may write it: an import file of the class
// "Personal" ("Personal<id>.xml", a new file of the working folder), which the next start takes
// into the personal folder. The entry's properties are read as a folder of XML patterns lists
// them (its "MetaParams"), and the pattern as the sewing controller reads an entry: the element
// tree "ElementTreePacker" with the program's elements. A tree that reads is walked element by
// element, its values read, stored in the binary form the folder keeps and read back, which must
// give the same tree.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsai/ireader.h"
#include "mmu/cgenericrcptr.h"
#include "pari/cparameter.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "pla/cxmlfilenodefactory.h"
#include "seri/cbinarybufferreader.h"
#include "seri/cbinarybufferwriter.h"
#include "seri/cbytestream2obj.h"
#include "seri/cobj2bytestream.h"
#include "seri/cstringbufferreader.h"
#include "seri/cxmlenv2objstreamer.h"
#include "usp/aelement.h"
#include "usp/celementfactory.h"
#include "usp/celementpointer.h"
#include "usp/celementtreepacker.h"
#include "usp/uspregistration.h"
#include "workingfolder.h"

namespace {

constexpr const char* kFile = "Personal1.xml";

struct Setup : fuzzsupport::FileAccess {
    Setup() : FileAccess("personalpatterns") {
        USP::registerCreators();
        USP::CElementFactory::createInstance();
    }
};

std::unique_ptr<USP::CElementTreePacker> packer() {
    auto made = std::make_unique<USP::CElementTreePacker>();
    made->setElementFactory(USP::CElementFactory::getInstance());
    return made;
}

// Every value of the set, as the program reads one.
std::string valuesOf(PARI::IParameterSet* set) {
    std::string text;
    if (set == nullptr) return text;
    PARI::IParameterSet::CIterator it;
    for (set->begin(it); set->isValid(it);) {
        PARI::CParameter* parameter = set->getNext(it);
        text += " " + std::to_string(parameter->getId());
        for (int32_t layer = 0; layer < 3; ++layer) {
            const PARI::CVariant* value = parameter->getValue(layer, false);
            if (value == nullptr || value->isNull()) continue;  // no value, stored or not
            text += ":" + std::to_string(value->getType());
            if (value->isNumeric() || value->isBool()) text += "=" + std::to_string(value->asDouble());
            if (value->isString()) text += "=" + value->asString();
        }
    }
    return text;
}

// The tree element by element: titles, coordinates and values.
std::string describe(USP::AElement* root) {
    std::string text;
    USP::CElementPointer pointer;
    pointer.setCombination(root);
    for (USP::AElement* e = pointer.reset(); e != nullptr; e = pointer.next()) {
        // A title is text up to its first zero byte, as it is shown and stored.
        text += std::string(e->getTitle()) + " " + std::to_string(e->getX()) + "," + std::to_string(e->getY()) + "," +
                std::to_string(e->getFFX()) + valuesOf(e->getPropertySet()) + "\n";
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    setup.folder.write(kFile, data, size);
    {
        const MMU::CGenericRcPtr<FSAI::IReader> file(FSAI::IAbstractFactory::getInstance()->openReader(false, kFile));
        const std::unique_ptr<PARI::CRwParamSet> properties(PLA::CXMLFileNodeFactory::readMetaParams(file));
        (void)valuesOf(properties.get());
    }

    auto read = packer();
    {
        std::vector<SERI::IReference*> references;
        SERI::CStringBufferReader reader(reinterpret_cast<const char*>(data), static_cast<int32_t>(size));
        SERI::CXMLENV2ObjStreamer in(&reader, &references);
        in.streamComplexType(read.get());
        if (in.getState() != SERI::IStreamer::eGood || read->getCombination().isNull()) return 0;
    }
    const std::string tree = describe(read->getCombination().get());

    // Stored as the folder keeps it, and read back.
    std::string stored;
    {
        std::vector<SERI::IReference*> references;
        SERI::CBinaryBufferWriter writer(&stored, nullptr, 0);
        SERI::CObj2ByteStream out(&writer, &references);
        out.streamComplexType(read.get());
        out.flush();
    }
    auto back = packer();
    std::vector<SERI::IReference*> references;
    SERI::CBinaryBufferReader reader(stored.data(), static_cast<int32_t>(stored.size()));
    SERI::CByteStream2Obj in(&reader, &references);
    in.streamComplexType(back.get());
    if (in.getState() != SERI::IStreamer::eGood || back->getCombination().isNull() ||
        describe(back->getCombination().get()) != tree)
        std::abort();
    return 0;
}
