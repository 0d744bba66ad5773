// A catalogue over the machine's own "Personal" stitch device: the authored class catalogue and
// stitch lists in a working folder, the object store on its thread, the storage-device manager,
// and the catalogue on the UI thread saving an entry with a thumbnail and showing it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bti/cbytearray.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pla/carchivebaseddevice.h"
#include "pla/cstoragehandler.h"
#include "platform/filesystem.h"
#include "sdd/cdevicemgr.h"
#include "sddi/idevicemgr.h"
#include "support/tempdir.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "support/uikit.h"
#include "uicutil/cuistoragedevicecatalog.h"
#include "uicutil/cuistoragedevicecatalogmodels.h"
#include "uif/iuifbitmapprovider.h"

namespace uicutil_tests {

namespace catalogcardtest {

namespace fs = std::filesystem;
using Catalog = UICUtil::CUIStorageDeviceCatalog;

// Saves what it is asked to, and keeps the writer it gets.
class Saver : public Catalog::ICatalogCB {
public:
    void visitEntry(const PCC::NodeConstPtr&) override {}
    void visitFolder(const PCC::FolderConstPtr&) override {}
    // Leaves "-" when the writer or the entry is null, so a failed expectation shows whether the
    // call came without its objects, ended in "error" or never came at all.
    void onEntryWritten(const SDDI::WriterPtr& writer, const PCC::NodePtr& entry) override {
        written = !writer.isNull() && !entry.isNull() ? entry->getName() : "-";
    }
    void onCatalogError() override { written = "error"; }
    std::string written;
};

// Runs the real parts on two threads: the storage handler and its device live on "PLA", the
// catalogue on "WinThread". Each object is built and taken down on its own thread through runOn or
// onUi.
class PersonalCard : public testsupport::UiThreadTest {
protected:
    // Builds from the bottom up: files, file access factory, device manager, device, and last the
    // catalogue, which needs the device registered before a test opens it by name.
    void SetUp() override {
        const fs::path data = dir_.path() + "/AppData";
        fs::create_directories(data);
        for (const auto& e : fs::directory_iterator(TQX_APPDATA_SOURCE)) {
            const std::string name = e.path().filename().string();
            // rfind with position 0 matches at the start of the name only, so this is a prefix
            // test.
            if (name.rfind("EmulatorCorvane", 0) == 0 || name.rfind("INTERN_SEW_STITCHES", 0) == 0)
                fs::copy_file(e.path(), data / name);
        }
        const fs::path generated = fs::path(platform::fs::programDirectory()) / ".." / "generated" / "AppData";
        // The exists check lets the files copied above win over generated ones of the same name;
        // without it copy_file would throw on the first clash.
        for (const auto& e : fs::directory_iterator(generated))
            if (e.path().extension() == ".xml" && !fs::exists(data / e.path().filename()))
                fs::copy_file(e.path(), data / e.path().filename());
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.path() + "/prog"));
        SDDI::IDeviceMGR::setInstance(new SDD::CDeviceMGR());
        pla_ = threads_.thread("PLA");
        threads_.runOn(pla_, [this] {
            handler_ = std::make_unique<PLA::CStorageHandler>(pla_);
            ASSERT_TRUE(handler_->startBehavior());
            device_ = new PLA::CArchiveBasedDevice("INTERN_SEW_STITCHES", "Personal", 2, handler_.get(),
                                                   "SEW_DATA\\INTERN_SEW_STITCHES");
            // Holds a reference for the fixture, given back in TearDown, so device_ stays valid
            // whatever the manager does with its own.
            device_->addRef();
            SDDI::IDeviceMGR::getInstance()->registerDevice(device_);
        });
        // Lets the work started by the registration finish before the catalogue comes up.
        threads_.drain();
        ui_ = threads_.thread("WinThread", 21);
        onUi([this] {
            catalog_ = new Catalog(nullptr);
            catalog_->create();
            catalog_->isStarted();
            ASSERT_TRUE(catalog_->attachThread(ui_));
            catalog_->initialize(UICI::CUIConfirmationTokenRef());
        });
    }
    // Undoes SetUp in reverse. The callback goes first, so the catalogue no longer points at
    // saver_ while it shuts down, and the two singletons go last because unregisterDevice still
    // needs the manager.
    void TearDown() override {
        onUi([this] {
            catalog_->setCallback(nullptr);
            catalog_->deinitialize(UICI::CUIConfirmationTokenRef());
        });
        onUi([this] {
            Catalog::CNodePresentationModel::clearThumbnailCache();
            catalog_->terminate();
        });
        // The device was given the handler as a plain pointer, so it is unregistered and released
        // before the handler is destroyed, on the thread that created both.
        threads_.runOn(pla_, [this] {
            SDDI::IDeviceMGR::getInstance()->unregisterDevice(device_);
            device_->release();
            handler_.reset();
        });
        threads_.drain();
        SDDI::IDeviceMGR::deleteInstance();
        FSAI::IAbstractFactory::deleteInstance();
    }

