/*
 * Gives access to a thread's colour as three separate channels of 0 to 255 and to its brand,
 * number and name as C strings, with a setter to match each getter.
 */
#pragma once
// The thread of a stop layer.

namespace UEPI {

class IThreadData {
public:
    virtual ~IThreadData() = default;
    virtual unsigned char getBlue() = 0;
    virtual unsigned char getGreen() = 0;
    virtual unsigned char getRed() = 0;
    virtual const char* getBrand() = 0;
    virtual const char* getNumber() = 0;
    virtual const char* getName() = 0;
    virtual void setBlue(unsigned char value) = 0;
    virtual void setGreen(unsigned char value) = 0;
    virtual void setRed(unsigned char value) = 0;
    virtual void setBrand(const char* text) = 0;
    virtual void setNumber(const char* text) = 0;
    virtual void setName(const char* text) = 0;
};

}  // namespace UEPI
