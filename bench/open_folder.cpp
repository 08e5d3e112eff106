// Opening a folder of large JPEGs against the naive way of decoding every file in full.
// Usage: bench_open_folder [image-count]   (default 100 images of 12 megapixels)
#include "shell/file_io.hpp"
#include "shell/jpeg_codec.hpp"
#include "shell/open_folder_command.hpp"
#include "shell/ui.hpp"
#include "shell/workspace.hpp"

#include <libexif/exif-data.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class SilentUi : public Ui {
public:
    void message(const std::string&) override {}
    void error(const std::string& text) override { std::fprintf(stderr, "error: %s\n", text.c_str()); }
    bool confirm(const std::string&) override { return true; }
    std::optional<fs::path> openFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<fs::path> saveFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<fs::path> pickFolder(const fs::path&) override { return std::nullopt; }
    void showWarnings(const std::vector<std::string>&) override {}
    void progress(const std::string&) override {}
    void repaint() override {}
};

// A photo-like picture: gradients with some texture, so the files have realistic sizes.
Picture photo(int width, int height, int seed)
{
    Picture p{width, height, std::vector<uint8_t>(static_cast<std::size_t>(width) * height * 3)};
    uint32_t noise = 2463534242u + static_cast<uint32_t>(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            uint8_t* px = &p.rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            px[0] = static_cast<uint8_t>((x / 16 + seed * 7) + (noise & 15));
            px[1] = static_cast<uint8_t>((y / 16) + ((noise >> 4) & 15));
            px[2] = static_cast<uint8_t>(((x + y) / 32) + ((noise >> 8) & 15));
        }
    return p;
}

std::string withOrientation6(const std::vector<uint8_t>& jpeg)
{
    ExifData* data = exif_data_new();
    ExifEntry* entry = exif_entry_new();
    exif_content_add_entry(data->ifd[EXIF_IFD_0], entry);
    exif_entry_initialize(entry, EXIF_TAG_ORIENTATION);
    exif_set_short(entry->data, exif_data_get_byte_order(data), 6);
    exif_entry_unref(entry);
    unsigned char* exif = nullptr;
    unsigned int size = 0;
    exif_data_save_data(data, &exif, &size);
    exif_data_unref(data);
    std::string out(jpeg.begin(), jpeg.begin() + 2);
    const std::size_t length = size + 2;
    out += {'\xFF', '\xE1', static_cast<char>(length >> 8), static_cast<char>(length & 0xFF)};
    out.append(reinterpret_cast<const char*>(exif), size);
    out.append(jpeg.begin() + 2, jpeg.end());
    std::free(exif);
    return out;
}

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double openSeconds(const fs::path& folder)
{
    Workspace ws;
    SilentUi ui;
    const auto start = std::chrono::steady_clock::now();
    if (!loadImageFolder(ws, ui, folder))
        std::exit(1);
    return seconds(start);
}

double naiveSeconds(const fs::path& folder)
{
    const auto start = std::chrono::steady_clock::now();
    for (const auto& entry : fs::directory_iterator(folder))
        decodeJpeg(readFileBytes(entry.path()));
    return seconds(start);
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 100;
    const int width = 4000;
    const int height = 3000;
    const fs::path root = fs::temp_directory_path() / "tracewell-bench-open-folder";
    fs::remove_all(root);
    const fs::path plain = root / "plain";
    const fs::path tagged = root / "tagged";
    fs::create_directories(plain);
    fs::create_directories(tagged);

    std::printf("generating %d JPEGs of %dx%d...\n", count, width, height);
    const std::vector<uint8_t> base = encodeJpeg(photo(width, height, 1), 90);
    for (int i = 0; i < count; ++i) {
        const std::string name = "img_" + std::to_string(i) + ".jpg";
        writeFileAtomically(plain / name, std::string(base.begin(), base.end()));
        // The tagged folder: the same files, 5 of them with orientation 6.
        writeFileAtomically(tagged / name, i % (count / 5 > 0 ? count / 5 : 1) == 0
                                               ? withOrientation6(base)
                                               : std::string(base.begin(), base.end()));
    }
    std::printf("file size: %zu bytes\n", base.size());

    const double naive = naiveSeconds(plain);
    const double ours = openSeconds(plain);
    std::printf("naive full decode of every file: %.3f s\n", naive);
    std::printf("our opening, no orientation tags: %.4f s  -> %.0f times faster\n", ours, naive / ours);
    const double oursTagged = openSeconds(tagged);
    std::printf("our opening, %d of %d files with tag 6 (rewritten): %.3f s  -> %.1f times faster\n",
                count >= 5 ? 5 : count, count, oursTagged, naive / oursTagged);
    fs::remove_all(root);
    return 0;
}
