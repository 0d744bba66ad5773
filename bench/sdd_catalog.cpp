// bench-deps: sddwin32 sdd sddi pla plai pcc pari seri fsawin32 fsai framework osswin32 thm bti tcsi mmu ossi platform
// Listing a folder of 1,000 entries through the blocking storage-device
// catalogue, from the benchmark thread through the storage-device thread:
// (a) a card folder of 1,000 files against std::filesystem::directory_iterator
// over the same folder; (b) an archive-based device against a plain
// loadObject of the same list object. The second benchmark of each pair
// reports the ratio of the two times (above 1: the catalogue is slower).
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/exf.h"
#include "framework/omthread.h"
#include "fsawin32/cfileaccessfactory.h"
#include "osswin32/cosservicemgr.h"
#include "pcc/ccatalogentry.h"
#include "pcc/ccatalogfolder.h"
#include "pla/carchivebaseddevice.h"
#include "pla/cchildnodeloader.h"
#include "pla/cclassclass.h"
#include "pla/cstoragehandler.h"
#include "platform/manualtick.h"
#include "sdd/cdevicemgr.h"
#include "sddi/csynchronousstoragedevicecatalog.h"
#include "sddwin32/cwin32fsdevice.h"
#include "seri/cobj2xmlenvstreamer.h"
#include "seri/cstringbufferwriter.h"
#include "seri/icomplextypefactory.h"
#include "thm/cthreadmgr.h"
#include "support/iterations.h"

namespace {

constexpr int kEntries = 1000;
// One string serves as class name in the catalogue, prefix of the import file names, XML element
// name and class of the archive-based device and of the directly loaded list. These have to agree
// for the lists to be found.
const char* const kClass = "INTERN_SEW_STITCHES";

// Entries of a read list, without folder.
class Entries : public SERI::IComplexTypeFactory {
public:
    // Hands out the entry with a reference already taken, which BM_LoadListObject gives back with
    // release() after each load. Other class names yield null.
    SERI::IComplexType* create(const std::string& className) override {
        if (className != "CatalogEntry") return nullptr;
        auto* entry = new PCC::CCatalogEntry(nullptr);
        entry->addRef();
        return entry;
    }
};

// Shared surroundings of the four benchmarks: a temporary directory with a card folder and the
// import files, the storage thread with its handler, and the two registered devices that
// listThroughCatalogue opens by name.
struct Fixture {
    platform::ManualTick tick;
    std::string root;
    OMThread* thread = nullptr;
    std::unique_ptr<PLA::CStorageHandler> handler;
    SDDWin32::CWin32FsDevice* card = nullptr;
    PLA::CArchiveBasedDevice* stitches = nullptr;
    // Average seconds per listing from the catalogue benchmark that ran last. Both pairs use this
    // one field, so each peer must run directly after its own catalogue benchmark, as the
    // registration order arranges.
    double catalogueSeconds = 0;

