#include "io/opencv_codecs.hpp"

#include <dlfcn.h>

#include <opencv2/core/utils/logger.hpp>
#include <opencv2/imgcodecs.hpp>

#include <stdexcept>

namespace tracewell {

namespace {

// The overloads used, as declared by the header: a declaration that no longer matches the library
// fails here at compile time, not at the call. decltype does not make the program link them.
using Decode = decltype(static_cast<cv::Mat (*)(cv::InputArray, int)>(&cv::imdecode));
using Encode = decltype(static_cast<bool (*)(const cv::String&, cv::InputArray, std::vector<uchar>&,
                                             const std::vector<int>&)>(&cv::imencode));

struct Codecs {
    Decode decode;
    Encode encode;
};

void* symbol(void* library, const char* name)
{
    void* found = dlsym(library, name);
    if (!found)
        throw std::runtime_error(std::string("cannot use OpenCV's imgcodecs: ") + dlerror());
    return found;
}

// Loaded once and kept for the life of the process; a failed load is tried again at the next call.
const Codecs& codecs()
{
    static const Codecs loaded = [] {
        // Our messages say which file failed and why; OpenCV's log lines would only repeat it on stderr.
        cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
        void* library = dlopen(OPENCV_IMGCODECS_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!library)
            throw std::runtime_error(std::string("cannot load OpenCV's imgcodecs: ") + dlerror());
        // The C++ names of the two overloads above, as the compiler writes them.
        return Codecs{reinterpret_cast<Decode>(symbol(library, "_ZN2cv8imdecodeERKNS_11_InputArrayEi")),
                      reinterpret_cast<Encode>(symbol(
                          library, "_ZN2cv8imencodeERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEERKNS_"
                                   "11_InputArrayERSt6vectorIhSaIhEERKSB_IiSaIiEE"))};
    }();
    return loaded;
}

}  // namespace

cv::Mat imdecode(const cv::Mat& bytes, int flags)
{
    return codecs().decode(bytes, flags);
}

bool imencode(const std::string& extension, const cv::Mat& picture, std::vector<uint8_t>& bytes,
              const std::vector<int>& parameters)
{
    return codecs().encode(extension, picture, bytes, parameters);
}

}  // namespace tracewell
