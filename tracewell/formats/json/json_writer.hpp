#pragma once
// The JSON text our exports write: compact (no whitespace), members in the order written, ASCII
// only, one line ended by CR LF. Other tools read it; its bytes are part of our file formats.

#include <cstdint>
#include <string>
#include <string_view>

namespace tracewell {

// Appends `utf8` as a JSON string: \" \\ \/ \b \t \n \f \r, the other characters outside
// 0x20-0x7F as \u and four upper-case hex digits of their UTF-16 code units (surrogate pairs beyond
// U+FFFF). A byte that is not valid UTF-8 is written as U+FFFD.
void appendJsonString(std::string& out, std::string_view utf8);

// The number text of our COCO files: general format with at most 15 significant digits and '.'
// whatever the locale, then ".0" when that text holds no point (12 -> "12.0", 200.5 -> "200.5").
std::string virgule0(double d);
void appendVirgule0(std::string& out, double d);

// A coordinate read from a file or placed by the mouse: a whole value as an integer ("12"), any
// other as the shortest decimal that reads back to the same double ("233.33333333333331").
void appendCoordinate(std::string& out, double d);

class JsonWriter {
public:
    // `expectedSize`: about the length of the text, so its memory is taken once.
    explicit JsonWriter(std::size_t expectedSize = 0);

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }
    void key(std::string_view name);
    void string(std::string_view utf8);
    void integer(int64_t value);
    void null();
    void raw(std::string_view json);  // a value already in JSON text (compactJson)
    void virgule0(double value);  // a number as virgule0 writes it
    void coordinate(double value);   // a number as appendCoordinate writes it
    // A coordinate of our COCO files: a whole value as virgule0 writes it ("12.0"), any other as
    // the shortest decimal that reads back to the same double.
    void coordinate0(double value);

    // The finished text followed by CR LF; the writer is left empty.
    std::string takeLine();

private:
    void separate()
    {
        if (needsComma_)
            put(',');
    }
    void open(char bracket);
    void close(char bracket);
    // Room for `length` more characters at text_.data() + end_.
    char* room(std::size_t length)
    {
        if (end_ + length > text_.size())
            grow(length);
        return text_.data() + end_;
    }
    void grow(std::size_t length);
    void put(char c)
    {
        *room(1) = c;
        ++end_;
    }
    void put(std::string_view text);
    void putString(std::string_view utf8);

    // Written straight into memory taken ahead, without a length check and a call per character:
    // the text is written by end_, what follows is room (zeros made a block at a time, up to the
    // capacity taken ahead).
    std::string text_;
    std::size_t end_ = 0;
    bool needsComma_ = false;
};

}  // namespace tracewell
