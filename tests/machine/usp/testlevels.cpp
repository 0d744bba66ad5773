#include "testlevels.h"

#include <vector>

#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "seri/attributes.h"
#include "seri/cbinarybufferreader.h"
#include "seri/cbinarybufferwriter.h"
#include "seri/cbytestream2obj.h"
#include "seri/cobj2bytestream.h"
#include "seri/cobj2xmlenvstreamer.h"
#include "seri/cstringbufferreader.h"
#include "seri/cstringbufferwriter.h"
#include "seri/cxmlenv2objstreamer.h"
#include "usp/celementfactory.h"
#include "usp/celementvector.h"

namespace usp_tests {

namespace usptest {

using USP::AElement;

void TAction::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "X", storedX());
    SERI::addAttribute(context, "Y", storedY());
    describeProperty(context);
    SERI::addOptionalAttribute(context, "FFX", storedFFX(), 0.0F);
}

void TAction::collectActions(USP::CElementVector& actions) { actions.add(this); }

AElement* TAction::makeDeepCopy() {
    auto* copy = new TAction();
    copyElementInto(*copy);
    return copy;
}

bool TAction::setupAll() {
    ++setups;
    return setupScopeSets();
}

bool TAction::teardownAll() {
    ++teardowns;
    return teardownScopeSets();
}

SERI::IInputStreamer& TAdvanced::read(SERI::IInputStreamer& streamer) {
    AAdvancedElement::read(streamer);
    addReferencesToChildren();
    return streamer;
}

bool TAdvanced::setupAll() {
    ++setups;
    setupSpeedLimit();
    return setupScopeSets();
}

bool TAdvanced::teardownAll() {
    teardownSpeedLimit();
    return teardownScopeSets();
}

void TSegment::describeAttributes(SERI::ISerContext& context) {
    std::string title = getTitle();
    SERI::addAttribute(context, "Title", title);
    setTitle(title);
    describeProperty(context);
    children().describeAttributes(context);
}

AElement* TSegment::makeDeepCopy() {
    auto* copy = new TSegment();
    copyAdvancedInto(*copy);
    return copy;
}

void TPattern::describeAttributes(SERI::ISerContext& context) {
    std::string title = getTitle();
    SERI::addAttribute(context, "Title", title);
    setTitle(title);
    describeProperty(context);
    children().describeAttributes(context);
}

AElement* TPattern::makeDeepCopy() {
    auto* copy = new TPattern();
    copyAdvancedInto(*copy);
    return copy;
}

void TCombination::describeAttributes(SERI::ISerContext& context) {
    std::string title = getTitle();
    SERI::addAttribute(context, "Title", title);
    setTitle(title);
    describeProperty(context);
}

AElement* TCombination::makeDeepCopy() {
    auto* copy = new TCombination();
    copyAdvancedInto(*copy);
    return copy;
}

SERI::IComplexType* TPatternReference::resolve() {
    if (getReferencedObject() == nullptr) setReferencedObject(new TPattern());
    return getReferencedObject();
}

void registerTestLevels() {
    using F = USP::CElementFactory;
    F::registerCreator("Action", [](F&) -> SERI::IComplexType* { return new TAction(); });
    F::registerCreator("Segment", [](F&) -> SERI::IComplexType* { return new TSegment(); });
    F::registerCreator("Pattern", [](F&) -> SERI::IComplexType* { return new TPattern(); });
    F::registerCreator("Combination", [](F&) -> SERI::IComplexType* { return new TCombination(); });
    F::registerCreator("PatternReference", [](F&) -> SERI::IComplexType* { return new TPatternReference(); });
    F::createInstance();
}

MMU::CRcPtr<AElement> buildTree(int32_t patterns, int32_t segments, int32_t actions) {
    MMU::CRcPtr<AElement> combination(new TCombination("C"));
    for (int32_t i = 0; i < patterns; ++i) {
        auto* pattern = new TPattern("P" + std::to_string(i));
        combination->addChild(pattern);
        for (int32_t j = 0; j < segments; ++j) {
            auto* segment = new TSegment("S" + std::to_string(i) + "." + std::to_string(j));
            pattern->addChild(segment);
            for (int32_t k = 0; k < actions; ++k)
                segment->addChild(new TAction(static_cast<float>(j), static_cast<float>(k)));
        }
    }
    return combination;
}

MMU::CRcPtr<PARI::CParameter> makeParameter(int32_t id, float value, float min, float max) {
    return MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value),
                                                              new PARI::CVariant(min), new PARI::CVariant(max)));
}

MMU::CRcPtr<PARI::CParameter> makeLongParameter(int32_t id, int32_t value, int32_t min, int32_t max) {
    return MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value),
                                                              new PARI::CVariant(min), new PARI::CVariant(max)));
}

std::string toXml(SERI::IComplexType& object) {
    std::string out;
    std::vector<SERI::IReference*> references;
    {
        SERI::CStringBufferWriter writer(&out, nullptr, 0);
        SERI::CObj2XMLENVStreamer s(&writer, &references);
        s.streamComplexType(&object);
        s.flush();
    }
    return "<root>" + out + "</root>";
}

int32_t fromXml(const std::string& text, SERI::IComplexType& object) {
    std::vector<SERI::IReference*> references;
    SERI::CStringBufferReader reader(text.data(), static_cast<int32_t>(text.size()));
    SERI::CXMLENV2ObjStreamer s(&reader, &references);
    s.streamComplexType(&object);
    return s.getState();
}

std::string toBinary(SERI::IComplexType& object) {
    std::string out;
    std::vector<SERI::IReference*> references;
    {
        SERI::CBinaryBufferWriter writer(&out, nullptr, 0);
        SERI::CObj2ByteStream s(&writer, &references);
        s.streamComplexType(&object);
        s.flush();
    }
    return out;
}

int32_t fromBinary(const std::string& bytes, SERI::IComplexType& object) {
    std::vector<SERI::IReference*> references;
    SERI::CBinaryBufferReader reader(bytes.data(), static_cast<int32_t>(bytes.size()));
    SERI::CByteStream2Obj s(&reader, &references);
    s.streamComplexType(&object);
    return s.getState();
}

}  // namespace usptest

}  // namespace usp_tests
