#pragma once
// A snapshot of the system's trace log as a list model, one entry per record
// (the newest is current), and the actions that take a snapshot and write it,
// after the values of all parameters, to "PC_CARD\log.txt".
#include <string>
#include <vector>

#include "tcsi/ctracelogentry.h"
#include "uici/iuiaction.h"
#include "uici/iuithing.h"
#include "uif/cuifpresentationmodel.h"
#include "uif/cuifvaluemodel.h"

namespace UIF {
class IUIFTextProvider;
}

namespace UICUtil {

class CUITraceLog : public UIF::CUIFValueModel, public UICI::IUIThing {
public:
    // One record: selected for fatal errors and errors, active for warnings.
    class CTraceEntry : public UIF::CUIFPresentationModel {
    public:
        explicit CTraceEntry(const TCSI::CTraceLogEntry& record) : record_(record) {}
        ~CTraceEntry() override;
        UIF::IUIFTextProvider* textProvider() override;
        bool isSelected() override { return record_.getLevel() == 1 || record_.getLevel() == 2; }
        bool isActive() override { return record_.getLevel() == 3; }

    private:
        TCSI::CTraceLogEntry record_;
        std::string text_;
        UIF::IUIFTextProvider* textProvider_ = nullptr;
    };

    class CActionDoSnapshot : public UICI::IUIAction {
    public:
        // Fatal for null.
        explicit CActionDoSnapshot(CUITraceLog* log);
        void performWithValue(float value) override;

    private:
        CUITraceLog* log_;
    };

    class CActionWriteSnapshotToUSBStick : public UICI::IUIAction {
    public:
        // Fatal for null.
        explicit CActionWriteSnapshotToUSBStick(CUITraceLog* log);
        void performWithValue(float value) override;

    private:
        CUITraceLog* log_;
    };

    static constexpr const char* kFileName = "PC_CARD\\log.txt";

    CUITraceLog() = default;
    ~CUITraceLog() override;

    float maximum() override { return static_cast<float>(records_.size()) - 1.0f; }
    float minimum() override { return 0.0f; }
    float value() override { return maximum(); }
    // A new entry of the record; the caller owns it. None outside the snapshot.
    CUIFPresentationModel* modelForValue(float value) override;

    // Makes the two actions and holds the log until terminate.
    bool create() override;
    // May delete the log when it held the last reference.
    void terminate() override;

    UICI::IUIAction* snapshotAction() const { return snapshot_; }
    UICI::IUIAction* writeSnapshotAction() const { return write_; }

    void doSnapshot();
    // Takes a snapshot first when there is none.
    void writeSnapshot();
    size_t recordCount() const { return records_.size(); }

    // The file's text: the parameter block and the records, lines ending in "\r\n".
    std::string fileText() const;

private:
    std::vector<TCSI::CTraceLogEntry> records_;
    CActionDoSnapshot* snapshot_ = nullptr;
    CActionWriteSnapshotToUSBStick* write_ = nullptr;
};

}  // namespace UICUtil