    testsupport::TempDir dir_;
    OMThread* pla_ = nullptr;
    std::unique_ptr<PLA::CStorageHandler> handler_;
    PLA::CArchiveBasedDevice* device_ = nullptr;
    Catalog* catalog_ = nullptr;
    Saver saver_;
};

// Each step is an onUi call of its own, so a result is checked in a later turn of the UI thread
// than the one that asked for it.
TEST_F(PersonalCard, ASavedEntryIsListedWithItsThumbnailDecoded) {
    // Static, so the lambda below can use it without capturing it.
    static const char kPersonal[] = "Personal";
    onUi([this] {
        catalog_->setCallback(&saver_);
        catalog_->openDevice(kPersonal, {}, true);
    });
    onUi([this] {
        ASSERT_STREQ("idleCatalog", catalog_->stateName());
        ASSERT_EQ("Personal", catalog_->currentFolder()->getName());
        // The baseline: the row found later can then only come from the save.
        EXPECT_EQ(-1, catalog_->indexOfName("Mine"));
    });

    // A 3 x 2 PNG, tagged as the UI's streams are.
    const std::vector<uint8_t> png = testsupport::encodePng(3, 2, [](int32_t x, int32_t y) {
        // Gives each pixel its own value: the one at x 2, y 1 gets 80, 90, 200, 255. Width and
        // height differ, so swapped dimensions would fail the last two checks.
        return std::array<uint8_t, 4>{static_cast<uint8_t>(40 * x), static_cast<uint8_t>(90 * y), 200, 255};
    });
    // The three tag bytes come before the PNG's own signature, so the stream is three bytes longer
    // than the encoded picture.
    std::vector<uint8_t> tagged{'p', 'n', 'g'};
    tagged.insert(tagged.end(), png.begin(), png.end());
    onUi([&] {
        auto* bytes = new BTI::CByteArray(static_cast<uint32_t>(tagged.size()));
        std::memcpy(bytes->getData(), tagged.data(), tagged.size());
        SDDI::PropertiesPtr properties(new SDDI::CNodeProperties());
        // The array passes into the variant, the variant into the parameter and the parameter into
        // the counted pointer; nothing here frees them separately.
        properties->addProperty(MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(44, new PARI::CVariant(bytes))));
        saver_.saveEntry("Mine", properties);
    });
    onUi([] {});
    onUi([this] {
        EXPECT_EQ("Mine", saver_.written);
        const int32_t row = catalog_->indexOfName("Mine");
        // Stops the lambda if the entry is not listed, since row is used as an index value below.
        ASSERT_GE(row, 0);
        EXPECT_EQ(row, catalog_->value());  // selected by its name after the change
        UIF::IUIFBitmapProvider* thumbnail = catalog_->modelForValue(static_cast<float>(row))->bitmap();
        ASSERT_NE(nullptr, thumbnail);
        const peg::PegBitmap* bitmap = thumbnail->pegBitmap();
        ASSERT_NE(nullptr, bitmap);
        EXPECT_EQ(3, bitmap->width);
        EXPECT_EQ(2, bitmap->height);
    });
}

}  // namespace catalogcardtest

}  // namespace uicutil_tests
