// Makes the stitch library from its compact sources with the processor's own
// element classes and the project's XML writer: per stitch one element tree
// packer (version 3) of one combination.
//
//   genstitchdata <source file>... -- <AppData folder> <practical folder>
//                 [--offered <elsewhere file> <screen tree>...]
//
// With --offered it stops where a screen offers a pattern function that no
// stitch carries: every parameter a screen's tree binds a widget to as
// "param(N)", or whose switch a button of its length bar offers, read as the
// table generator reads the tree (a tree is its files joined by ','), that an element level of the
// default table holds, unless the processor supplies it itself, must be a
// property of some stitch, or be listed in the elsewhere file ("NAME why no
// stitch needs it", '#' comments) with the road that carries it.
//
// A category holding "list <id>" is archive-based: each stitch becomes the
// import file "<Category><object id>.xml" and an entry of that name in the
// category's list "INTERN_SEW_STITCHES<id>.xml". Without a list the stitches
// are the members "NN_<name>.xml" of the practical folder, each with its
// "MetaParams".
//
// The source lines are read as stitchsource.h lists them.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "layouttemplates.h"
#include "ossi/iosservicemgr.h"
#include "osswin32/cosservicemgr.h"
#include "pari/cparaminfo.h"
#include "pari/crwparamset.h"
#include "pcc/ccatalogentry.h"
#include "pla/cchildnodeloader.h"
#include "seri/attributes.h"
#include "seri/cobj2xmlenvstreamer.h"
#include "seri/icomplextypefactory.h"
#include "stitchsource.h"
#include "usp/celementdefaultfactory.h"
#include "usp/cmachinedefaultfactory.h"
#include "usp/uspparamids.h"
#include "usp/uspregistration.h"

namespace {

using namespace stitchdata;

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) fail(path, "cannot be written");
}

// Catalogue entries are created without a factory: they have no children.
class NoFactory : public SERI::IComplexTypeFactory {
public:
    SERI::IComplexType* create(const std::string&) override { return nullptr; }
};

void writeCategory(const Category& category, const std::string& appData, const std::string& practical) {
    if (category.list == 0) {
        for (const Stitch& stitch : category.stitches) {
            PARI::CRwParamSet meta;
            for (const ParameterPtr& p : stitch.properties) meta.addParameter(p);
            const std::string metaXml =
                xmlOf([&](SERI::CObj2XMLENVStreamer& s) { SERI::addComplexAttribute(s, "MetaParams", &meta); });
            writeFile(practical + "/" + stitch.title.substr(0, 2) + "_" + stitch.title.substr(2) + ".xml",
                      "<root>\n" + stitch.packer + metaXml + "</root>\n");
        }
        return;
    }
    // An entry is named after its import file: a stitch read through its entry
    // is imported from the file of the entry's name, one read by its id from
    // "<class><id>.xml"; both are this one file.
    std::vector<PCC::CCatalogNode*> entries;
    for (const Stitch& stitch : category.stitches) {
        const std::string file = category.name + std::to_string(stitch.objectId) + ".xml";
        writeFile(appData + "/" + file, "<root>\n" + stitch.packer + "</root>\n");
        auto* entry = new PCC::CCatalogEntry(file, nullptr);
        entry->addRef();
        for (const ParameterPtr& p : stitch.properties) entry->setProperty(p);
        entries.push_back(entry);
    }
    NoFactory factory;
    const std::string className = "INTERN_SEW_STITCHES";
    PLA::CChildNodeLoader list(entries, className, &factory);
    list.setObjectId(category.list);
    writeFile(appData + "/INTERN_SEW_STITCHES" + std::to_string(category.list) + ".xml",
              "<root>\n" + xmlOf([&](SERI::CObj2XMLENVStreamer& s) { s.streamComplexType(&list); }) + "</root>\n");
    for (PCC::CCatalogNode* entry : entries) entry->release();
}

// The switches a button of the length bar ("lengthControlMode(N)") offers: 0 and 1 the
// millimetre counter, or the length measurement where a stitch has no millimetre counter; 2 the
// manual mode; 3 to 5 the stitch counter; 6 (the bar itself) none.
std::vector<int32_t> lengthBarSwitches(long mode) {
    switch (mode) {
        case 0:
        case 1:
            return {USP::SEW_MM_COUNTER_IS_ACTIVE, USP::SEW_LMS_IS_ACTIVE};
        case 2:
            return {USP::SEW_MANUAL_IS_ACTIVE};
        case 3:
        case 4:
        case 5:
            return {USP::SEW_STITCH_COUNTER_IS_ACTIVE};
        default:
            return {};
    }
}

