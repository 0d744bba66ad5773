#pragma once
// The members of one archive whose names match a pattern, as a value model whose value is the
// index of the selected member; each member is a presentation model with its name, its full
// path ("archive|member") and an icon from the member of the same name ending in ".png".
#include <cstdint>
#include <string>
#include <vector>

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
    class CFile : public UIF::CUIFDefaultPresentationModel {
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

        const std::string& name() const { return name_; }
        const std::string& path() const { return path_; }

    private:
        std::string status_;
        std::string name_;
        std::string path_;
        char text_[kTextSize] = {};
        UIF::CUIFSimpleTextProvider* textProvider_ = nullptr;
        UIF::CUIFStreamedBitmapProvider* bitmapProvider_ = nullptr;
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
    // Stores the whole-number part, in range or not, and notifies.
    void setValue(float value) override;

private:
    void rebuild();
    void clearFiles();

    std::string archive_;
    std::string pattern_;
    int32_t selected_ = -1;
    std::vector<CFile*> files_;
};

}  // namespace UICUtil
