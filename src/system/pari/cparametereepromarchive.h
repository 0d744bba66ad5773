#pragma once
// The one archive of EEPROM parameter values (flag 0x40): kept in the EEPROM
// device's parameter block and, as a second copy, in "ParamEEPromBackup.bin".
#include <atomic>
#include <cstdint>
#include <string>

#include "bti/cmutex.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "seri/icollectionattribute.h"

namespace PARI {

class CRwParamSet;
class IParameterSet;

class CParameterEEPromArchive : public CParameter::CParameterCB {
public:
    // Streams every parameter of a set as (Id, VARIANT_TYPE, VARIANT_VALUE).
    class CValueStreamer : public SERI::ICollectionAttribute {
    public:
        CValueStreamer(const std::string& name, IParameterSet* set);
        SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
        SERI::IOutputStreamer& write(SERI::IOutputStreamer& streamer) override;

    private:
        int16_t currentId_ = -1;
        IParameterSet* parameterSet_;
        CVariantPtr currentValue_;
    };

    static constexpr const char* BACKUP_FILE_NAME = "ParamEEPromBackup.bin";

    // The archive, made on first use (once, also when threads race for it).
    static CParameterEEPromArchive& getInstance();
    // Ends the archive at program exit; the next getInstance makes a new one.
    static void destroyInstance();

    CVariantPtr getValue(int32_t id);
    void setValue(int32_t id, const CVariantPtr& value);
    // Writes the values to the EEPROM and the backup file when they were modified.
    void synchronizeEEProm();
    // The stored form of a value set: the parameter block's content (and the
    // backup file's), the collection "Values" in the binary object format.
    static std::string encode(IParameterSet& values);

    void onParameterChanged(CParameter* parameter) override;

    bool isModified() const { return modified_.load(); }
    // The archived parameters (for inspection).
    const CRwParamSet& getValues() const { return *values_; }

private:
    CParameterEEPromArchive();
    ~CParameterEEPromArchive() override;

    bool parse(const std::string& bytes);
    bool readBackup(std::string& bytes);
    void writeBackup(const std::string& bytes);

    BTI::CMutex lock_;
    std::atomic<bool> modified_{false};
    std::string backupFileName_ = BACKUP_FILE_NAME;
    CRwParamSet* values_;
};

}  // namespace PARI
