// stencilor: turns the mask job folder in the working directory into one PNG mask per image.
// It takes no arguments; tracewell starts it with the job folder as working directory.
#include "stencilor/stencilor_job.hpp"

#include <opencv2/core/utils/logger.hpp>

#include <iostream>
#include <thread>

int main()
{
    // Our own messages name the job file concerned; OpenCV's warnings would only repeat them.
    cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_ERROR);
    // One image per core: reading and encoding an image are single-threaded in OpenCV.
    return runStencilorJob(std::cout, std::cerr, std::thread::hardware_concurrency());
}
