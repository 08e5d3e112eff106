#pragma once
// What every user of libjpeg-turbo's TurboJPEG interface needs: an owned handle, the codec's
// error as an exception, and its output buffers copied out.

#include <turbojpeg.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tracewell {

struct TurboJpegHandleCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using TurboJpegHandle = std::unique_ptr<void, TurboJpegHandleCloser>;

inline TurboJpegHandle makeHandle(tjhandle handle)
{
    if (handle == nullptr)
        throw std::runtime_error(tjGetErrorStr2(nullptr));
    return TurboJpegHandle(handle);
}

inline std::runtime_error codecError(void* handle)
{
    return std::runtime_error(tjGetErrorStr2(handle));
}

// The codec's output buffer, copied out and freed.
inline std::vector<uint8_t> takeBuffer(unsigned char* buffer, unsigned long length)
{
    std::vector<uint8_t> bytes(buffer, buffer + length);
    tjFree(buffer);
    return bytes;
}

}  // namespace tracewell
