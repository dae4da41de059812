/*
 * Checks the reader that rescues values from damaged JSON. Well-formed text has to give what the
 * JSON library gives, down to the number types. Damaged text has to give the expected document
 * together with one entry for each faulty member, and text without a value or nested too deep has
 * to give no document at all.
 */
#include "toolkit/save_reader.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace zorvane {
namespace {

using SaveReader::Json;

// The same values with the same number types, as the library's own reader gives them.
void expectIdentical(const Json& read, const Json& expected, const std::string& path = "") {
    // The library's equality holds 1 and 1.0 to be equal, so the types are compared by themselves.
    ASSERT_EQ(read.type(), expected.type()) << path;
    if (read.is_structured()) {
        // The loop below moves both iterators but tests the end of one, so unequal sizes have to
        // stop here.
        ASSERT_EQ(read.size(), expected.size()) << path;
        for (auto found = read.begin(), wanted = expected.begin(); found != read.end(); ++found, ++wanted) {
            if (read.is_object()) {
                ASSERT_EQ(found.key(), wanted.key()) << path;
            }
            expectIdentical(*found, *wanted, path + "/" + (read.is_object() ? found.key() : ""));
        }
    } else if (read.is_number_float()) {
        // Zero and minus zero compare equal; the sign bit is what tells them apart.
        EXPECT_EQ(std::signbit(read.get<double>()), std::signbit(expected.get<double>())) << path;
        EXPECT_EQ(read.get<double>(), expected.get<double>()) << path;
    } else {
        EXPECT_EQ(read, expected) << path;
    }
}

TEST(SaveReader, ReadsWhatIsWellFormedAsTheLibraryDoes) {
    // The long numbers sit at the edges of the integer types: 18446744073709551615 is the largest
    // unsigned 64-bit value, and one more has to become a floating-point number. The key b occurs
    // twice, so the handling of duplicates has to match too.
    for (const char* text : {
             R"({"a": [0, -0, 7, -7, 1.0, -0.0, 1e2, 1E-2, 2.5e+3, 18446744073709551615, 18446744073709551616,
                 -9223372036854775808, -9223372036854775809, 1e-400, 4e-320, 1.7976931348623157e308],
                 "b": "\u00e9\ud83d\ude00 \/\"\\\b\f\n\r\t é😀", "c": true, "d": false, "e": null,
                 "f": {}, "g": [], "h": [[{"i": {"j": []}}]], "b": "twice"})",
             "\xEF\xBB\xBF {\"init\": true}\r\n",
             "\"alone\"",
             " 12 ",
         }) {
        SCOPED_TRACE(text);
        const SaveReader::Reading reading = SaveReader::read(text);
        ASSERT_TRUE(reading.document);
        expectIdentical(*reading.document, Json::parse(text));
        EXPECT_TRUE(reading.isWhole());
        EXPECT_TRUE(reading.isStrict);
    }
}

