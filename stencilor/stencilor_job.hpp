#pragma once
// One run of the rasteriser over the job folder that is the working directory: "params.txt",
// "images.txt", "images", "polygons" in; one PNG per image into "masks". Progress goes to `out`,
// failures to `err`. Images are made on `workers` threads at once; the console lines and the files
// are the same whatever their number.

#include <ostream>

// 0 when every listed image got its mask. 1 when "params.txt", "images.txt" or a number in a
// polygon file is unusable (then no mask is written at all), or when an image was refused or its
// mask could not be made or written (the others still get theirs). unreadableImagesStatus
// (mask_job_layout.hpp) when the only images without a mask are ones that could not be read.
int runStencilorJob(std::ostream& out, std::ostream& err, unsigned workers);
