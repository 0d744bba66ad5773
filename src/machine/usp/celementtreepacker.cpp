#include "usp/celementtreepacker.h"

#include <cmath>

#include "fatal/assertionfailed.h"
#include "mmu/cuntypedmempool.h"
#include "pari/cparameter.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "seri/attributes.h"
#include "seri/cbinarybufferreader.h"
#include "seri/cbinarybufferwriter.h"
#include "seri/cbytestream2obj.h"
#include "seri/cobj2bytestream.h"
#include "seri/iinputstreamer.h"
#include "seri/ioutputstreamer.h"
#include "seri/ireference.h"
#include "usp/aelement.h"
#include "usp/celementpointer.h"
#include "usp/celementvector.h"
#include "usp/cpropertylayerstreamer.h"
#include "usp/ielementfactory.h"
#include "usp/usptrace.h"

namespace USP {

namespace {

CElementTreePacker* packerInstance = nullptr;

MMU::CUntypedMemPool& packerPool() {
    static auto* pool = new MMU::CUntypedMemPool(8, sizeof(CElementTreePacker), "CElementTreePacker");
    return *pool;
}

// Built during static set-up.
[[maybe_unused]] const bool kPoolBuilt = (packerPool(), true);

template <class F>
void forEachElement(AElement* root, F f) {
    CElementPointer pointer;
    pointer.setCombination(root);
    pointer.setCyclic(false);
    for (AElement* e = pointer.reset(); e != nullptr; e = pointer.next()) f(e);
}

bool isFinite(double value) { return std::isfinite(value); }

// The subtree below element, which is of the given level.
bool checkSubtree(AElement* element, int32_t level, int32_t& count) {
    if (element == nullptr || element->getType() != level) return false;
    if (++count > CElementTreePacker::MAX_TREE_ELEMENTS) return false;
    if (level == AElement::ACTION)
        return isFinite(element->getX()) && isFinite(element->getY()) && isFinite(element->getFFX());
    CElementVector* children = element->getChildren();
    if (children == nullptr) return false;
    if (!children->isEmpty() && !children->isUniform()) return false;
    for (AElement* child : *children)
        if (!checkSubtree(child, level + 1, count)) return false;
    return true;
}

}  // namespace

CElementTreePacker::~CElementTreePacker() {
    deletePatternReferences();
    combination_ = nullptr;
}

void CElementTreePacker::describeAttributes(SERI::ISerContext& context) {
    SERI::IComplexType* object = combination_.get();
    SERI::addComplexAttribute(context, "Combination", object, elementFactory_);
    if (object != combination_.get()) {
        // Read: the combination made by its stored class name (anything else is dropped).
        auto* element = dynamic_cast<AElement*>(object);
        if (element == nullptr) delete object;
        combination_ = element;
    }
    if (version_ > 2)
        SERI::addCollection(context, "Patterns", patterns_, elementFactory_);
    else
        SERI::addCollection(context, "PatternReference", patternReferences_, elementFactory_);
}

SERI::IOutputStreamer& CElementTreePacker::write(SERI::IOutputStreamer& streamer) {
    if (SERI::ISerContext* context = streamer.getContext(); context != nullptr) describeAttributes(*context);
    if (version_ < 3) streamer.streamReferences();
    if (!combination_.isNull()) {
        CPropertyLayerStreamer layer("UserProperties", combination_, PARI::CParameter::TEMP);
        if (SERI::ISerContext* context = streamer.getContext(); context != nullptr) context->addCollection(layer);
    }
    streamer.endObject();
    return streamer;
}

bool CElementTreePacker::refuse(SERI::IInputStreamer& streamer, const char* reason) {
    trace(TCSI::TL_ERROR, std::string("ElementTreePacker refused: ") + reason);
    const int32_t state = streamer.getState();
    deleteUnattachedPatterns();
    for (SERI::IReference* reference : patternReferences_) {
        SERI::IComplexType* object = reference->getReferencedObject();
        auto* element = dynamic_cast<AElement*>(object);
        if (element == nullptr || element->getUseCount() == 0) delete object;
        reference->setReferencedObject(nullptr);
    }
    removeAll();
    streamer.setState(state != SERI::IStreamer::eGood ? state : SERI::IStreamer::eBadFormat);
    return false;
}

void CElementTreePacker::deleteUnattachedPatterns() {
    for (AElement* pattern : patterns_)
        if (pattern != nullptr && pattern->getUseCount() == 0) delete pattern;
    patterns_.clear();
}

SERI::IInputStreamer& CElementTreePacker::read(SERI::IInputStreamer& streamer) {
    removeAll();
    TQX_CHECK(elementFactory_ != nullptr);
    if (SERI::ISerContext* context = streamer.getContext(); context != nullptr) describeAttributes(*context);
    if (!streamer.isGood()) {
        // A half-read tree is not kept.
        refuse(streamer, "the stream failed");
        return streamer;
    }
    if (combination_.isNull() || combination_->getType() != AElement::COMBINATION) {
        refuse(streamer, "no combination");
        return streamer;
    }
    int32_t count = 1;
    if (version_ >= 3) {
        for (AElement* pattern : patterns_)
            if (!checkSubtree(pattern, AElement::PATTERN, count)) {
                refuse(streamer, "a pattern of wrong levels, a non-finite coordinate or too many elements");
                return streamer;
            }
        std::vector<AElement*> patterns = patterns_;
        for (AElement* pattern : patterns) combination_->addChild(pattern);
    } else {
        streamer.streamReferences();
        for (SERI::IReference* reference : patternReferences_)
            if (!checkSubtree(dynamic_cast<AElement*>(reference->getReferencedObject()), AElement::PATTERN, count)) {
                refuse(streamer, "a referenced object that is no well-formed pattern");
                return streamer;
            }
        updateFromPatternReferences();
    }
    combination_->linkChildren();
    CPropertyLayerStreamer layer("UserProperties", combination_, PARI::CParameter::TEMP);
    if (SERI::ISerContext* context = streamer.getContext(); context != nullptr) context->addCollection(layer);
    streamer.endObject();
    return streamer;
}

bool CElementTreePacker::isWellFormed(AElement* root) {
    if (root == nullptr || root->getType() != AElement::COMBINATION) return false;
    int32_t count = 1;
    CElementVector* children = root->getChildren();
    if (children == nullptr) return false;
    if (!children->isEmpty() && !children->isUniform()) return false;
    for (AElement* child : *children)
        if (!checkSubtree(child, AElement::PATTERN, count)) return false;
    return true;
}

void CElementTreePacker::clearPropertyLayer(int32_t layer) {
    if (combination_.isNull()) return;
    forEachElement(combination_.get(), [layer](AElement* e) {
        PARI::CRwParamSet cleared;
        e->clearPropertyLayer(layer, cleared, -1);
    });
}

MMU::CRcPtr<AElement> CElementTreePacker::getPattern(int32_t index) {
    if (combination_.isNull()) return {};
    return MMU::CRcPtr<AElement>(combination_->getChild(index));
}

MMU::CRcPtr<AElement> CElementTreePacker::getPatternCopy(int32_t index) {
    MMU::CRcPtr<AElement> pattern = getPattern(index);
    if (pattern.isNull()) return {};
    return MMU::CRcPtr<AElement>(pattern->makeDeepCopy());
}

void CElementTreePacker::getPropertyLayer(int32_t layer, std::string& bytes) {
    if (combination_.isNull()) return;
    bytes.clear();
    SERI::CBinaryBufferWriter writer(&bytes, nullptr, 0);
    SERI::CObj2ByteStream streamer(&writer, nullptr);
    CPropertyLayerStreamer streamerOfLayer("Properties", combination_, layer);
    streamer.streamCollection(&streamerOfLayer);
    streamer.flush();
}

void CElementTreePacker::setPropertyLayer(int32_t layer, const std::string& bytes) {
    CPropertyLayerStreamer streamerOfLayer("Properties", combination_, layer);
    SERI::CBinaryBufferReader reader(bytes.data(), static_cast<int32_t>(bytes.size()));
    SERI::CByteStream2Obj streamer(&reader, nullptr);
    streamer.streamCollection(&streamerOfLayer);
}

void CElementTreePacker::makePatternReferences() {
    if (combination_.isNull()) return;
    deletePatternReferences();
    for (int32_t i = 0; i < combination_->getChildCount(); ++i) {
        SERI::IComplexType* object = elementFactory_ != nullptr ? elementFactory_->create("PatternReference") : nullptr;
        auto* reference = dynamic_cast<SERI::IReference*>(object);
        TQX_CHECK(reference != nullptr);
        reference->setReferencedObject(combination_->getChild(i));
        patternReferences_.push_back(reference);
    }
}

void CElementTreePacker::updateFromPatternReferences() {
    TQX_CHECK(!combination_.isNull());
    combination_->clearChildren();
    for (SERI::IReference* reference : patternReferences_)
        combination_->addChild(dynamic_cast<AElement*>(reference->getReferencedObject()));
}

void CElementTreePacker::removeAll() {
    combination_ = nullptr;
    deletePatternReferences();
    patterns_.clear();
}

void CElementTreePacker::setCombination(const MMU::CRcPtr<AElement>& combination) {
    MMU::CRcPtr<AElement> keep(combination);
    removeAll();
    combination_ = keep;
    if (!combination_.isNull()) {
        if (version_ < 3) version_ = 3;
        for (int32_t i = 0; i < combination_->getChildCount(); ++i) patterns_.push_back(combination_->getChild(i));
    }
    if (version_ < 3) makePatternReferences();
}

void CElementTreePacker::setLayersFromTemporary() {
    TQX_CHECK(!combination_.isNull());
    const bool asDefault = version_ == 3;
    forEachElement(combination_.get(), [asDefault](AElement* e) { e->takeOverTemporaryValues(asDefault); });
}

void CElementTreePacker::setPermanentUserValues() {
    TQX_CHECK(!combination_.isNull());
    forEachElement(combination_.get(), [](AElement* e) {
        PARI::IParameterSet* set = e->getPropertySet();
        if (set == nullptr) return;
        PARI::IParameterSet::CIterator it;
        for (set->begin(it); set->isValid(it);) {
            PARI::CParameter* parameter = set->getNext(it);
            if (!parameter->isLayerSet(PARI::CParameter::TEMP)) continue;
            parameter->setUserValue(PARI::CVariant::clone(parameter->getValue(PARI::CParameter::TEMP, true)));
        }
    });
}

void CElementTreePacker::deletePatternReferences() {
    for (SERI::IReference* reference : patternReferences_) delete reference;
    patternReferences_.clear();
}

void* CElementTreePacker::operator new(std::size_t size) {
    TQX_CHECK(size == sizeof(CElementTreePacker));
    return packerPool().allocate();
}

void CElementTreePacker::operator delete(void* block) { packerPool().free(block); }

CElementTreePacker* CElementTreePacker::getInstance() {
    createInstance();
    return packerInstance;
}

void CElementTreePacker::createInstance() {
    if (packerInstance == nullptr) packerInstance = new CElementTreePacker();
}

void CElementTreePacker::deleteInstance() {
    delete packerInstance;
    packerInstance = nullptr;
}

}  // namespace USP