TEST(SaveReader, LosesOnlyTheValuesThatCannotBeRead) {
    const double most = std::numeric_limits<double>::max();
    const struct {
        std::string text;
        // An unreadable element of an array becomes null, so that the elements after it keep their
        // positions, while an unreadable member of an object is left out.
        Json document;
        // Names of members of the outermost value, one entry for each however much is wrong
        // inside: the six bad elements of b in the third kind of lexical fault give a single b.
        // The name is empty where the fault belongs to no member that can be named.
        std::vector<std::string> members; // of the faults
        bool isCut = false;
        // Concerns commas before closing brackets and nothing else. It stays true for texts that
        // have faults, and a text can be whole without being strict.
        bool isStrict = true;
    } cases[]{
        // One lexical fault costs its value alone.
        {"{\"a\": 1, \"b\": \"x\x01y\", \"c\": 3}", {{"a", 1}, {"c", 3}}, {"b"}},
        {"{\"a\": \"caf\xC3\", \"b\": \"\xED\xA0\x80\", \"c\": \"\xF4\x90\x80\x80\", \"d\": 2}",
         {{"d", 2}},
         {"a", "b", "c"}},
        {R"({"a": ["x", "\ud800", "\udc00z", "\ud800\u0041", "\q"], "b": 2})",
         {{"a", {"x", nullptr, nullptr, nullptr, nullptr}}, {"b", 2}},
         {"a"}},
        {R"({"credits": 5p0, "b": [1, 5p0, 3, tru, -, 01, 1.e5, .5], "c": "x"y, "d": 4})",
         {{"b", {1, nullptr, 3, nullptr, nullptr, nullptr, nullptr, nullptr}}, {"d", 4}},
         {"credits", "b", "c"}},
        {"{\"na\xFFme\": 1, \"b\": 2}", {{"b", 2}}, {""}},
        {R"({"a": [{"b": {}}, 5p0], "c": 2})", {{"a", {{{"b", Json::object()}}, nullptr}}, {"c", 2}}, {"a"}},
        {R"({"a": [1,, 2], "b":, "c": 3})", {{"a", {1, nullptr, 2}}, {"c", 3}}, {"a", "b"}},
        // A number beyond a double's range is the nearest in it, with its sign.
        {R"({"a": 1e400, "b": -1e400, "c": 123456789e-400, "d": -0.0001e-99999999999999, "e": 0.2e309})",
         {{"a", most}, {"b", -most}, {"c", 0.0}, {"d", -0.0}, {"e", most}},
         {}},
        // Broken brackets cost the rest of their member of the store, one a line.
        {"{\"a\": [1, 2},\n\"b\": [3, {\"c\": 4]},\n\"d\": 5\n}",
         {{"a", {1, 2}}, {"b", {3, {{"c", 4}}}}, {"d", 5}},
         {"a", "b"}},
        {"{\"a\": \"x,\n\"b\": 3\n}", {{"b", 3}}, {"a"}},
        {"{\"a\": 1 2,\n\"b\": 3}", {{"a", 1}, {"b", 3}}, {""}},
        {"{\"a\": 1} 2", {{"a", 1}}, {""}},
        // Of a text cut short, what ends before the cut.
        {R"({"coins": 120, "hats": [1, 22, {"a": 3)",
         {{"coins", 120}, {"hats", {1, 22, Json::object()}}},
         {"hats"},
         true},
        {R"({"coins": 120, "hats": [1, 22, tr)", {{"coins", 120}, {"hats", {1, 22}}}, {"hats"}, true},
        {R"({"coins": 120, "hats": [true)", {{"coins", 120}, {"hats", {true}}}, {"hats"}, true},
        {R"({"coins": 120, "name": "To)", {{"coins", 120}}, {"name"}, true},
        {R"({"coins": 120, "hats": [5, "size 3)", {{"coins", 120}, {"hats", {5}}}, {"hats"}, true},
        {R"({"coins": 120)", Json::object(), {"coins"}, true},
        {"[[1, 2]", {{1, 2}}, {""}, true},
        // A comma before a closing bracket costs nothing.
        {R"({"a": [1, {"b": 2,},], "c": "]",})", {{"a", {1, {{"b", 2}}}}, {"c", "]"}}, {}, false, false},
    };
    for (const auto& [text, document, members, isCut, isStrict] : cases) {
        SCOPED_TRACE(text);
        const SaveReader::Reading reading = SaveReader::read(text);
        ASSERT_TRUE(reading.document);
        // Compares the written form, since equality would not tell -0.0 from 0.0 or 1 from 1.0.
        // Writing also throws on invalid UTF-8, so a broken string that was wrongly kept shows up
        // here.
        EXPECT_EQ(reading.document->dump(), document.dump());
        std::vector<std::string> faulty;
        for (const SaveReader::Fault& fault : reading.faults) {
            faulty.push_back(fault.member);
            EXPECT_EQ(fault.isCut(), isCut) << fault.what;
            // A fault may lie at the very end of the text, one past its last byte, as when
            // something is still open there.
            EXPECT_LE(fault.at, text.size());
        }
        EXPECT_EQ(faulty, members);
        EXPECT_EQ(reading.isWhole(), members.empty());
        EXPECT_EQ(reading.isStrict, isStrict);
    }
}

TEST(SaveReader, ReadsNothingOfATextOfNoValueOrNestedDeeperThanAnySave) {
    // The brackets stand inside an object, which is a level of its own, so the text is depth + 1
    // levels deep.
    const auto nested = [](int depth, const std::string& around) {
        return "{\"a\": 1, \"b\": " + std::string(depth, '[') + std::string(depth, ']') + around;
    };
    // The object and DEEPEST - 1 arrays make exactly DEEPEST levels, the most that is accepted;
    // one array more is the first refused text below.
    EXPECT_TRUE(SaveReader::read(nested(SaveReader::DEEPEST - 1, "}")).isWhole());
    for (const std::string& text :
         {nested(SaveReader::DEEPEST, "}"), nested(100'000, "}"), nested(100'000, "").substr(0, 60'000),
          std::string(""), std::string(" \n"), std::string("\xEF\xBB\xBF"), std::string("5p0"),
          std::string("]")}) {
        SCOPED_TRACE(text.substr(0, 30));
        const SaveReader::Reading reading = SaveReader::read(text);
        // In the texts that are too deep, a is readable and comes before the brackets, yet it is
        // not handed out either: a refusal is for the whole text. The cut one ends among its
        // opening brackets, so the depth has to be noticed on the way in.
        EXPECT_FALSE(reading.document);
        EXPECT_EQ(reading.faults.size(), 1);
    }
}

} // namespace
} // namespace zorvane
