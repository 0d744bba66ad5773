#pragma once
// The stored points of a thread-tension calibration: a target tension in
// grams and the two parameters that receive the position found for it and
// the tension measured there. Points naming a parameter outside the catalogue
// are refused when the collection is read.
#include <cstdint>
#include <string>
#include <vector>

#include "seri/icomplextype.h"

namespace TTANG1 {

class CCalibrationPoint : public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "CCalibrationPoint";

    CCalibrationPoint() = default;
    CCalibrationPoint(double target, std::string steps, std::string gram, int32_t tolerance)
        : target_(target), steps_(std::move(steps)), gram_(std::move(gram)), tolerance_(tolerance) {}

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return 0; }
    void setObjectId(uint16_t) override {}

    double getTarget() const { return target_; }
    int32_t getStepsTolerance() const { return tolerance_; }
    // Catalogue ids; -1 for a name outside the catalogue.
    int32_t getStepsParameterId();
    int32_t getGramParameterId();
    // The steps parameter as last published: default value, maximum, minimum; 0 without value.
    int32_t getCurrentSteps();
    int32_t getMaxSteps();
    int32_t getMinSteps();
    const std::string& getStepsName() const { return steps_; }
    const std::string& getGramName() const { return gram_; }

private:
    double target_ = 0.0;
    std::string steps_;
    std::string gram_;
    int32_t tolerance_ = 0;
    int32_t stepsId_ = -1;
    int32_t gramId_ = -1;
};

class CCalibrationPointCollection : public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "CCalibrationPointCollection";

    CCalibrationPointCollection() = default;
    ~CCalibrationPointCollection() override;
    CCalibrationPointCollection(const CCalibrationPointCollection&) = delete;
    CCalibrationPointCollection& operator=(const CCalibrationPointCollection&) = delete;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }

    int32_t getSize() const { return static_cast<int32_t>(points_.size()); }
    CCalibrationPoint* getPoint(int32_t index) const;
    // Drops, with an Error record, the points naming a parameter outside the catalogue.
    void refuseUnknownParameters();
    void add(CCalibrationPoint* point) { points_.push_back(point); }

private:
    std::vector<CCalibrationPoint*> points_;
    uint16_t objectId_ = 0;
};

}  // namespace TTANG1
