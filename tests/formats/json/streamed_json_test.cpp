/*
 * Tests StreamedJson, which parses a JSON text as ParsedJson does but hands each element of the
 * first root member named "list" that is an array to a callback, together with the root read so
 * far. That array is left empty in the kept root. Two helpers turn either parser's outcome into
 * one comparable string: the written root, or "error: " and the message. The parameterized cases
 * use them to demand that both parsers agree on documents without that array, errors included. The
 * other tests follow the callback: which elements reach it, what root it sees, and how a throw
 * from it is kept in streamError while a later syntax error still wins.
 */
#include "formats/json/streamed_json.hpp"

#include "formats/json/json_reader.hpp"
#include "support/case_name.hpp"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tracewell;

namespace {

// Uses rapidjson's plain Writer, which adds no whitespace, so equal values from either parser give
// equal strings.
std::string written(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

std::string parsedJson(const std::string& text)
{
    try {
        const ParsedJson json(text);
        return written(json.root());
    } catch (const JsonFormatError& e) {
        return std::string("error: ") + e.what();
    }
}

// text is taken by value because StreamedJson takes a std::span<char>, a writable view, and the
// copy keeps the caller's string out of it. elements is optional so the comparison cases can
// ignore what is streamed.
std::string streamedJson(std::string text, std::vector<std::string>* elements = nullptr)
{
    try {
        const StreamedJson json(std::span<char>(text), "list", [&](const rapidjson::Value&, const rapidjson::Value& element) {
            if (elements)
                elements->push_back(written(element));
        });
        return written(json.root());
    } catch (const JsonFormatError& e) {
        return std::string("error: ") + e.what();
    }
}

struct SameCase {
    std::string name;
    std::string json;
};

class StreamedJsonWithoutTheArray : public testing::TestWithParam<SameCase> {};

}  // namespace

// Without the streamed member the document is ParsedJson's, value for value, and so are the errors.
TEST_P(StreamedJsonWithoutTheArray, IsTheParsedDocument)
{
    // The cases have no root-level "list", or have one nested deeper or under a root array, so
    // nothing may be streamed. Errors must read the same too, the out-of-range 1e400 included.
    EXPECT_EQ(streamedJson(GetParam().json), parsedJson(GetParam().json));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StreamedJsonWithoutTheArray,
    testing::Values(
        SameCase{"nested, duplicate members", R"({"b":{"x":[1,[2,{}],[]],"x":null},"a":[true,false],"b":"2"})"},
        SameCase{"numbers", R"({"n":[18446744073709551615,-9223372036854775808,-0,-0.0,2.5,1e-400,0e400,7]})"},
        SameCase{"strings", R"({"s\u00e9":"a\"\\\/\n\u20AC\ud83d\ude00"})"},
        SameCase{"root array", R"([{"list":[1]},2])"},
        SameCase{"root number", "12.5"},
        SameCase{"list nested deeper", R"({"a":{"list":[1,2]}})"},
        SameCase{"bad syntax", R"({"a":[1,2}])"},
        SameCase{"number too big", R"({"a":[1,1e400]})"},
        SameCase{"nothing after the root", "{} x"}),
    CaseName{});

TEST(StreamedJson, HandsOnEachElementOfTheFirstArrayOfThatNameAndKeepsTheRest)
{
    // Only the first "list" is streamed; the second one, later, is an ordinary member and stays
    // whole in the root.
    std::string text = R"({"a":1,"list":[{"x":[1,2.5,"s"]},3,[true,null]],"b":{"c":[]},"list":[7]})";
    std::vector<std::string> elements;
    std::vector<std::string> rootsSoFar;
    const StreamedJson json(std::span<char>(text), "list", [&](const rapidjson::Value& rootSoFar, const rapidjson::Value& element) {
        elements.push_back(written(element));
        rootsSoFar.push_back(written(rootSoFar));
    });
    EXPECT_EQ(elements, (std::vector<std::string>{R"({"x":[1,2.5,"s"]})", "3", "[true,null]"}));
    // Each call sees the root as read so far: "a", and the streamed member as an empty array, with
    // nothing that follows it.
    EXPECT_EQ(rootsSoFar, std::vector<std::string>(3, R"({"a":1,"list":[]})"));
    EXPECT_EQ(written(json.root()), R"({"a":1,"list":[],"b":{"c":[]},"list":[7]})");
    // "b" follows the streamed array, so a list naming it gives true; "a" precedes it, so a list
    // of just "a" gives false.
    EXPECT_TRUE(json.memberAfterStream({"x", "b"}));
    EXPECT_FALSE(json.memberAfterStream({"a"}));
    EXPECT_FALSE(json.streamError());
}

TEST(StreamedJson, AFirstMemberOfThatNameThatIsNoArrayStopsStreaming)
{
    std::vector<std::string> elements;
    // The first "list" holds 5, so nothing is streamed and the second "list", though an array, is
    // kept whole.
    EXPECT_EQ(streamedJson(R"({"list":5,"list":[1]})", &elements), R"({"list":5,"list":[1]})");
    EXPECT_TRUE(elements.empty());
}

// Once an element is refused the others are not handed on, yet bad syntax further on is what the
// parse reports, as ParsedJson would.
TEST(StreamedJson, ARefusedElementIsKeptAndBadSyntaxStillComesFirst)
{
    int calls = 0;
    const auto refuseSecond = [&](const rapidjson::Value&, const rapidjson::Value&) {
        // Throws on the second element only; calls staying at 2 shows the third element is never
        // handed on.
        if (++calls == 2)
            throw std::runtime_error("second refused");
    };
    std::string good = R"({"list":[1,2,3]})";
    const StreamedJson json(std::span<char>(good), "list", refuseSecond);
    EXPECT_EQ(calls, 2);
    ASSERT_TRUE(json.streamError());
    EXPECT_THROW(std::rethrow_exception(json.streamError()), std::runtime_error);

    calls = 0;
    std::string bad = R"({"list":[1,2,3],"x":})";
    try {
        const StreamedJson refused(std::span<char>(bad), "list", refuseSecond);
        FAIL() << "parsed";
    } catch (const JsonFormatError& e) {
        // substr(7) drops the seven characters of "error: " that parsedJson puts before the
        // message.
        EXPECT_EQ(std::string(e.what()), parsedJson(R"({"list":[1,2,3],"x":})").substr(7));
    }
    // With the bad number inside the streamed array itself, the error is still the one ParsedJson
    // gives.
    EXPECT_EQ(streamedJson(R"({"list":[1,1e400]})"), parsedJson(R"({"list":[1,1e400]})"));
}
