#pragma once
// The members of one archive whose names match a pattern, as a value model whose value is the
// index of the selected member; each member is a presentation model with its name, its full
// path ("archive|member") and an icon from the member of the same name ending in ".png", and
// runs as a script, showing the script's output while it runs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cmdi/ccmdexecuter.h"
#include "cmdi/cmsgcmdoutput.h"
#include "uici/iuiaction.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifvaluemodel.h"

namespace UIF {
class CUIFSimpleTextProvider;
class CUIFStreamedBitmapProvider;
}  // namespace UIF

namespace UICUtil {

class CUIModelFileContainer : public UIF::CUIFValueModel, public UIF::CUIFModelCB {
public:
    class CFile : public UIF::CUIFDefaultPresentationModel, public CMDI::CCmdExecuter::ICmdExecuterCB {
    public:
        static constexpr size_t kTextSize = 100;

        CFile(const std::string& path, const std::string& name);
        ~CFile() override;
        CFile(const CFile&) = delete;
        CFile& operator=(const CFile&) = delete;

        // The icon "<path without its last extension>.png", tried again until it opens.
        UIF::IUIFBitmapProvider* bitmap() override;
        // The status alone once the icon is loaded; else "name: status" while there is a
        // status; else the name, less its last four characters for ".tch" and ".pch" charts.
        UIF::IUIFTextProvider* textProvider() override;

        // True while its script runs.
        bool isSelected() override { return executer_ != nullptr; }

        // Idle: loads and runs the member as a script (held alive while it runs), or shows
        // "Failed to Load: " and the path. Running: asks the script to abort.
        void startStop();
        void onFailed() override { scriptEnded(); }
        void onSuccessful() override { scriptEnded(); }
        // The output of its own running session becomes the status.
        void onMsgCMDOutput(const CMDI::CMsgCMDOutput& message);

        const std::string& name() const { return name_; }
        const std::string& path() const { return path_; }
        const std::string& status() const { return status_; }
        bool isRunning() const { return executer_ != nullptr; }

    private:
        // Made with the first script, on the thread that runs it (a list that only shows
        // its members may live on any thread); attached while a script runs.
        class COutputReceiver : public CMDI::CMsgCMDOutput::CMsgCMDOutputReceiver {
        public:
            explicit COutputReceiver(CFile* file) : file_(file) {}
            void onMsgCMDOutput(const CMDI::CMsgCMDOutput& message) override { file_->onMsgCMDOutput(message); }

        private:
            CFile* file_;
        };

        void scriptEnded();

        std::unique_ptr<COutputReceiver> output_;
        std::string status_;
        int32_t sessionId_ = 0;
        CMDI::CCmdExecuter* executer_ = nullptr;
        std::string name_;
        std::string path_;
        char text_[kTextSize] = {};
        UIF::CUIFSimpleTextProvider* textProvider_ = nullptr;
        UIF::CUIFStreamedBitmapProvider* bitmapProvider_ = nullptr;
    };

    // The selected member: its icon, text and running flag; visible while one is selected.
    class CModelSelectedFile : public UIF::CUIFDefaultPresentationModel {
    public:
        explicit CModelSelectedFile(CUIModelFileContainer* container) : container_(container) {}
        UIF::IUIFBitmapProvider* bitmap() override;
        UIF::IUIFTextProvider* textProvider() override;
        bool isSelected() override;
        bool isVisible() override { return container_->selectedFile() != nullptr; }

    private:
        CUIModelFileContainer* container_;
    };

    // A start/stop button for the selected member's script: 1 while it runs.
    class CModelStartStopScript : public UIF::CUIFValueModel {
    public:
        explicit CModelStartStopScript(CUIModelFileContainer* container) : container_(container) {}
        bool isEnabled() override { return container_->selectedFile() != nullptr; }
        bool isActive() override { return value() == 1; }
        float maximum() override { return 1; }
        float minimum() override { return 0; }
        float value() override;
        // A value other than the shown one starts or stops the selected member's script.
        void setValue(float value) override;

    private:
        CUIModelFileContainer* container_;
    };

    // Selects a member by name.
    class CActionSelectFile : public UICI::IUIAction {
    public:
        CActionSelectFile(CUIModelFileContainer* container, const std::string& name)
            : name_(name), container_(container) {}
        void performWithValue(float value) override;

    private:
        std::string name_;
        CUIModelFileContainer* container_;
    };

    // Lists the members at once; nobody is notified.
    CUIModelFileContainer(const std::string& archive, const std::string& pattern);
    ~CUIModelFileContainer() override;
    CUIModelFileContainer(const CUIModelFileContainer&) = delete;
    CUIModelFileContainer& operator=(const CUIModelFileContainer&) = delete;

    // A different pattern lists the members again (nothing selected, nobody notified).
    void setPattern(const std::string& pattern);
    const std::string& getPattern() const { return pattern_; }
    const std::string& getArchive() const { return archive_; }

    // Choosing a row then starts or stops that member's script; it stays on.
    void setStartOnSelect() { startOnSelect_ = true; }
    bool isStartOnSelect() const { return startOnSelect_; }

    // False: the selected file (null when none); true: the selected-file model, made on the
    // first call. No reference for the caller.
    UIF::CUIFPresentationModel* fileModel(bool selectionModel);
    // Made on the first call; no reference for the caller.
    CModelStartStopScript* startStopModel();
    // A new action, without a reference.
    CActionSelectFile* createSelectFileAction(const std::string& name);

    // The selected file, or null when the value is no member's index.
    CFile* selectedFile() const;
    // Empty when nothing is selected.
    std::string selectedName() const;
    std::string selectedPath() const;
    // Selects the first member of the name (case ignored) and notifies; false, and nothing
    // changes, when no member has it.
    bool selectByName(const std::string& name);

    size_t fileCount() const { return files_.size(); }

    float maximum() override { return static_cast<float>(files_.size()) - 1; }
    float minimum() override { return 0; }
    UIF::CUIFPresentationModel* modelForValue(float value) override;
    float value() override { return static_cast<float>(selected_); }
    // Stores the whole-number part, in range or not, and notifies. With start-on-select: a
    // row in range is selected and its script started or stopped, unless another row's
    // script runs.
    void setValue(float value) override;
    // A file changed: the selection models hear of it.
    void modelChanged() override;

    // Each member of the archive whose name matches the pattern, in the archive's order, as its
    // full path (archive, "|", member) and its name; none when the archive does not open.
    static void forEachMember(const std::string& archive, const std::string& pattern,
                              const std::function<void(const std::string& path, const std::string& name)>& visit);

private:
    void rebuild();
    void clearFiles();
    void notifySelection();

    std::string archive_;
    std::string pattern_;
    bool startOnSelect_ = false;
    int32_t selected_ = -1;
    std::vector<CFile*> files_;
    CModelSelectedFile* selectedFileModel_ = nullptr;
    CModelStartStopScript* startStopModel_ = nullptr;
};

}  // namespace UICUtil
