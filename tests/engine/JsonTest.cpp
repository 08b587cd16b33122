/*
 * Checks how Json::Parse refuses bad or too deeply nested text, and how Json::Shown and
 * Json::Quoted shorten values for messages. Both tests are mostly tables of an input and its
 * expected text. Parse reports failure through a discarded document and an error string.
 */
#include "engine/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace st {
namespace {

TEST(JsonTest, RefusesNestingPastTheLimitWhileParsing) {
    struct Case {
        const char* name;
        std::string text;
        const char* error;  // empty: parses
    };
    const std::string deep = std::string(70000, '[') + std::string(70000, ']');
    // The limit counts arrays and objects together: one object around 64 arrays makes 65 levels.
    // The cut-off text must fail on depth, not syntax, which shows that the limit acts before the
    // end of the input is reached.
    const Case cases[] = {
        {"at the limit", std::string(64, '[') + std::string(64, ']'), ""},
        {"one past", std::string(65, '[') + std::string(65, ']'), "nested deeper than 64 levels"},
        {"objects count too", "{\"a\":" + std::string(64, '[') + std::string(64, ']') + "}",
         "nested deeper than 64 levels"},
        // Deep enough that any recursive walk or print would overflow the stack.
        {"deep", deep, "nested deeper than 64 levels"},
        {"deep and cut off", std::string(70000, '['), "nested deeper than 64 levels"},
        {"syntax", "{\"a\":", "not JSON: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const nlohmann::json doc = Json::Parse(c.text, &error);
        EXPECT_EQ(doc.is_discarded(), *c.error != 0);
        // rfind from position 0 matches only a prefix, so the parser's own detail may follow "not
        // JSON: ".
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(JsonTest, MessagesShowValuesShortAndNeverWhole) {
    const std::string longText(100000000 / 1000, 'x');
    struct Case {
        nlohmann::json value;
        std::string shown;
    };
    // Long text keeps 37 bytes plus three dots, 40 between the quotes. An array that is long or
    // holds another array is shown by its count.
    const Case cases[] = {
        {12, "12"},
        {nullptr, "null"},
        {"ten", "\"ten\""},
        {longText, std::string("\"").append(37, 'x').append("...\"")},
        {nlohmann::json::array({"a", 2}), "[\"a\",2]"},
        {nlohmann::json::array({nlohmann::json::array()}), "an array of 1 values"},
        {nlohmann::json::parse("{\"a\":{\"b\":1}}"), "an object of 1 members"},
        {nlohmann::json(std::vector<int>(1000, 7)), "an array of 1000 values"},
    };
    for (const Case& c : cases) EXPECT_EQ(Json::Shown(c.value), c.shown);
    // A cut never splits a character.
    const std::string e = "\xc3\xa9";
    // The é takes two bytes: after 36 letters it would end at byte 38, past the 37 kept, so it is
    // dropped whole.
    EXPECT_EQ(Json::Quoted(std::string(36, 'a') + e + e + e),
              std::string("\"").append(36, 'a').append("...\""));
    // After 35 letters one é ends exactly at byte 37 and stays.
    EXPECT_EQ(Json::Quoted(std::string(35, 'a') + e + e + e),
              std::string("\"").append(35, 'a').append(e).append("...\""));
    // A quoted value stays on its line: control characters show escaped.
    EXPECT_EQ(Json::Quoted(std::string("a\nb\tc\r") + char(1)), "\"a\\nb\\tc\\r\\x01\"");
}

}  // namespace
}  // namespace st
