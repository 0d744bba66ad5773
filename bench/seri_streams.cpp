// XML environment parsing against pugixml on the same bytes, and binary
// writing and reading of an object with nested collections. After the
// benchmarks the two parsers run in alternating rounds and the ratio of their
// median times is printed (pugixml time / project time; 1 would be as fast).
// The heap keeps its free memory (no trimming, no mmap per block): otherwise
// glibc hands pugixml's large blocks back to the kernel after every document
// and the peer's time is mostly page faults, varying tenfold from run to run.
// bench-deps: seri osswin32 pugixml
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "osswin32/cosservicemgr.h"
#include "seri/cbinarybufferreader.h"
#include "seri/cbinarybufferwriter.h"
#include "seri/cbytestream2obj.h"
#include "seri/ccomplexcollection.h"
#include "seri/cobj2bytestream.h"
#include "seri/csimpleattribute.h"
#include "seri/csimplecollection.h"
#include "seri/cxmlenvelement.h"
#include "seri/cxmlenvparser.h"
#include "seri/icomplextype.h"
#include "seri/icomplextypefactory.h"
#include "seri/isercontext.h"
#include "support/benchmain.h"
#include "support/benchstats.h"

namespace {

// Defined at file scope, so it is in place before main runs any benchmark or the closing report.
OSSWin32::COSServiceMGR gService;

// A script of 200 commands in the style of the scripts held as text.
std::string makeScript() {
    // The SIZE of 200 has to match the loop below, and parsedWhole expects the same number of
    // children.
    std::string s = "<OBJECT>\r\n  <CCmdComposite ID=\"0 \"  VERSION=\"0 \">\r\n    <Commands SIZE=\"200 \">\r\n";
    for (int i = 0; i < 200; ++i) {
        const std::string n = std::to_string(i);
        s += "      <Element TYPE=\"CCmdPARChangeParameter\">\r\n";
        s += "        <!-- step " + n + " -->\r\n";
        s += "        <ParamName>\"SEW_STITCH_LENGTH_" + n + "\"</ParamName>\r\n";
        // Runs from 0 to 4975, so the values differ in length from one command to the next.
        s += "        <Value alias=\"len" + n + "\">" + std::to_string(i * 25) + " </Value>\r\n";
        s += "        <Layer>2 </Layer>\r\n";
        s += "        <TimeoutMs>5000 </TimeoutMs>\r\n";
        s += "        <Factor>1.250000e+000 </Factor>\r\n";
        s += "        <Steps SIZE=\"4\">1 2 3 4</Steps>\r\n";
        s += "      </Element>\r\n";
    }
    s += "    </Commands>\r\n  </CCmdComposite>\r\n</OBJECT>\r\n";
    return s;
}

// Built once on first use, so both parsers work on the same bytes and its construction stays out
// of the timed loops.
const std::string& script() {
    static const std::string text = makeScript();
    return text;
}

// The script parses to OBJECT holding CCmdComposite with the 200 commands.
bool parsedWhole(SERI::CXMLENVElement* root) {
    // A null root, which stands for a failed parse, is passed on as a null commands element and
    // ends in false.
    SERI::CXMLENVElement* commands = root != nullptr ? root->findChild("Commands", false) : nullptr;
    return commands != nullptr && commands->getChildCount() == 200;
}

void BM_XmlEnvParse(benchmark::State& state) {
    const std::string& text = script();
    SERI::CXMLENVParser parser;
    // Checked once outside the timed loop, so a parser that stops early cannot pass for a fast
    // one.
    if (!parsedWhole(parser.parse(text.data(), static_cast<int32_t>(text.size())))) state.SkipWithError("parse");
    for (auto _ : state) {
        // The same parser object is used for all iterations, so whatever it keeps between parses
        // benefits the later ones.
        SERI::CXMLENVElement* root = parser.parse(text.data(), static_cast<int32_t>(text.size()));
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_XmlEnvParse);

void BM_PugixmlParse(benchmark::State& state) {
    const std::string& text = script();
    for (auto _ : state) {
        // Created anew in each iteration, so freeing the tree is included in the time. load_buffer
        // leaves the given text unchanged, which lets the shared script be reused.
        pugi::xml_document doc;
        pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_PugixmlParse);

// Median time of one parse over alternating rounds of the two parsers.
void reportParseRatio() {
    const std::string& text = script();
    SERI::CXMLENVParser parser;
    // Both lambdas repeat the bodies of the benchmarks above: the project's parser is reused by
    // reference, while the peer builds a new document for each call.
    auto project = [&] {
        SERI::CXMLENVElement* root = parser.parse(text.data(), static_cast<int32_t>(text.size()));
        benchmark::DoNotOptimize(root);
    };
    auto peer = [&] {
        pugi::xml_document doc;
        pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
        benchmark::DoNotOptimize(result);
    };
    // Verifies the result and at the same time runs the project's parser once before the timed
    // rounds; the call of peer() below does the same for pugixml.
    if (!parsedWhole(parser.parse(text.data(), static_cast<int32_t>(text.size())))) {
        std::printf("XML environment parse: the script did not parse\n");
        return;
    }
    peer();
    // Short rounds, so that both sides see the same load on a shared machine.
    constexpr int kRounds = 41;
    // Puts the project's times in first and pugixml's in second; the report below depends on this
    // order.
    const bench::AlternatingRounds rounds = bench::alternate(
        kRounds, [&] { return bench::timeRound(project, 20); }, [&] { return bench::timeRound(peer, 20); });
    // second over first is pugixml's time divided by the project's: 0.4 ms against 0.5 ms gives
    // 0.8, so a value below 1 means the project is slower. The ratio is a median over the rounds
    // and need not equal the quotient of the two printed medians.
    std::printf(
        "XML environment parse of %zu bytes, %d alternating rounds: project %.3f ms, pugixml %.3f ms (medians); "
        "ratio %.3f of pugixml (median of the rounds)\n",
        text.size(), kRounds, bench::median(rounds.first), bench::median(rounds.second),
        bench::medianRatio(rounds.second, rounds.first));
}

// An object with nested collections: rows of values and named children.
class Leaf : public SERI::IComplexType {
public:
    std::string name = "leaf-element";
    int32_t count = 12345;
    double scale = 0.125;
    std::vector<double> samples = std::vector<double>(16, 1.5);
    const char* getClassName() override { return "Leaf"; }
    // Used for writing and for reading alike: the attributes point at the members, so both
    // directions go through the same fields in the same order.
    void describeAttributes(SERI::ISerContext& c) override {
        SERI::CSimpleAttribute<std::string> a("Name", &name, true);
        c.addSimpleAttribute(a);
        SERI::CSimpleAttribute<int32_t> b("Count", &count, true);
        c.addSimpleAttribute(b);
        SERI::CSimpleAttribute<double> d("Scale", &scale, true);
        c.addSimpleAttribute(d);
        SERI::CSimpleCollection<std::vector<double>> s("Samples", &samples);
        c.addCollection(s);
    }
    uint16_t getObjectId() override { return 0; }
    void setObjectId(uint16_t) override {}
};

class Branch;

// Creates the elements of the nested collections by class name when a tree is read. create is only
// declared here, because its body needs the complete Leaf and Branch, while Branch itself refers
// to the factory object.
class Factory : public SERI::IComplexTypeFactory {
public:
    SERI::IComplexType* create(const std::string& name) override;
};
Factory factory;

class Branch : public SERI::IComplexType {
public:
    // A branch owns its leaves, whether fill() made them or the factory did during reading. The
    // raw pointers must therefore not be shared between two branches.
    ~Branch() override {
        for (Leaf* l : leaves) delete l;
    }
    std::vector<int32_t> ids;
    std::vector<Leaf*> leaves;
    const char* getClassName() override { return "Branch"; }
    void describeAttributes(SERI::ISerContext& c) override {
        SERI::CSimpleCollection<std::vector<int32_t>> i("Ids", &ids);
        c.addCollection(i);
        // The factory is passed along so that reading can make new Leaf objects for the empty
        // vector.
        SERI::CComplexCollection<Leaf> l("Leaves", &leaves, &factory);
        c.addCollection(l);
    }
    uint16_t getObjectId() override { return 0; }
    void setObjectId(uint16_t) override {}
};

class Tree : public SERI::IComplexType {
public:
    // Deleting the branches frees their leaves too, so a tree gives back everything below it.
    ~Tree() override {
        for (Branch* b : branches) delete b;
    }
    std::vector<Branch*> branches;
    const char* getClassName() override { return "Tree"; }
    void describeAttributes(SERI::ISerContext& c) override {
        SERI::CComplexCollection<Branch> b("Branches", &branches, &factory);
        c.addCollection(b);
    }
    uint16_t getObjectId() override { return 1; }
    void setObjectId(uint16_t) override {}
};

// Returns a new object that the collection's owner later deletes, or null for a name that is
// neither of the two element classes.
SERI::IComplexType* Factory::create(const std::string& name) {
    if (name == "Leaf") return new Leaf;
    if (name == "Branch") return new Branch;
    return nullptr;
}

// Builds 50 branches with 20 ids and 10 leaves each: 1,000 ids, 500 leaves and, at 16 samples per
// leaf, 8,000 doubles. The ids are distinct, since i stays below the step of 100; the last one is
// 49 * 100 + 19 = 4919.
void fill(Tree& tree) {
    for (int b = 0; b < 50; ++b) {
        auto* branch = new Branch;
        for (int i = 0; i < 20; ++i) branch->ids.push_back(b * 100 + i);
        for (int l = 0; l < 10; ++l) branch->leaves.push_back(new Leaf);
        tree.branches.push_back(branch);
    }
}

void BM_BinaryWrite(benchmark::State& state) {
    Tree tree;
    fill(tree);
    std::string out;
    for (auto _ : state) {
        // Empties the string so that each iteration writes one tree only; without it the output
        // would grow and the byte count below would be wrong.
        out.clear();
        SERI::CBinaryBufferWriter writer(&out, nullptr, 0);
        SERI::CObj2ByteStream streamer(&writer, nullptr);
        streamer.streamComplexType(&tree);
        // Comes before the data is used, so that what the streamer still holds counts as written.
        streamer.flush();
        benchmark::DoNotOptimize(out.data());
    }
    // Uses the size of the last output, which stands for all iterations because the tree does not
    // change.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(out.size()));
}
BENCHMARK(BM_BinaryWrite);

void BM_BinaryRead(benchmark::State& state) {
    Tree tree;
    fill(tree);
    std::string data;
    {
        // The bytes are made once, outside the timed loop. The block ends the streamer and the
        // writer before the reader takes the pointer and size of data.
        SERI::CBinaryBufferWriter writer(&data, nullptr, 0);
        SERI::CObj2ByteStream streamer(&writer, nullptr);
        streamer.streamComplexType(&tree);
    }
    for (auto _ : state) {
        // A fresh, empty tree for each iteration. Its destruction falls inside the loop, so the
        // measured time includes freeing 50 branches and their leaves.
        Tree back;
        SERI::CBinaryBufferReader reader(data.data(), static_cast<int32_t>(data.size()));
        SERI::CByteStream2Obj streamer(&reader, nullptr);
        streamer.streamComplexType(&back);
        // Both checks are needed: the state tells whether the stream was read without error, the
        // count whether all branches arrived.
        if (streamer.getState() != SERI::IStreamer::eGood || back.branches.size() != 50) state.SkipWithError("read");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_BinaryRead);

}  // namespace

int main(int argc, char** argv) {
    // 256 << 20 is 268,435,456 bytes. It is set ahead of the benchmarks, so the setting already
    // holds for their first allocations.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    // The parser comparison is handed over as a function and runs after the registered benchmarks.
    return bench::runBenchmarksThen(argc, argv, reportParseRatio);
}
