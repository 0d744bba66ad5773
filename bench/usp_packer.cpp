// Reading a 50-pattern combination (5,000 actions) from its XML environment
// text with the element tree packer, against pugixml parsing the same bytes,
// and a deep copy of the same tree. After the benchmarks the packer and
// pugixml run in alternating rounds and the ratio of their median times is
// printed (pugixml time / packer time; 1 would be as fast). The packer builds
// the whole tree of elements and parameters, pugixml only its DOM.
// bench-deps: usp seri pari osswin32 pugixml
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "osswin32/cosservicemgr.h"
#include "ossi/iosservicemgr.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "seri/attributes.h"
#include "seri/cobj2xmlenvstreamer.h"
#include "seri/cstringbufferreader.h"
#include "seri/cstringbufferwriter.h"
#include "seri/cxmlenv2objstreamer.h"
#include "usp/aadvancedelement.h"
#include "usp/celementfactory.h"
#include "usp/celementtreepacker.h"
#include "usp/celementvector.h"
#include "usp/uspparamids.h"
#include "support/benchmain.h"
#include "support/benchstats.h"
#include "support/iterations.h"

namespace {

using USP::AElement;

// Minimal level classes: what the packer needs to read and copy a tree.
class Action : public AElement {
public:
    Action(float x = 0.0F, float y = 0.0F) : AElement(x, y) {}
    const char* getClassName() override { return "Action"; }
    void describeAttributes(SERI::ISerContext& c) override {
        SERI::addAttribute(c, "X", storedX());
        SERI::addAttribute(c, "Y", storedY());
        describeProperty(c);
        SERI::addOptionalAttribute(c, "FFX", storedFFX(), 0.0F);
    }
    void collectActions(USP::CElementVector& actions) override { actions.add(this); }
    USP::CUspPoint getLocalPosition() override { return {}; }
    USP::CUspPoint getPosition() override { return {}; }
    int32_t getRepeatCount() override { return 1; }
    int32_t getRepeatCountRemainder() override { return 0; }
    const char* getTitle() override { return "action (const title)"; }
    void getTitle(const char*) override {}
    std::string& getTitle(std::string& t) override { return t = getTitle(); }
    int32_t getType() override { return ACTION; }
    bool isMirroredVertical(bool) override { return false; }
    AElement* makeDeepCopy() override {
        auto* copy = new Action();
        copyElementInto(*copy);
        return copy;
    }
    void setTitle(const std::string&) override {}
    bool checkStructure() override { return true; }
    bool checkProcessed() override { return true; }
    bool setupAll() override { return true; }
    bool teardownAll() override { return true; }
    bool finish(bool) override { return true; }
};

class Advanced : public USP::AAdvancedElement {
public:
    Advanced(int32_t type, const std::string& title) : AAdvancedElement(0.0F, 0.0F, title), type_(type) {}
    const char* getClassName() override {
        return type_ == COMBINATION ? "Combination" : type_ == PATTERN ? "Pattern" : "Segment";
    }
    SERI::IInputStreamer& read(SERI::IInputStreamer& s) override {
        AAdvancedElement::read(s);
        addReferencesToChildren();
        return s;
    }
    void describeAttributes(SERI::ISerContext& c) override {
        std::string title = getTitle();
        SERI::addAttribute(c, "Title", title);
        setTitle(title);
        describeProperty(c);
        if (type_ != COMBINATION) children().describeAttributes(c);
    }
    uint16_t getObjectId() override { return 0; }
    void setObjectId(uint16_t) override {}
    int32_t getVersion() override { return 0; }
    void setVersion(int32_t) override {}
    int32_t getRepeatCount() override { return 1; }
    int32_t getRepeatCountRemainder() override { return 0; }
    int32_t getType() override { return type_; }
    bool isMirroredVertical(bool) override { return false; }
    AElement* makeDeepCopy() override {
        auto* copy = new Advanced(type_, "");
        copyAdvancedInto(*copy);
        return copy;
    }
    bool checkStructure() override { return true; }
    bool checkProcessed() override { return true; }
    bool setupAll() override { return true; }
    bool teardownAll() override { return true; }
    bool finish(bool) override { return true; }

private:
    int32_t type_;
};

MMU::CRcPtr<PARI::CParameter> parameter(int32_t id, float value) {
    auto* p = new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value), new PARI::CVariant(0.0F),
                                   new PARI::CVariant(1000.0F));
    p->setTempFloat(value / 2.0F);
    return MMU::CRcPtr<PARI::CParameter>(p);
}

// A parameter of whole numbers (the catalogue's type 2), whose values the packer reads back as such.
MMU::CRcPtr<PARI::CParameter> wholeParameter(int32_t id, int32_t value) {
    auto* p = new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value), new PARI::CVariant(0),
                                   new PARI::CVariant(1000));
    p->setTempLong(value / 2);
    return MMU::CRcPtr<PARI::CParameter>(p);
}