    Fixture() {
        char dir[] = "/tmp/sdd_benchXXXXXX";
        root = mkdtemp(dir);
        const std::string data = root + "/AppData";
        ::mkdir(data.c_str(), 0700);
        ::mkdir((data + "/PC_CARD").c_str(), 0700);
        // Creates design0.exp to design999.exp with one byte each; the temporary stream closes
        // each file at once.
        for (int i = 0; i < kEntries; ++i) std::ofstream(data + "/PC_CARD/design" + std::to_string(i) + ".exp") << "x";
        // The import files are written before the handler exists, so they are complete when it
        // starts.
        writeCatalogue(data);
        tick.install();
        EXF::initialize(10, 100, true);
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR());
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(root + "/prog"));
        THM::CThreadMgr::createInstance();
        SDDI::IDeviceMGR::setInstance(new SDD::CDeviceMGR());
        thread = new OMThread("PLA");
        thread->start();
        handler = std::make_unique<PLA::CStorageHandler>(thread);
        handler->startBehavior();
        // "PC_CARD" is both the folder created under AppData and the name the benchmark opens the
        // device by.
        card = new SDDWin32::CWin32FsDevice("PC_CARD", false);
        // Receives the handler as a plain pointer, so the handler must outlive the device; the
        // destructor therefore releases the devices before it resets the handler.
        stitches = new PLA::CArchiveBasedDevice(kClass, "Bench", 1, handler.get(), "SEW_DATA");
        // The two devices have different types, so both are cast to their common base to form one
        // list.
        for (SDDI::ILogicDeviceProvider* device :
             {static_cast<SDDI::ILogicDeviceProvider*>(card), static_cast<SDDI::ILogicDeviceProvider*>(stitches)}) {
            // A reference of the fixture's own, given back in the destructor. It keeps card and
            // stitches usable there even after they are unregistered.
            device->addRef();
            SDDI::IDeviceMGR::getInstance()->registerDevice(device);
        }
    }

    // Goes backwards through the dependencies: devices, device manager, handler, the thread the
    // handler works on, then the managers and factory beneath them. The directory is removed last,
    // when nothing uses its files any more.
    ~Fixture() {
        for (SDDI::ILogicDeviceProvider* device :
             {static_cast<SDDI::ILogicDeviceProvider*>(card), static_cast<SDDI::ILogicDeviceProvider*>(stitches)}) {
            SDDI::IDeviceMGR::getInstance()->unregisterDevice(device);
            device->release();
        }
        SDDI::IDeviceMGR::deleteInstance();
        handler.reset();
        thread->destroyThread();
        THM::CThreadMgr::destroyInstance();
        FSAI::IAbstractFactory::deleteInstance();
        EXF::end();
        tick.uninstall();
        std::filesystem::remove_all(root);
    }

    // Lists 1 (the folder "Bench", id 2) and 2 (1,000 entries) as import files.
    static void writeCatalogue(const std::string& data) {
        // The class object serves only to describe the catalogue in XML and is deleted once the
        // text has been streamed.
        std::vector<PLA::IClassClass*> classes{new PLA::CClassClass(nullptr, 3, kClass, "Catalog.oba", kClass, ".xml")};
        PLA::CStorageHandler::CCatalogLoader loader(&classes);
        std::string xml = "<root>";
        {
            // The block ends the streamer and the writer before the class object is deleted and
            // xml is written out.
            SERI::CStringBufferWriter writer(&xml, nullptr, INT_MAX);
            SERI::CObj2XMLENVStreamer s(&writer, nullptr);
            s.streamComplexType(&loader);
            s.flush();
        }
        delete classes[0];
        std::ofstream(data + "/EmulatorCorvane612_V34.24.20_1.xml") << xml << "</root>";
        const std::string empty = "<Properties v=\"ParameterSet\"><Content></Content></Properties>";
        // Produces INTERN_SEW_STITCHES1.xml. Its single folder element is named "Bench", like the
        // device, and its FolderId 2 leads to the list written next.
        std::ofstream(data + "/" + kClass + "1.xml")
            << "<root><" << kClass
            << " ID=\"1\" VERSION=\"0\"><FolderEntries><Element v=\"CatalogFolder\"><Name>Bench</Name>" << empty
            << "<FolderId>2</FolderId></Element></FolderEntries></" << kClass << "></root>";
        std::ofstream list(data + "/" + kClass + "2.xml");
        list << "<root><" << kClass << " ID=\"2\" VERSION=\"0\"><FolderEntries>";
        // The name and the parameter value both carry the running number, so the entries differ
        // and no name is empty, which the counting in listThroughCatalogue relies on.
        for (int i = 1; i <= kEntries; ++i)
            list << "<Element v=\"CatalogEntry\"><Name>" << i << "</Name><Properties v=\"ParameterSet\"><Content>"
                 << "<Element v=\"Parameter\"><ID>45 </ID><Def>" << i << " </Def></Element></Content></Properties>"
                 << "</Element>";
        list << "</FolderEntries></" << kClass << "></root>";
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Opens the device's catalogue and lists its root folder.
std::size_t listThroughCatalogue(const char* device) {
    // A new catalogue object for each call, so opening the device is part of the measured time.
    SDDI::CSynchronousStorageDeviceCatalog catalogue(device);
    const PCC::FolderPtr& folder = catalogue.getRootFolder();
    // Reported as 0 entries, which the callers' comparison with kEntries turns into an error.
    if (folder.isNull()) return 0;
    std::size_t n = 0;
    auto it = folder->getIterator(-1, false);
    while (folder->hasNext(it)) n += folder->next(it)->getName().empty() ? 0 : 1;
    // Counts only entries with a non-empty name, so each name is really fetched and a nameless
    // entry makes the listing incomplete.
    return n;
}

void BM_CardCatalogue(benchmark::State& state) {
    Fixture& f = fixture();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        if (listThroughCatalogue("PC_CARD") != kEntries) state.SkipWithError("listing incomplete");
    // The average includes opening the catalogue, fetching the root folder and walking all
    // entries.
    f.catalogueSeconds = secondsSince(start) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_CardCatalogue)->Iterations(bench::iterations(50))->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_DirectoryIterator(benchmark::State& state) {
    Fixture& f = fixture();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Counts non-empty names as the catalogue side does, so that both sides do comparable work
        // per entry.
        std::size_t n = 0;
        for (const auto& e : std::filesystem::directory_iterator(f.root + "/AppData/PC_CARD"))
            n += e.path().filename().empty() ? 0 : 1;
        if (n != kEntries) state.SkipWithError("listing incomplete");
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
    // For example, 6 ms for the catalogue against 2 ms for the iterator gives 3.
    state.counters["catalogue_to_directory_iterator_ratio"] =
        f.catalogueSeconds / (secondsSince(start) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DirectoryIterator)->Iterations(bench::iterations(50))->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_ArchiveCatalogue(benchmark::State& state) {
    Fixture& f = fixture();
    listThroughCatalogue("Bench");  // the first load imports the lists
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        if (listThroughCatalogue("Bench") != kEntries) state.SkipWithError("listing incomplete");
    // Replaces the card folder's time, whose ratio has already been reported by then.
    f.catalogueSeconds = secondsSince(start) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_ArchiveCatalogue)->Iterations(bench::iterations(20))->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_LoadListObject(benchmark::State& state) {
    Fixture& f = fixture();
    Entries factory;
    const std::string className = kClass;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Filled by the loader during loadObject. A new vector for each iteration lets the count
        // check see this load alone.
        std::vector<PCC::CCatalogNode*> children;
        PLA::CChildNodeLoader loader(children, className, &factory);
        // List 2 holds the 1,000 entries; list 1 holds only the folder.
        loader.setObjectId(2);
        if (!f.handler->loadObject(loader) || children.size() != kEntries) state.SkipWithError("load failed");
        // Gives back the reference taken in Entries::create. It happens inside the timed loop, so
        // freeing the entries counts as part of the load.
        for (PCC::CCatalogNode* node : children) node->release();
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
    state.counters["catalogue_to_loadobject_ratio"] =
        f.catalogueSeconds / (secondsSince(start) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LoadListObject)->Iterations(bench::iterations(20))->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
