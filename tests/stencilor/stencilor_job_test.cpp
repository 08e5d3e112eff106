// One job run on different numbers of threads: the same console lines and the same files.
#include "stencilor/stencilor_job.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>

#include <map>
#include <sstream>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

struct JobRun {
    int status = -1;
    std::string out;
    std::string err;
    std::map<std::string, std::string> masks;  // file name -> bytes
};

void writePng(const fs::path& file, const cv::Mat& picture)
{
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(cv::imencode(".png", picture, bytes));
    writeTextFile(file, std::string(bytes.begin(), bytes.end()));
}

cv::Mat noise(int width, int height, int seed)
{
    cv::Mat picture(height, width, CV_8UC3);
    cv::RNG random(seed);
    random.fill(picture, cv::RNG::UNIFORM, 0, 256);
    return picture;
}

// Images of different costs, two pairs of names that give the same mask file (the first of each
// pair is the slowest image, so it would finish last if the pair ran side by side), a refused
// name, an unreadable image and a missing polygon file.
void writeJob(const fs::path& job)
{
    for (const char* folder : {"images", "polygons", "masks"})
        fs::create_directories(job / folder);
    writeTextFile(job / "params.txt", "255,0,0\r\n0,0,255\r\n40\r\n70\r\n");
    const std::vector<std::string> names{"a.jpg", "b.jpg",    "a.jpeg", "../x.jpg", "c.jpg", "broken.jpg",
                                         "d.jpg", "nopoly.jpg", "c.png",  "e.jpg",    "f.jpg"};
    std::string list;
    for (const std::string& name : names)
        list += name + "\r\n";
    writeTextFile(job / "images.txt", list);
    int seed = 1;
    for (const std::string& name : names) {
        if (name == "../x.jpg")
            continue;
        if (name == "broken.jpg") {
            writeTextFile(job / "images" / name, "not an image");
        } else {
            const bool slow = name == "a.jpg" || name == "c.jpg";
            writePng(job / "images" / name, noise(slow ? 1600 : 60 + seed, slow ? 1200 : 40 + seed, seed));
        }
        if (name != "nopoly.jpg")
            writeTextFile(job / "polygons" / (name + ".txt"),
                          "5|5|" + std::to_string(20 + seed) + "|5|20|30|\r\n1|1|3|40|-5|9|\r\n");
        ++seed;
    }
}

JobRun runJob(const fs::path& job, unsigned workers)
{
    JobRun run;
    std::ostringstream out, err;
    {
        WorkingDirectory inJob(job);
        run.status = runStencilorJob(out, err, workers);
    }
    run.out = out.str();
    run.err = err.str();
    for (const auto& entry : fs::directory_iterator(job / "masks"))
        run.masks[entry.path().filename().string()] = readTextFile(entry.path());
    return run;
}

TEST(StencilorJob, AnyNumberOfWorkersGivesTheSameConsoleAndFiles)
{
    TempDir tmp;
    writeJob(tmp / "one");
    const JobRun single = runJob(tmp / "one", 1);
    EXPECT_EQ(single.status, 1);  // the refused name and the unreadable image
    ASSERT_EQ(single.masks.size(), 7u);
    EXPECT_NE(single.out.find("processing : f.jpg ...\nprocessing polygon 0\nprocessing polygon 1\n"),
              std::string::npos);

    for (const unsigned workers : {2u, 3u, 8u}) {
        const fs::path job = tmp / ("workers" + std::to_string(workers));
        writeJob(job);
        const JobRun several = runJob(job, workers);
        EXPECT_EQ(several.status, single.status) << workers << " workers";
        EXPECT_EQ(several.out, single.out) << workers << " workers";
        EXPECT_EQ(several.err, single.err) << workers << " workers";
        EXPECT_TRUE(several.masks == single.masks) << workers << " workers: the masks differ";
    }
    // The later of two names with the same stem wins, and an unreadable later one leaves the
    // earlier one's mask.
    const cv::Mat a = cv::imread((tmp / "one" / "masks" / "a.png").string(), cv::IMREAD_UNCHANGED);
    EXPECT_EQ(a.size(), cv::Size(63, 43));
}

}  // namespace
