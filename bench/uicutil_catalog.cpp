// bench-deps: uicutil uici uif sddi pcc pari seri exmi framework osswin32 thm bti tcsi mmu ossi ver peg platform
// Listing a folder of 1,000 entries through the storage-device catalogue on the UI thread, with a
// filter (half the entries match) and an order property, against the folder's own listing of the
// same entries in the same run. The second benchmark reports the ratio of the two times (above 1:
// the catalogue's listing costs more).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pcc/ccatalogentry.h"
#include "pcc/ccatalogfolder.h"
#include "pcc/ichildnodefactory.h"
#include "support/benchthreads.h"
#include "support/iterations.h"
#include "uicutil/cuistoragedevicecatalog.h"

namespace {

// Times a filtered and sorted catalogue listing against reading the same in-memory folder
// directly. The fixture creates the folder, its entry factory and the catalogue on one working
// thread, and both benchmarks send their work to that thread. The catalogue benchmark has to run
// first, because it stores the mean time that the folder benchmark divides by its own.
constexpr int kEntries = 1000;
// Property ids carried by each entry: the catalogue sorts by the first and filters on the second.
constexpr int32_t kNumber = 43;
constexpr int32_t kKind = 59;

MMU::CRcPtr<PARI::CParameter> longParam(int32_t id, int32_t value) {
    return MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value)));
}

// A folder's entries held in memory, loaded once.
class Entries : public PCC::IChildNodeFactory {
public:
    ~Entries() override { unloadChildren(); }
    PCC::NodePtr createEntryWithProperties(const std::string&, const PARI::IParameterSet&) override { return {}; }
    PCC::NodePtr createEntry(const std::string&) override { return {}; }
    PCC::FolderPtr createFolder(const std::string&) override { return {}; }
    // A non-empty list counts as loaded, so repeated calls return the same nodes and the entries
    // are created once. The returned reference is to the member itself, which unloadChildren
    // empties.
    Children& loadChildren() override {
        if (!children_.empty()) return children_;
        for (int i = 0; i < kEntries; ++i) {
            auto* entry = new PCC::CCatalogEntry("entry" + std::to_string(i), folder_);
            // 7919 shares no factor with 1000, so each number from 0 to 999 occurs exactly once
            // but out of order: entries 1, 2 and 3 get 919, 838 and 757. Sorting thus has real
            // work and no ties.
            entry->setProperty(longParam(kNumber, (i * 7919) % kEntries));
            entry->setProperty(longParam(kKind, i % 2));
            // The list holds raw pointers, so it needs a reference of its own; unloadChildren
            // releases it.
            entry->addRef();
            children_.push_back(entry);
        }
        return children_;
    }
    void unloadChildren() override {
        // The list is emptied before the nodes are released, so children_ never holds a released
        // node, and a later load builds new entries.
        Children old;
        old.swap(children_);
        for (auto* node : old) node->release();
    }
    bool deleteEntry(const std::string&) override { return false; }
    bool deleteFolder(const std::string&) override { return false; }
    // Kept as a plain pointer without a reference. It has to be set before the first load, which
    // passes it to the entries as their folder.
    void setFolder(PCC::CCatalogFolder* folder) override { folder_ = folder; }
    bool storeChildren() override { return true; }

private:
    PCC::CCatalogFolder* folder_ = nullptr;
    Children children_;
};

struct Fixture {
    std::unique_ptr<bench::WorkingThread> ui;
    PCC::FolderPtr folder;
    UICUtil::CUIStorageDeviceCatalog* catalog = nullptr;
    double catalogueSeconds = 0;

    Fixture() {
        bench::startFramework();
        ui = std::make_unique<bench::WorkingThread>("WinThread", 21);
        ui->run([&] {
            folder = new PCC::CCatalogFolder("Personal", nullptr, new Entries());
            catalog = new UICUtil::CUIStorageDeviceCatalog(nullptr);
            // Only entries of kind 1 match, the odd-numbered ones, which leaves 500 of 1000.
            catalog->setFilterProperty(longParam(kKind, 1));
            catalog->setSortOrder(kNumber, true);
            catalog->setCurrentFolder(folder.asConst());
        });
    }
    ~Fixture() {
        // The catalogue is deleted before the fixture drops its folder reference, both on the
        // thread that created them, and the thread itself ends last.
        ui->run([&] {
            delete catalog;
            folder = PCC::FolderPtr();
        });
        ui.reset();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_CatalogueListing(benchmark::State& state) {
    Fixture& f = fixture();
    double seconds = 0;
    for (auto _ : state) {
        size_t n = 0;
        f.ui->run([&] {
            // The clock starts inside the job, so handing work to the thread and waiting for it
            // stay out of the ratio, though the benchmark's own reported time includes them.
            const auto start = std::chrono::steady_clock::now();
            f.catalog->refresh();
            // The maximum is the last index and not a count, hence the inclusive loop: 500 matches
            // give indices 0 to 499. Reading each name makes sure that the nodes are really
            // reached.
            const auto last = static_cast<int32_t>(f.catalog->maximum());
            for (int32_t i = 0; i <= last; ++i) n += f.catalog->nodeAt(i)->getName().empty() ? 0 : 1;
            seconds += secondsSince(start);
        });
        if (n != kEntries / 2) state.SkipWithError("listing incomplete");
    }
    f.catalogueSeconds = seconds / static_cast<double>(state.iterations());
    // Counts the 1000 entries of the folder and not the 500 listed, so the rate compares directly
    // with the folder benchmark's.
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_CatalogueListing)->Iterations(bench::iterations(200))->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_FolderListing(benchmark::State& state) {
    Fixture& f = fixture();
    double seconds = 0;
    for (auto _ : state) {
        size_t n = 0;
        f.ui->run([&] {
            const auto start = std::chrono::steady_clock::now();
            // Created after the clock starts, so growing the vector is timed; it is destroyed
            // after the time is taken, so dropping the node pointers is not.
            std::vector<PCC::NodeConstPtr> children;
            f.folder->getChildren(-1, true, children);
            for (const PCC::NodeConstPtr& child : children) n += child->getName().empty() ? 0 : 1;
            seconds += secondsSince(start);
        });
        if (n != kEntries) state.SkipWithError("listing incomplete");
    }
    const double own = seconds / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kEntries);
    // For example, 3 ms for the catalogue over 0.5 ms for the folder gives 6. The value is 0 if
    // the catalogue benchmark was not run in this process.
    state.counters["catalogue_to_folder_ratio"] = f.catalogueSeconds / own;
}
BENCHMARK(BM_FolderListing)->Iterations(bench::iterations(200))->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