// The ids the screens' trees bind a widget to as "param(N)" or "param(NAME)", and the switches
// their length bars offer, read as the table generator reads the trees: templates expanded, each
// model word with the models inside it. A tree is its files joined by ',', the tree first and the
// files of its templates after it.
std::set<int32_t> screenParameters(const std::vector<std::string>& trees) {
    std::vector<std::vector<uitables::Source>> sources;
    for (const std::string& tree : trees) {
        sources.emplace_back();
        std::istringstream files(tree);
        for (std::string file; std::getline(files, file, ',');) {
            std::ifstream in(file, std::ios::binary);
            if (!in) fail(file, "cannot be read");
            sources.back().push_back({file, std::string(std::istreambuf_iterator<char>(in), {})});
        }
    }
    std::vector<std::vector<const uitables::Source*>> read;
    for (const auto& tree : sources) {
        read.emplace_back();
        for (const uitables::Source& source : tree) read.back().push_back(&source);
    }
    std::vector<uitables::RowModel> models;
    try {
        models = uitables::rowModels(read);
    } catch (const uitables::Fault& fault) {
        fail("genstitchdata", fault.text);
    }
    std::set<int32_t> ids;
    for (const uitables::RowModel& model : models) {
        const std::string where = model.source->name + ":" + std::to_string(model.line);
        const uitables::WordCall& call = model.call;
        if (call.word == "lengthControlMode" && call.args.size() == 1) {
            for (const int32_t id : lengthBarSwitches(std::strtol(call.args[0].c_str(), nullptr, 10))) ids.insert(id);
        } else if (call.word == "param" && call.args.size() == 1) {
            const std::string& key = call.args[0];
            char* end = nullptr;
            const long number = std::strtol(key.c_str(), &end, 10);
            const int16_t id = !key.empty() && end == key.c_str() + key.size() ? static_cast<int16_t>(number)
                                                                               : PARI::CParamInfo::getId(key.c_str());
            if (id <= 0) fail(where, "unknown parameter " + key);
            ids.insert(id);
        }
    }
    return ids;
}

// Stops where a screen offers a pattern function that neither a stitch nor the
// elsewhere file's road carries; and where that file names a function that a
// stitch carries or no screen offers, so that it says only what holds.
void checkOffered(const std::string& elsewhereFile, const std::vector<std::string>& tables,
                  const std::set<int32_t>& carriedIds) {
    std::map<int32_t, std::string> elsewhere;
    std::ifstream in(elsewhereFile);
    if (!in) fail(elsewhereFile, "cannot be read");
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string name;
        if (!(words >> name)) continue;
        std::string reason;
        std::getline(words, reason);
        const int16_t id = PARI::CParamInfo::getId(name.c_str());
        const std::string where = elsewhereFile + ":" + std::to_string(lineNo);
        if (id <= 0) fail(where, "unknown parameter " + name);
        if (reason.find_first_not_of(' ') == std::string::npos) fail(where, name + " needs its reason");
        elsewhere[id] = name;
    }
    PARI::CParamIdKeySet supplied;
    USP::CMachineDefaultFactory::getInstance()->getControlInputKeys(supplied);
    bool failed = false;
    for (const int32_t id : screenParameters(tables)) {
        bool function = false;
        for (const Level level : {kCombinationLevel, kPatternLevel, kSegmentLevel, kActionLevel})
            function = function || !defaultOf(static_cast<int16_t>(id), level).isNull();
        if (!function || supplied.contains(id)) continue;
        const std::string name = PARI::CParamInfo::getName(static_cast<uint16_t>(id));
        const bool carried = carriedIds.count(id) != 0;
        const auto listed = elsewhere.find(id);
        if (!carried && listed == elsewhere.end()) {
            std::fprintf(stderr, "genstitchdata: a screen offers %s (%d), which no stitch carries\n", name.c_str(), id);
            failed = true;
        } else if (carried && listed != elsewhere.end()) {
            std::fprintf(stderr, "genstitchdata: %s: %s is carried by a stitch\n", elsewhereFile.c_str(), name.c_str());
            failed = true;
        }
        if (listed != elsewhere.end()) elsewhere.erase(listed);
    }
    for (const auto& [id, name] : elsewhere) {
        std::fprintf(stderr, "genstitchdata: %s: no screen offers %s\n", elsewhereFile.c_str(), name.c_str());
        failed = true;
    }
    if (failed) std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> sources;
    int i = 1;
    for (; i < argc && std::string(argv[i]) != "--"; ++i) sources.emplace_back(argv[i]);
    const bool offered = i + 4 < argc && std::string(argv[i + 3]) == "--offered";
    if ((i + 3 != argc && !offered) || sources.empty()) {
        std::fprintf(stderr,
                     "usage: genstitchdata <source file>... -- <AppData folder> <practical folder> "
                     "[--offered <elsewhere file> <screen tree>...]\n");
        return 2;
    }
    OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR());
    USP::registerCreators();
    USP::CElementDefaultFactory::createInstance();
    USP::CMachineDefaultFactory::createInstance();
    std::map<uint16_t, std::string> ids;
    const Library library = readSources(sources);
    for (const Category& category : library.categories) {
        for (const Stitch& stitch : category.stitches) {
            if (!ids.emplace(stitch.objectId, stitch.title).second)
                fail(stitch.title,
                     "object id " + std::to_string(stitch.objectId) + " is taken by " + ids[stitch.objectId]);
        }
        writeCategory(category, argv[i + 1], argv[i + 2]);
    }
    if (offered) checkOffered(argv[i + 4], std::vector<std::string>(argv + i + 5, argv + argc), library.carried);
    return 0;
}
