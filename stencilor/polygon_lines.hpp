#pragma once
// A line of a polygon file: X|Y| for every vertex, so it ends with a bar.

#include <opencv2/core/types.hpp>

#include <filesystem>
#include <string>
#include <vector>

using Contour = std::vector<cv::Point>;

// (pieces div 2) vertices; the empty piece after the final bar drops out. Throws JobError naming
// the file and line when a coordinate cannot be converted.
Contour parsePolygonLine(const std::string& line, const std::filesystem::path& file, std::size_t lineIndex);
