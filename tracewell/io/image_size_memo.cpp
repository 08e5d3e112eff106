#include "io/image_size_memo.hpp"

#include <sys/stat.h>

#include <ctime>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace tracewell {

namespace {

struct FileIdentity {
    dev_t device;
    ino_t inode;
    off_t length;
    timespec modified;
    timespec changed;

    bool operator==(const FileIdentity& other) const
    {
        return device == other.device && inode == other.inode && length == other.length &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

std::optional<FileIdentity> identityOf(const std::filesystem::path& file)
{
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0)
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

// File times tick coarsely (a few milliseconds, two seconds on FAT): a file rewritten in place
// within a tick of its last change, at the same length, would keep its identity. A size is only
// kept once the file has not changed for longer than that, as git trusts its index.
std::atomic<std::time_t> clockAhead{0};

bool settled(const FileIdentity& identity)
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    now.tv_sec += clockAhead.load();
    const time_t margin = 2;
    return identity.changed.tv_sec + margin < now.tv_sec && identity.modified.tv_sec + margin < now.tv_sec;
}

struct Remembered {
    FileIdentity identity;
    ImageSize size;
    bool anyKind;   // imageSize's reading gives this size
    bool jpegOnly;  // jpegSize's reading gives this size

    bool answers(SizeReading reading) const { return reading == SizeReading::AnyKind ? anyKind : jpegOnly; }
};

// Far above any folder's images; past it the memory is given back and sizes are read again.
constexpr std::size_t mostRemembered = 1'000'000;

std::mutex memoLock;
std::unordered_map<std::string, Remembered> memo;

}  // namespace

ImageSize rememberedSize(const std::filesystem::path& file, SizeReading reading, const std::function<ReadSize()>& read)
{
    // The identity is taken before the header is read: a file changed in between is read again next time.
    const std::optional<FileIdentity> identity = identityOf(file);
    if (!identity)
        return read().size;  // and its error names what is wrong with the file
    {
        const std::lock_guard lock(memoLock);
        const auto found = memo.find(file.native());
        if (found != memo.end() && found->second.identity == *identity && found->second.answers(reading))
            return found->second.size;
    }
    const ReadSize got = read();
    if (!settled(*identity))
        return got.size;
    const bool anyKind = reading == SizeReading::AnyKind || got.startsAsJpeg;
    const bool jpegOnly = reading == SizeReading::JpegOnly || got.startsAsJpeg;
    const std::lock_guard lock(memoLock);
    if (memo.size() >= mostRemembered)
        memo.clear();
    memo.insert_or_assign(file.native(), Remembered{*identity, got.size, anyKind, jpegOnly});
    return got.size;
}

void setSizeMemoClockAhead(std::chrono::seconds ahead)
{
    clockAhead = static_cast<std::time_t>(ahead.count());
}

}  // namespace tracewell
