/*
 * Plain storage for the settings: setters keep what they are given without a range check, and
 * nothing here reaches a device, so checking and applying the values lies with the code that uses
 * the object.
 */
#pragma once
// UART line settings, copied by value.
#include <cstdint>

namespace IOPI {

class CUartSettings {
public:
    uint32_t getBaudrate() const { return baudrate_; }
    void setBaudrate(uint32_t value) { baudrate_ = value; }
    int32_t getDataBits() const { return dataBits_; }
    void setDataBits(int32_t value) { dataBits_ = value; }
    uint8_t getOption1() const { return option1_; }
    void setOption1(uint8_t value) { option1_ = value; }
    uint8_t getOption2() const { return option2_; }
    void setOption2(uint8_t value) { option2_ = value; }
    uint8_t getOption3() const { return option3_; }
    void setOption3(uint8_t value) { option3_ = value; }
    int32_t getOptionWord1() const { return optionWord1_; }
    void setOptionWord1(int32_t value) { optionWord1_ = value; }
    int32_t getOptionWord2() const { return optionWord2_; }
    void setOptionWord2(int32_t value) { optionWord2_ = value; }

private:
    // A fresh object stands for 9600 baud with 8 data bits and every option at 0.
    uint32_t baudrate_ = 9600;
    int32_t dataBits_ = 8;
    uint8_t option1_ = 0;
    uint8_t option2_ = 0;
    uint8_t option3_ = 0;
    int32_t optionWord1_ = 0;
    int32_t optionWord2_ = 0;
};

}  // namespace IOPI
