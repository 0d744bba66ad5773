#pragma once
// A collection streaming one value layer of a parameter set as (Id, Value)
// elements. Storing the USER layer mirrors EEPROM parameters into the archive;
// loading it takes their values from the archive.
#include <cstdint>
#include <string>

#include "pari/cvariant.h"
#include "seri/icollectionattribute.h"

namespace PARI {

class IParameterSet;

class CParameterSetValueStreamer : public SERI::ICollectionAttribute {
public:
    CParameterSetValueStreamer(const std::string& name, IParameterSet* set, int32_t layer);

    // Takes another set (null is fatal) and recounts the elements.
    void setParameterSet(IParameterSet* set);

    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    SERI::IOutputStreamer& write(SERI::IOutputStreamer& streamer) override;

private:
    void describeElement(SERI::IStreamer& streamer);

    int32_t layer_;
    int16_t currentId_ = -1;
    IParameterSet* parameterSet_;
    CVariantPtr currentValue_;
};

}  // namespace PARI