MMU::CRcPtr<AElement> makeTree() {
    MMU::CRcPtr<AElement> combination(new Advanced(AElement::COMBINATION, "combination"));
    combination->setProperty(wholeParameter(USP::SEW_MAX_SPEED, 800));
    for (int32_t p = 0; p < 50; ++p) {
        auto* pattern = new Advanced(AElement::PATTERN, "pattern " + std::to_string(p));
        pattern->setProperty(parameter(USP::SEW_THREAD_TENSION, 0.5F));
        pattern->setProperty(parameter(USP::SEW_PATTERN_SCALE_X, 1.0F));
        combination->addChild(pattern);
        for (int32_t s = 0; s < 2; ++s) {
            auto* segment = new Advanced(AElement::SEGMENT, "segment " + std::to_string(s));
            segment->setProperty(parameter(USP::SEW_BALANCE_X, 0.25F));
            pattern->addChild(segment);
            for (int32_t a = 0; a < 50; ++a)
                segment->addChild(new Action(static_cast<float>(a % 7) * 0.5F, static_cast<float>(a) * 0.25F));
        }
    }
    return combination;
}

struct Fixture {
    Fixture() {
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR());
        using F = USP::CElementFactory;
        F::registerCreator("Action", [](F&) -> SERI::IComplexType* { return new Action(); });
        F::registerCreator("Segment", [](F&) -> SERI::IComplexType* { return new Advanced(AElement::SEGMENT, ""); });
        F::registerCreator("Pattern", [](F&) -> SERI::IComplexType* { return new Advanced(AElement::PATTERN, ""); });
        F::registerCreator("Combination",
                           [](F&) -> SERI::IComplexType* { return new Advanced(AElement::COMBINATION, ""); });
        tree = makeTree();
        USP::CElementTreePacker packer;
        packer.setElementFactory(F::getInstance());
        packer.setCombination(tree);
        std::string body;
        {
            SERI::CStringBufferWriter writer(&body, nullptr, 0);
            SERI::CObj2XMLENVStreamer streamer(&writer, nullptr);
            streamer.streamComplexType(&packer);
            streamer.flush();
        }
        text = "<root>" + body + "</root>";
    }
    MMU::CRcPtr<AElement> tree;
    std::string text;
};

Fixture& fixture() {
    static Fixture* f = new Fixture();
    return *f;
}

// The packer reads the whole tree; false when it did not.
bool readTree(const std::string& text) {
    USP::CElementTreePacker packer;
    packer.setElementFactory(USP::CElementFactory::getInstance());
    SERI::CStringBufferReader reader(text.data(), static_cast<int32_t>(text.size()));
    SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
    streamer.streamComplexType(&packer);
    return streamer.getState() == SERI::IStreamer::eGood && !packer.getCombination().isNull() &&
           packer.getCombination()->getChildCount() == 50;
}

bool parsePeer(const std::string& text) {
    pugi::xml_document doc;
    return doc.load_buffer(text.data(), text.size());
}

void BM_PackerReadXml(benchmark::State& state) {
    const std::string& text = fixture().text;
    if (!readTree(text)) state.SkipWithError("read");
    for (auto _ : state) benchmark::DoNotOptimize(readTree(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_PackerReadXml)->Unit(benchmark::kMillisecond);

void BM_PugixmlParse(benchmark::State& state) {
    const std::string& text = fixture().text;
    for (auto _ : state) benchmark::DoNotOptimize(parsePeer(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_PugixmlParse)->Unit(benchmark::kMillisecond);

void BM_DeepCopy(benchmark::State& state) {
    MMU::CRcPtr<AElement> tree = fixture().tree;
    for (auto _ : state) {
        MMU::CRcPtr<AElement> copy(tree->makeDeepCopy());
        benchmark::DoNotOptimize(copy.get());
    }
}
BENCHMARK(BM_DeepCopy)->Unit(benchmark::kMillisecond);

void reportRatio() {
    const std::string& text = fixture().text;
    const auto kRounds = static_cast<int>(bench::iterations(21));
    const bench::AlternatingRounds rounds = bench::alternate(
        kRounds, [&] { return bench::timeRound([&] { benchmark::DoNotOptimize(readTree(text)); }, 3); },
        [&] { return bench::timeRound([&] { benchmark::DoNotOptimize(parsePeer(text)); }, 3); });
    std::printf(
        "Packer read of %zu bytes (50 patterns, 5000 actions), %d alternating rounds: packer %.3f ms, pugixml %.3f ms "
        "(medians); ratio %.3f of pugixml (median of the rounds)\n",
        text.size(), kRounds, bench::median(rounds.first), bench::median(rounds.second),
        bench::medianRatio(rounds.second, rounds.first));
}

}  // namespace

int main(int argc, char** argv) {
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    return bench::runBenchmarksThen(argc, argv, reportRatio);
}
