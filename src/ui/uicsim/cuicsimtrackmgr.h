/*
 * Offers widgets one model with three sides: its value toggles and trims, modelForValue gives the
 * model behind each value, and bitmap supplies the plot. The manager holds a counted reference to
 * each track and to the drawer, while these point back to it without one. Tracks use that pointer
 * for the registry, the clock and the dirty flag, so it must stay valid while they receive
 * messages.
 */
#pragma once
// A multi-channel recorder of ten operating items: each track keeps the item's samples (at most
// 5000), has a colour, a range and a label, and is shown or hidden (kept in the registry). The
// model's values select tracks: 0 to 9 toggle one, a negative value cuts every track to its last
// 4 seconds and, the next time, restarts them from their newest sample.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "msgi/cmsgtimer.h"
#include "pfei/cmsgpfeiteminitialized.h"
#include "pfei/cmsgpfeitemvaluechanged.h"
#include "uif/cuifcolor.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifvaluemodel.h"
#include "uif/iuifbitmapprovider.h"

namespace platform {
class RegistryStore;
}

namespace UIF {
class CUIFSimpleTextProvider;
class CUIFWidget;
}  // namespace UIF

namespace UICSim {

class CUICSimTrackMgr : public UIF::CUIFValueModel, public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    using Clock = uint32_t (*)();

    static constexpr const char* kRegistryKey = "Software\\Corvane\\Tqx\\UICSimNG1\\Track\\%s";
    // However many samples arrive within one period, the timer sends at most one notification for
    // them.
    static constexpr uint32_t kRedrawMs = 200;
    static constexpr uint32_t kCutMs = 4000;
    static constexpr int32_t kMaxSamples = 5000;
    // Angle samples 499 ms apart are joined by a slope, those 500 ms apart by a step.
    static constexpr uint32_t kSlantMs = 500;

    class CTrack : public PFEI::CMsgPFEItemValueChanged::CMsgPFEItemValueChangedReceiver,
                   public PFEI::CMsgPFEItemInitialized::CMsgPFEItemInitializedReceiver,
                   public UIF::CUIFDefaultPresentationModel {
    public:
        // One sample; blocks of a pool of their own.
        struct CHistory {
            static constexpr uint16_t kPoolBlocks = 50000;
            static void* operator new(std::size_t size);
            static void operator delete(void* block);
            static std::size_t getFreeCount();

            double value;
            // Usually the time of the announcement, but trim sets it to the present for a sample
            // it keeps alone.
            uint32_t time;
            // The curve is drawn from this one; addSample sets it equal to value.
            double drawnValue;
        };

        struct CDescription {
            const char* itemName;
            const char* label;
            // Takes the values as turns, plotted as a sine.
            bool angle;
            uint8_t red, green, blue;
            // Lies on the bottom edge, with high on the top edge. The two must differ, as the plot
            // height is divided by their difference.
            double low;
            double high;
        };

        CTrack(const CDescription& description, CUICSimTrackMgr* owner);
        ~CTrack() override;

        void onMsgPFEItemValueChanged(const PFEI::CMsgPFEItemValueChanged& message) override;
        void onMsgPFEItemInitialized(const PFEI::CMsgPFEItemInitialized& message) override;
        bool isActive() override { return visible_; }
        UIF::IUIFTextProvider* textProvider() override;

        void addSample(double value, uint32_t time);
        void setVisible(bool visible) override;
        bool isTrackVisible() const { return visible_; }
        // Returns false and leaves both arguments alone when there are no samples.
        bool getTimeSpan(uint32_t& first, uint32_t& last) const;
        // Drops samples older than t, or restarts from the newest when t is 0.
        void trim(uint32_t t);
        virtual void draw(UIF::CUIFWidget* widget, uint32_t earliest, uint32_t latest, int32_t index);

        const std::string& itemName() const { return itemName_; }
        const std::string& label() const { return label_; }
        bool isAngle() const { return angle_; }
        int32_t sampleCount() const { return count_; }
        // The pointers end with their samples, so don't keep them across addSample or trim.
        const std::deque<CHistory*>& samples() const { return samples_; }
        const UIF::CUIFColor& color() const { return color_; }

    private:
        std::string registryKey() const;

        UIF::CUIFColor color_;
        bool angle_;
        bool visible_ = false;
        std::string itemName_;
        double high_;
        double low_;
        // Must follow each push and pop of samples_, because addSample checks its limit against
        // this count.
        int32_t count_ = 0;
        std::string label_;
        std::deque<CHistory*> samples_;
        CUICSimTrackMgr* owner_;
        UIF::CUIFSimpleTextProvider* labelText_ = nullptr;
    };

    // Draws the visible tracks.
    class CDrawer : public UIF::IUIFBitmapProvider {
    public:
        explicit CDrawer(CUICSimTrackMgr* owner) : owner_(owner) {}
        peg::PegBitmap* pegBitmap() override { return nullptr; }
        void drawMissing(peg::PegThing* thing) override;

    private:
        CUICSimTrackMgr* owner_;
    };

    // The registry and clock of the process unless given.
    explicit CUICSimTrackMgr(platform::RegistryStore* registry = nullptr, Clock clock = nullptr);
    ~CUICSimTrackMgr() override;

    UIF::IUIFBitmapProvider* bitmap() override;
    // Lies below the minimum, so it selects no track; setValue takes it as a trim.
    float defaultValue() override { return -1; }
    float minimum() override { return 0; }
    // With ten tracks this is 9.
    float maximum() override { return static_cast<float>(tracks_.size()) - 1; }
    UIF::CUIFPresentationModel* modelForValue(float value) override;
    void setValue(float value) override;
    virtual void drawTracks(UIF::CUIFWidget* widget);

    bool getTimeSpan(uint32_t& earliest, uint32_t& latest) const;
    void trimTracks(uint32_t t);
    void onMsgTimer(const MSGI::CMsgTimer& message) override;
    void markDirty() { dirty_ = true; }
    bool isDirty() const { return dirty_; }

    const std::vector<CTrack*>& tracks() const { return tracks_; }
    platform::RegistryStore& registry() const { return *registry_; }
    uint32_t now() const { return clock_(); }

private:
    void addTrack(CTrack* track);

    // Starts true, so the first tick notifies even before a sample has come.
    bool dirty_ = true;
    // Flips with each negative value: false cuts to the last seconds, true restarts.
    bool alternateTrim_ = false;
    CDrawer* drawer_ = nullptr;
    // The index is the selecting value, and each entry holds one reference, given back in the
    // destructor.
    std::vector<CTrack*> tracks_;
    // Not owned; a registry passed in must outlive the manager.
    platform::RegistryStore* registry_;
    Clock clock_;
};

}  // namespace UICSim
