// Saving the combined design as a new entry of the "MyDesign" catalogue over a device held in
// memory: a design that cannot be written leaves no entry behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ebycontrolfixture.h"
#include "sddi/idevicemgr.h"
#include "ui/uicutil/catalogfixture.h"
#include "uicutil/cuistoragedevicecatalog.h"

namespace uiceby_tests {

namespace {

using uicutil_tests::catalogtest::FakeDevice;
using uicutil_tests::catalogtest::FakeManager;
using Catalog = UICUtil::CUIStorageDeviceCatalog;

class SaveEntry : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        manager_ = uicutil_tests::catalogtest::installManager();
        device_ = manager_->add(UICEby::CUICEbyControl::kMyDesign);
        device_->medium->entry("Kept");
        make();
        onUi([&] {
            catalog_ = new Catalog(nullptr);
            catalog_->create();
            catalog_->isStarted();
        });
        ASSERT_TRUE(catalog_->attachThread(ui_));
        onUi([&] {
            catalog_->initialize(UICI::CUIConfirmationTokenRef());
            catalog_->setCallback(control_);
        });
        threads_.drain();
        addSquare();
        post(new UICEby::evUICEbyEscape());
    }
    void TearDown() override {
        onUi([&] {
            catalog_->setCallback(nullptr);
            catalog_->deinitialize(UICI::CUIConfirmationTokenRef());
        });
        threads_.drain();
        onUi([&] { catalog_->terminate(); });
        threads_.drain();
        ControlFixture::TearDown();
        uicutil_tests::catalogtest::removeManager();
    }
    std::vector<std::string> stored() const {
        std::vector<std::string> names;
        for (const auto& item : device_->medium->items) names.push_back(item.name);
        return names;
    }
    bool asked(const std::string& request) const {
        return std::find(device_->requests.begin(), device_->requests.end(), request) != device_->requests.end();
    }

    FakeManager* manager_ = nullptr;
    FakeDevice* device_ = nullptr;
    Catalog* catalog_ = nullptr;
};

TEST_F(SaveEntry, ANewEntryWhoseDesignIsRefusedIsDeletedAgain) {
    post(new UICEby::evUICEbySaveDesign());
    ASSERT_EQ(state(), "saveDesign");
    // The device hands out no writer: the design cannot be written into the created entry.
    post(new UICEby::evUICEbySaveDesign());
    EXPECT_TRUE(asked("create Pattern7"));
    EXPECT_TRUE(asked("write Pattern7"));
    EXPECT_TRUE(asked("delete Pattern7"));
    EXPECT_EQ(stored(), std::vector<std::string>{"Kept"});
    EXPECT_EQ(state(), "editDesign");

    // The screen goes on: saving can be asked again and the kept entry is untouched.
    post(new UICEby::evUICEbySaveDesign());
    EXPECT_EQ(state(), "saveDesign");
    EXPECT_EQ(stored(), std::vector<std::string>{"Kept"});
}

}  // namespace

}  // namespace uiceby_tests
