#pragma once
// A JSON text parsed into a document, except the elements of one array of the root: each of those
// is handed on as soon as it is parsed, then dropped. A COCO file of a hundred thousand annotations
// is thus read without a document of them all, which costs more than reading them.

#include <rapidjson/document.h>

#include <exception>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tracewell {

class StreamedJson {
public:
    // `each` gets the root's members read so far, as an object, and one element.
    using Each = std::function<void(const rapidjson::Value& rootSoFar, const rapidjson::Value& element)>;

    // Parses `text` (after prepareJsonText, which may rewrite it). The elements of the first root
    // member named `streamed`, when it is an array, go to `each`. Once `each` throws it is called
    // no more and the parse goes on, so that bad syntax anywhere is still what is reported, as
    // ParsedJson reports it (JsonFormatError); the exception is kept in streamError().
    StreamedJson(std::span<char> text, std::string_view streamed, const Each& each);
    StreamedJson(const StreamedJson&) = delete;
    StreamedJson& operator=(const StreamedJson&) = delete;

    // The document, where the streamed array is empty.
    const rapidjson::Value& root() const { return root_; }
    // Whether a root member with one of `names` follows the first element handed on: what `each`
    // was given did not hold it.
    bool memberAfterStream(std::initializer_list<std::string_view> names) const;
    std::exception_ptr streamError() const { return streamError_; }

private:
    class Handler;

    rapidjson::MemoryPoolAllocator<> allocator_;
    rapidjson::Value root_;
    std::vector<std::string> membersAfterStream_;
    std::exception_ptr streamError_;
};

}  // namespace tracewell
