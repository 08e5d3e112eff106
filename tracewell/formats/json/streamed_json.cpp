#include "formats/json/streamed_json.hpp"

#include "formats/json/json_number_events.hpp"
#include "formats/json/json_reader.hpp"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <cstdint>

namespace tracewell {

namespace {

using rapidjson::SizeType;
using rapidjson::Value;
using Allocator = rapidjson::MemoryPoolAllocator<>;

// Values built from the parser's events as rapidjson's document builds them, but on a stack of our
// own, so that the members of an object still open can be taken out of it.
class ValueBuilder {
public:
    explicit ValueBuilder(Allocator& allocator) : allocator_(allocator) {}

    void add(Value&& value) { values_.push_back(std::move(value)); }
    void addString(const char* text, SizeType length) { values_.emplace_back(text, length, allocator_); }
    void open() { starts_.push_back(values_.size()); }

    void closeObject()
    {
        Value object(rapidjson::kObjectType);
        takeOpenMembers(object);
        closeInto(std::move(object));
    }

    void closeArray()
    {
        Value array(rapidjson::kArrayType);
        const std::size_t start = starts_.back();
        array.Reserve(static_cast<SizeType>(values_.size() - start), allocator_);
        for (std::size_t k = start; k < values_.size(); ++k)
            array.PushBack(values_[k], allocator_);
        closeInto(std::move(array));
    }

    // The complete members of the innermost open object, moved to `object` in their order; a name
    // whose value has not come yet stays.
    void takeOpenMembers(Value& object)
    {
        const std::size_t start = starts_.back();
        const std::size_t end = start + (values_.size() - start) / 2 * 2;
        for (std::size_t k = start; k < end; k += 2)
            object.AddMember(values_[k], values_[k + 1], allocator_);
        values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(start),
                      values_.begin() + static_cast<std::ptrdiff_t>(end));
    }

    // The innermost open container, its content already taken, replaced by `value`.
    void closeInto(Value&& value)
    {
        values_.resize(starts_.back());
        starts_.pop_back();
        values_.push_back(std::move(value));
    }

    Value take()
    {
        Value value(std::move(values_.back()));
        values_.pop_back();
        return value;
    }
    const Value& top() const { return values_.back(); }
    std::size_t depth() const { return starts_.size(); }
    void clear()
    {
        values_.clear();
        starts_.clear();
    }

private:
    Allocator& allocator_;
    std::vector<Value> values_;       // of every open container, one after the other; an object's as name, value, ...
    std::vector<std::size_t> starts_; // where each open container's values start
};

}  // namespace

class StreamedJson::Handler {
public:
    Handler(StreamedJson& json, std::string_view streamed, const Each& each)
        : json_(json), streamed_(streamed), each_(each), elementMemory_(64 * 1024),
          elementAllocator_(elementMemory_.data(), elementMemory_.size()), root_(json.allocator_),
          element_(elementAllocator_), soFar_(rapidjson::kObjectType)
    {
    }

    bool Null() { return add(Value()); }
    bool Bool(bool b) { return add(Value(b)); }
    bool Int(int i) { return add(Value(i)); }
    bool Uint(unsigned u) { return add(Value(u)); }
    bool Int64(int64_t i) { return add(Value(i)); }
    bool Uint64(uint64_t u) { return add(Value(u)); }
    bool Double(double d) { return add(Value(d)); }

    bool String(const char* text, SizeType length, bool)
    {
        if (streaming_) {
            element_.addString(text, length);
            return elementRead();
        }
        root_.addString(text, length);
        return true;
    }

    bool Key(const char* text, SizeType length, bool)
    {
        if (streaming_) {
            element_.addString(text, length);
            return true;
        }
        if (root_.depth() == 1 && rootIsObject_) {
            const std::string_view name(text, length);
            nextIsStreamed_ = !streamedMet_ && name == streamed_;
            streamedMet_ = streamedMet_ || name == streamed_;
            if (handedOn_)
                json_.membersAfterStream_.emplace_back(name);
        }
        root_.addString(text, length);
        return true;
    }

    bool StartObject()
    {
        if (streaming_) {
            element_.open();
            return true;
        }
        rootIsObject_ = rootIsObject_ || root_.depth() == 0;
        root_.open();
        return true;
    }

    bool StartArray()
    {
        if (streaming_) {
            element_.open();
            return true;
        }
        if (nextIsStreamed_ && root_.depth() == 1) {
            // The root's members so far, then the array's name with an empty array.
            root_.takeOpenMembers(soFar_);
            Value name = root_.take();
            Value empty(rapidjson::kArrayType);
            soFar_.AddMember(name, empty, json_.allocator_);
            splitRoot_ = true;
            streaming_ = true;
            return true;
        }
        root_.open();
        return true;
    }

    bool EndObject(SizeType)
    {
        if (streaming_) {
            element_.closeObject();
            return elementRead();
        }
        if (root_.depth() == 1 && splitRoot_) {
            root_.takeOpenMembers(soFar_);
            root_.closeInto(std::move(soFar_));
            return true;
        }
        root_.closeObject();
        return true;
    }

    bool EndArray(SizeType)
    {
        if (streaming_ && element_.depth() == 0) {
            streaming_ = false;
            return true;
        }
        if (streaming_) {
            element_.closeArray();
            return elementRead();
        }
        root_.closeArray();
        return true;
    }

    Value takeRoot() { return root_.take(); }

private:
    bool add(Value&& value)
    {
        if (streaming_) {
            element_.add(std::move(value));
            return elementRead();
        }
        root_.add(std::move(value));
        return true;
    }

    // Hands on an element once it is whole; its memory is used again for the next.
    bool elementRead()
    {
        if (element_.depth() > 0)
            return true;
        if (!json_.streamError_) {
            try {
                each_(soFar_, element_.top());
            } catch (...) {
                json_.streamError_ = std::current_exception();
            }
        }
        element_.clear();
        elementAllocator_.Clear();
        handedOn_ = true;
        return true;
    }

    StreamedJson& json_;
    std::string_view streamed_;
    const Each& each_;
    std::vector<char> elementMemory_;  // holds an element of the usual size without allocating
    Allocator elementAllocator_;
    ValueBuilder root_;
    ValueBuilder element_;
    Value soFar_;                 // the root's members before the streamed array, once it started
    bool rootIsObject_ = false;
    bool streamedMet_ = false;    // a root member of the streamed name was met: only the first streams
    bool nextIsStreamed_ = false; // the value after the name just read streams, if it is an array
    bool streaming_ = false;
    bool splitRoot_ = false;      // soFar_ holds the root's first members
    bool handedOn_ = false;
};

StreamedJson::StreamedJson(std::span<char> text, std::string_view streamed, const Each& each)
{
    prepareJsonText(text);
    Handler handler(*this, streamed, each);
    rapidjson::MemoryStream stream(text.data(), text.size());
    // This stream has moved past a number when the parser hands it on.
    NumbersConverted numbers(handler, [&stream](const char*, SizeType length) { return stream.Tell() - length; });
    rapidjson::Reader reader;
    const rapidjson::ParseResult result = reader.Parse<rapidjson::kParseNumbersAsStringsFlag>(stream, numbers);
    if (result.IsError())
        throwParseError(result, numbers.tooBigAt);
    root_ = handler.takeRoot();
}

bool StreamedJson::memberAfterStream(std::initializer_list<std::string_view> names) const
{
    return std::any_of(membersAfterStream_.begin(), membersAfterStream_.end(), [&](const std::string& member) {
        return std::find(names.begin(), names.end(), member) != names.end();
    });
}

}  // namespace tracewell
