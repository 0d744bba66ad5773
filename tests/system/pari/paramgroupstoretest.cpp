// The parameter groups in a fresh working folder: the object store imports each
// group from its authored file on first load, and a stored change survives a
// restart of the persistence manager.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/omthread.h"
#include "paramgroupnames.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "pari/cparameter.h"
#include "pari/cparametereepromarchive.h"
#include "pari/cparamsetpacker.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "pari/iparamsetstore.h"
#include "pla/cpersistencemgr.h"
#include "plai/caccesssynch.h"
#include "support/frameworkharness.h"
#include "support/tempdir.h"
#include "support/servicetable.h"

#ifndef TQX_APPDATA_DIR
#error "TQX_APPDATA_DIR must name data/AppData"
#endif

namespace pari_tests {

using namespace PARI;
namespace fs = std::filesystem;

namespace {

// The packers' store over one persistence manager, the way the published
// manager serves them in the program.
class ManagerStore : public IParamSetStore {
public:
    explicit ManagerStore(PLA::CPersistenceMGR& manager) : manager_(manager) {}
    bool loadObject(SERI::IComplexType& object) override { return manager_.loadObject(object); }
    bool storeObject(SERI::IComplexType& object) override {
        PLAI::CAccessSynch synch;
        manager_.storeObject(&object, &synch);
        synch.wait();
        return synch.isSuccessful();
    }

private:
    PLA::CPersistenceMGR& manager_;
};

// A working folder assembled from data/AppData, with the file access facade on it.
class AssembledFolder {
public:
    AssembledFolder() {
        char buf[PATH_MAX];
        oldCwd_ = getcwd(buf, sizeof buf) ? buf : ".";
        fs::copy(TQX_APPDATA_DIR, appData(), fs::copy_options::recursive);
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.path() + "/prog"));
    }
    ~AssembledFolder() {
        FSAI::IAbstractFactory::deleteInstance();
        if (chdir(oldCwd_.c_str()) != 0) {
        }
    }
    std::string appData() const { return dir_.path() + "/AppData"; }
    bool exists(const std::string& name) const { return fs::exists(appData() + "/" + name); }

private:
    testsupport::TempDir dir_;
    std::string oldCwd_;
};

// The persistence manager started on its own thread, serving the packers.
class RunningStore {
public:
    RunningStore() : thread_(new OMThread("PLA")), store_(manager_) {
        thread_->start();
        manager_.setThread(thread_);
        manager_.doCreateSubSystem();
        IParamSetStore::setInstance(&store_);
    }
    ~RunningStore() { IParamSetStore::setInstance(nullptr); }
    bool started() const { return manager_.isHandlerStarted(); }
    // The start's step of the run mode, on the store's thread once it is idle.
    void enterRunMode(testsupport::FrameworkHarness& fw) {
        fw.drain();
        manager_.doStart();
    }

private:
    OMThread* thread_;
    PLA::CPersistenceMGR manager_;
    ManagerStore store_;
};

bool load(CParamSetPacker& packer) {
    IParamSetStore* store = IParamSetStore::getInstance();
    return store != nullptr && store->loadObject(packer);
}

bool store(CParamSetPacker& packer) {
    IParamSetStore* s = IParamSetStore::getInstance();
    return s != nullptr && s->storeObject(packer);
}

const CVariant* effective(CParamSetPacker& packer, int32_t id) {
    MMU::CRcPtr<CParameter> p = packer.getParameterSet().getParameter(id);
    return p.isNull() ? nullptr : p->getValue(CParameter::TEMP, true);
}

}  // namespace

class ParamGroupStore : public testing::Test {
protected:
    ~ParamGroupStore() override { CParameterEEPromArchive::destroyInstance(); }

    testsupport::FrameworkHarness fw;
    AssembledFolder folder;
};

