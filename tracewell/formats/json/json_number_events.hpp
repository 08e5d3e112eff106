#pragma once
// The parser's events handed on to a handler (a document, or what builds values of its own), with
// every number converted by jsonNumber: the parser reads numbers as text so that none is rounded
// or refused differently from our own reading.

#include "formats/json/json_number.hpp"

#include <rapidjson/reader.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <variant>

namespace tracewell {

template <typename Handler>
class NumbersConverted {
public:
    // `offsetOf` gives where the number handed on starts in the text, for the error message.
    NumbersConverted(Handler& handler, std::function<std::size_t(const char* number, rapidjson::SizeType length)> offsetOf)
        : handler_(handler), offsetOf_(std::move(offsetOf))
    {
    }

    // Where the number too big for a double starts, once one was met.
    std::optional<std::size_t> tooBigAt;

    bool RawNumber(const char* text, rapidjson::SizeType length, bool)
    {
        const auto number = jsonNumber({text, length});
        if (!number) {
            tooBigAt = offsetOf_(text, length);
            return false;
        }
        return std::visit([this](auto value) { return this->add(value); }, *number);
    }
    bool Null() { return handler_.Null(); }
    bool Bool(bool b) { return handler_.Bool(b); }
    bool Int(int i) { return handler_.Int(i); }
    bool Uint(unsigned u) { return handler_.Uint(u); }
    bool Int64(int64_t i) { return handler_.Int64(i); }
    bool Uint64(uint64_t u) { return handler_.Uint64(u); }
    bool Double(double d) { return handler_.Double(d); }
    bool String(const char* s, rapidjson::SizeType length, bool copy) { return handler_.String(s, length, copy); }
    bool StartObject() { return handler_.StartObject(); }
    bool Key(const char* s, rapidjson::SizeType length, bool copy) { return handler_.Key(s, length, copy); }
    bool EndObject(rapidjson::SizeType members) { return handler_.EndObject(members); }
    bool StartArray() { return handler_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) { return handler_.EndArray(elements); }

private:
    bool add(int64_t value) { return handler_.Int64(value); }
    bool add(uint64_t value) { return handler_.Uint64(value); }
    bool add(double value) { return handler_.Double(value); }

    Handler& handler_;
    std::function<std::size_t(const char* number, rapidjson::SizeType length)> offsetOf_;
};

}  // namespace tracewell
