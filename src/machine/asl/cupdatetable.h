#pragma once
// The firmware releases on offer for the foot, stored as "DqpUpdateTable" 1,
// and the decision whether the foot needs one: the first row that fits the
// foot's hardware and boot-loader versions and offers a newer application
// chooses the firmware file. A row whose revision texts are too short, or
// whose application revision does not give four digits for the file name,
// never fits.
#include <cstdint>
#include <string>
#include <vector>

#include "seri/icomplextype.h"
#include "seri/icomplextypefactory.h"

namespace ASL {

class CDqpVersionElement;
class CDqpVersions;

class CUpdateTable : public SERI::IComplexType, public SERI::IComplexTypeFactory {
public:
    static constexpr const char* kClassName = "DqpUpdateTable";

    // The foot's version record is required (fatal without).
    explicit CUpdateTable(CDqpVersions* versions);
    ~CUpdateTable() override;
    CUpdateTable(const CUpdateTable&) = delete;
    CUpdateTable& operator=(const CUpdateTable&) = delete;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }
    // Rows of "ASL::CDqpVersionElement" only; other names make no object.
    SERI::IComplexType* create(const std::string& className) override;

    // True when a row offers newer firmware for the foot; sets the file name.
    bool isDownloadNecessary();
    // The firmware file of the last positive decision; empty until one.
    const std::string& getUpdateFileName() const { return updateFileName_; }
    // Deletes every row.
    void clearVersions();

    const std::string& getDate() const { return date_; }
    const std::string& getTableRevision() const { return tableRevision_; }
    const std::vector<CDqpVersionElement*>& getVersions() const { return versions_; }
    // Takes the row.
    void addVersion(CDqpVersionElement* element) { versions_.push_back(element); }

private:
    std::string updateFileName_;
    std::string date_;
    std::string tableRevision_;
    uint16_t id_ = 1;
    std::vector<CDqpVersionElement*> versions_;
    CDqpVersions* source_;
};

}  // namespace ASL