TEST_F(ParamGroupStore, EveryGroupIsImportedOnceAndThenReadFromItsRecord) {
    {
        RunningStore pla;
        ASSERT_TRUE(pla.started());
        for (const std::string group : kGroups) {
            ASSERT_TRUE(folder.exists(group + "1.xml")) << group;
            CParamSetPacker packer(group);
            ASSERT_TRUE(load(packer)) << group;
            EXPECT_GT(packer.getParameterSet().getSize(), 0) << group;
            // The imports of the start are synced together once it runs.
            EXPECT_TRUE(folder.exists(group + "1.xml")) << group << ": the import file stays until the run mode";
            EXPECT_FALSE(packer.isDirty()) << group;
        }
        EXPECT_TRUE(folder.exists("Parameters.oba"));
        pla.enterRunMode(fw);
        for (const std::string group : kGroups)
            EXPECT_FALSE(folder.exists(group + "1.xml")) << group << ": the import file is removed";

        CParamSetPacker swc("SWC");
        ASSERT_TRUE(load(swc));
        EXPECT_EQ(effective(swc, 1)->asLong(), 1000);
        EXPECT_EQ(swc.getParameterSet().getParameter(1)->getMaxValue()->asLong(), 1200);
        CParamSetPacker mac("MAC");
        ASSERT_TRUE(load(mac));
        EXPECT_EQ(effective(mac, 259)->asString(), "Welcome");
        EXPECT_EQ(effective(mac, 349)->getDoubleVector(), (std::vector<double>{-4.5, 4.5}));
        EXPECT_EQ(effective(mac, 280)->asLong(), 1);
        EXPECT_EQ(mac.getParameterSet().getParameter(280)->getMinValue()->asLong(), 1);
        CParamSetPacker history("MACHistory");
        ASSERT_TRUE(load(history));
        EXPECT_EQ(effective(history, 468)->asLong(), 0);
        // A group the catalogue does not know has no stored image.
        CParamSetPacker unknown("NOGROUP");
        EXPECT_FALSE(load(unknown));
        EXPECT_EQ(unknown.getParameterSet().getSize(), 0);
    }
    // A restarted store reads the groups from their records.
    RunningStore pla;
    CParamSetPacker usc("USC");
    ASSERT_TRUE(load(usc));
    EXPECT_GT(usc.getParameterSet().getSize(), 0);
    EXPECT_FALSE(effective(usc, 39) == nullptr);
}

TEST_F(ParamGroupStore, AStoredChangeSurvivesARestart) {
    {
        RunningStore pla;
        CParamSetPacker swc("SWC");
        ASSERT_TRUE(load(swc));
        MMU::CRcPtr<CParameter> speed = swc.getParameterSet().getParameter(1);
        ASSERT_FALSE(speed.isNull());
        speed->setUserValue(new CVariant(int32_t{800}));
        speed->setTempValue(new CVariant(int32_t{5000}));  // clamped to the maximum
        EXPECT_TRUE(swc.isDirty());
        ASSERT_TRUE(store(swc));
        EXPECT_FALSE(swc.isDirty());

        CParamSetPacker again("SWC");
        ASSERT_TRUE(load(again));
        EXPECT_EQ(again.getParameterSet().getParameter(1)->getValue(CParameter::USER, false)->asLong(), 800);
    }
    RunningStore pla;
    CParamSetPacker swc("SWC");
    ASSERT_TRUE(load(swc));
    MMU::CRcPtr<CParameter> speed = swc.getParameterSet().getParameter(1);
    ASSERT_FALSE(speed.isNull());
    EXPECT_EQ(speed->getValue(CParameter::USER, false)->asLong(), 800);
    EXPECT_EQ(speed->getValue(CParameter::TEMP, false)->asLong(), 1200);
    EXPECT_EQ(speed->getValue(CParameter::DEFAULT, false)->asLong(), 1000);
    EXPECT_EQ(speed->getMaxValue()->asLong(), 1200);
    // The other groups of the shared archive are untouched.
    CParamSetPacker mac("MAC");
    ASSERT_TRUE(load(mac));
    EXPECT_EQ(effective(mac, 259)->asString(), "Welcome");
}

}  // namespace pari_tests
