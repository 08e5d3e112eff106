/*
 * Reads a few facts straight from an ONNX file's protobuf encoding without a protobuf library.
 * MessageReader steps through the fields of one message, and firstMessage, readMetadataEntry and
 * shapeOf descend into nested messages with their own readers. readOnnxFacts walks the top-level
 * model message, collecting every metadata entry and the first graph input's dimensions. Only a
 * malformed top-level field or metadata entry makes the whole read fail. A malformed nested part
 * of the graph just ends that search early.
 */
#include "prelabel/onnx_facts.hpp"

#include <string_view>

namespace tracewell {

namespace {

// The field numbers of onnx.proto that lead to the facts.
constexpr uint64_t modelGraph = 7, modelMetadata = 14;
constexpr uint64_t entryKey = 1, entryValue = 2;
constexpr uint64_t graphInput = 11;
constexpr uint64_t valueInfoType = 2, typeTensor = 1, tensorShape = 2, shapeDim = 1, dimValue = 1;

// Wire types 3 and 4 are not listed, so the reader treats them as malformed.
enum WireType : uint64_t { Varint = 0, Fixed64 = 1, Bytes = 2, Fixed32 = 5 };

// One field of a message: its number, and its varint value or its bytes.
struct Field {
    uint64_t number = 0;
    uint64_t varint = 0;
    std::span<const uint8_t> bytes;
};

// Reads the fields of one message in order; stops with ok() false at the first malformed one.
class MessageReader {
public:
    explicit MessageReader(std::span<const uint8_t> bytes) : rest_(bytes) {}

    bool ok() const { return ok_; }

    // False at the end of the message or at a malformed field.
    bool next(Field& field)
    {
        if (rest_.empty() || !ok_)
            return false;
        uint64_t tag = 0;
        if (!varint(tag))
            return fail();
        // The tag's low three bits are the wire type and the rest the field number: tag 58 is
        // field 7, the graph, with wire type 2, bytes.
        field = Field{tag >> 3, 0, {}};
        switch (tag & 7) {
        case Varint:
            // `|| fail()` marks the reader failed while still returning false.
            return varint(field.varint) || fail();
        case Fixed64:
            // Fixed-width values are skipped because none of the facts is stored in one.
            return skip(8) || fail();
        case Fixed32:
            return skip(4) || fail();
        case Bytes: {
            uint64_t size = 0;
            // The length must fit in what remains. The field's bytes are a view into the same
            // buffer, not a copy.
            if (!varint(size) || size > rest_.size())
                return fail();
            field.bytes = rest_.first(static_cast<std::size_t>(size));
            rest_ = rest_.subspan(static_cast<std::size_t>(size));
            return true;
        }
        default:
            return fail();
        }
    }

private:
    bool varint(uint64_t& value)
    {
        value = 0;
        // Seven bits per byte, least significant first: bytes 0xAC 0x02 give 44 + 2·128 = 300. Ten
        // bytes that all carry the continuation bit fail.
        for (unsigned shift = 0; shift < 64; shift += 7) {
            if (rest_.empty())
                return false;
            const uint8_t byte = rest_.front();
            rest_ = rest_.subspan(1);
            value |= static_cast<uint64_t>(byte & 0x7F) << shift;
            if (!(byte & 0x80))
                return true;
        }
        return false;
    }
    bool skip(std::size_t count)
    {
        if (count > rest_.size())
            return false;
        rest_ = rest_.subspan(count);
        return true;
    }
    bool fail()
    {
        ok_ = false;
        return false;
    }

    std::span<const uint8_t> rest_;
    bool ok_ = true;
};

std::string textOf(std::span<const uint8_t> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The bytes of the first field numbered `number`, or none.
std::optional<std::span<const uint8_t>> firstMessage(std::span<const uint8_t> message, uint64_t number)
{
    MessageReader reader(message);
    for (Field field; reader.next(field);)
        if (field.number == number && !field.bytes.empty())
            return field.bytes;
    return std::nullopt;
}

bool readMetadataEntry(std::span<const uint8_t> entry, OnnxFacts& facts)
{
    std::pair<std::string, std::string> pair;
    MessageReader reader(entry);
    for (Field field; reader.next(field);) {
        if (field.number == entryKey)
            pair.first = textOf(field.bytes);
        else if (field.number == entryValue)
            pair.second = textOf(field.bytes);
    }
    // A missing key or value stays empty. The entry is added even when the reader stopped early,
    // but false then fails the whole read.
    facts.metadata.push_back(std::move(pair));
    return reader.ok();
}

// ValueInfoProto.type.tensor_type.shape.dim[].dim_value.
std::vector<int64_t> shapeOf(std::span<const uint8_t> valueInfo)
{
    std::vector<int64_t> dims;
    const auto type = firstMessage(valueInfo, valueInfoType);
    const auto tensor = type ? firstMessage(*type, typeTensor) : std::nullopt;
    const auto shape = tensor ? firstMessage(*tensor, tensorShape) : std::nullopt;
    if (!shape)
        return dims;
    MessageReader reader(*shape);
    for (Field dim; reader.next(dim);) {
        if (dim.number != shapeDim)
            continue;
        int64_t value = 0;
        MessageReader dimReader(dim.bytes);
        // A symbolic dimension has no dim_value and so stays 0, like an unfixed size.
        for (Field part; dimReader.next(part);)
            if (part.number == dimValue)
                value = static_cast<int64_t>(part.varint);
        dims.push_back(value);
    }
    return dims;
}

}  // namespace

std::optional<OnnxFacts> readOnnxFacts(std::span<const uint8_t> bytes)
{
    OnnxFacts facts;
    MessageReader model(bytes);
    for (Field field; model.next(field);) {
        if (field.number == modelMetadata) {
            if (!readMetadataEntry(field.bytes, facts))
                return std::nullopt;
        } else if (field.number == modelGraph && facts.inputShape.empty()) {
            if (const auto input = firstMessage(field.bytes, graphInput))
                facts.inputShape = shapeOf(*input);
        }
    }
    // The model is rejected only when its own field sequence is malformed.
    if (!model.ok())
        return std::nullopt;
    return facts;
}

}  // namespace tracewell
