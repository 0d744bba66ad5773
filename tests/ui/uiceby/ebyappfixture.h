#pragma once
// The embroidery sub-application made on a UI thread over a working folder with a chart
// archive and the pattern engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "msgi/imsgchannel.h"
#include "pla/czipfilehandler.h"
#include "support/fileaccess.h"
#include "support/storedzip.h"
#include "support/tempdir.h"
#include "support/threadrunner.h"
#include "uepexp/cuepexpmgr.h"
#include "uepi/iuepmgr.h"
#include "uici/cuithingcontainer.h"
#include "uiceby/cuicebyapp.h"

namespace uiceby_tests {

// What the product layer adds: the things' own create step.
class EbyApp : public UICEby::CUICEbyApp {
public:
    EbyApp() : CUICEbyApp(nullptr, "EbyApp") {}
    const char* getName() override { return "EbyApp"; }
    bool create() override { return CUICEbyApp::create() && container().create(); }
    using CUICEbyApp::terminateChildren;
};

class EbyAppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        std::filesystem::create_directories(dir_.file("AppData"));
        // The factory makes the working folder the current one: given back in TearDown.
        previous_ = testsupport::enterFileAccess(dir_.file("prog"));
        zip_ = std::make_unique<PLA::CZIPFileHandler>();
        UEPI::IUepMGR::setInstance(new UEPExp::CUepExpMGR());
        ui_ = threads_.thread("UI", 25);
    }
    void TearDown() override {
        // Terminated as the main application does: the framework deletes it and its reactive things.
        if (app_ != nullptr) app_->terminate();
        threads_.drain();
        UEPI::IUepMGR::deleteInstance();
        zip_.reset();
        testsupport::leaveFileAccess(previous_);
    }

    void ui(testsupport::FunctionRef fn) { threads_.runOn(ui_, fn); }
    void charts(const std::vector<std::pair<std::string, std::string>>& members) {
        dir_.write("AppData/EmbroideryThreadCharts.zip", testsupport::storedZip(members));
    }
    // Made and created on the UI thread and bound to it.
    EbyApp& make() {
        ui([&] {
            app_ = new EbyApp();
            ASSERT_TRUE(app_->create());
        });
        EXPECT_TRUE(app_->attachThread(ui_));
        return *app_;
    }

    testsupport::TempDir dir_;
    std::filesystem::path previous_;
    std::unique_ptr<PLA::CZIPFileHandler> zip_;
    msgitest::Threads threads_;
    OMThread* ui_ = nullptr;
    EbyApp* app_ = nullptr;
};

}  // namespace uiceby_tests
