/*
 * Checks that one field list per record is enough to write it as JSON, XML and binary, and that
 * reading each form gives the same values back. The sample records describe themselves with a
 * static TypeName and Fields(), and the templated engine calls work from those. Tests either take
 * the filled record through a write and a read and compare the two field by field, or feed
 * hand-made input to a reader and look for a fragment of the exception's message. Error cases
 * matter as much as round trips: a message has to say where the input went wrong and stay short
 * however long the input is.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "engine/platform/BinaryObjects.h"
#include "engine/platform/CommaLocale.h"
#include "engine/platform/JsonObjects.h"
#include "engine/platform/XmlObjects.h"

namespace sample {

// Blue's number, 5, differs from its position in the list, 2. JSON is expected to hold the number
// 5 and XML the name Blue, so a writer that used the position would be caught.
enum class Shade { Red = 0, Green = 1, Blue = 5 };
// The parameter is unnamed because its value doesn't matter: its type alone lets overload
// resolution pick this table among those of other enums.
constexpr auto EnumMembers(Shade) {
  return std::array{engine::EnumMember{Shade::Red, "Red"},
                    engine::EnumMember{Shade::Green, "Green"},
                    engine::EnumMember{Shade::Blue, "Blue"}};
}
constexpr std::string_view EnumTypeName(Shade) {
  return "Shade";
}

struct Inner {
  std::string Name;
  int32_t Count = 0;
  // Shows up in the stored forms: XML names each list item <Inner> and a top-level list
  // ArrayOfInner, and the binary reader compares it with the name in the data.
  static constexpr std::string_view TypeName = "Inner";
  // The order of the entries is the order in which the fields are written, and the exact texts
  // expected below depend on it.
  static constexpr auto Fields() {
    return engine::FieldList(engine::Field("Name", &Inner::Name),
                             engine::Field("Count", &Inner::Count));
  }
  // EXPECT_EQ on Nested and on the Items vector needs this operator.
  bool operator==(const Inner&) const = default;
};

// Has a field of every kind the tests cover: numbers, a flag, text, an enum, a vector, lists of
// plain values and of records, a nested record and an optional list.
struct Everything {
  int32_t Int = 0;
  int64_t Long = 0;
  bool Flag = false;
  float Single = 0;
  double Double = 0;
  std::string Text;
  Shade Color = Shade::Red;
  glm::vec3 Where{0, 0, 0};
  std::vector<int32_t> Numbers;
  std::vector<Inner> Items;
  Inner Nested;
  // Absent and empty are different states here: without a value the JSON writer leaves the member
  // out altogether.
  std::optional<std::vector<std::string>> Tags;
  int32_t NotWritten = 77;  // not in the field list
  static constexpr std::string_view TypeName = "Everything";
  static constexpr auto Fields() {
    using E = Everything;
    return engine::FieldList(engine::Field("Int", &E::Int), engine::Field("Long", &E::Long),
                             engine::Field("Flag", &E::Flag), engine::Field("Single", &E::Single),
                             engine::Field("Double", &E::Double), engine::Field("Text", &E::Text),
                             engine::Field("Color", &E::Color), engine::Field("Where", &E::Where),
                             engine::Field("Numbers", &E::Numbers),
                             engine::Field("Items", &E::Items), engine::Field("Nested", &E::Nested),
                             engine::Field("Tags", &E::Tags));
  }
};

// Gives each field a value that differs from its default, so a field lost on the way can't pass
// for one that was read.
Everything Filled() {
  Everything e;
  e.Int = -3;
  // Needs more than 32 bits: cut down to 32 it would come back as 410065408.
  e.Long = 9'000'000'000;
  e.Flag = true;
  // Has no exact binary form. Widened to double it is about 0.10000000149, so the expected text
  // 0.1 proves that the digits are chosen for a float.
  e.Single = 0.1f;
  e.Double = 2.5;
  // Quotes need escaping in JSON, angle brackets and the ampersand in XML, so one text covers both
  // writers.
  e.Text = "a \"quoted\" <text> & more";
  e.Color = Shade::Blue;
  e.Where = {1.5f, -2.25f, 0};
  e.Numbers = {1, 2};
  e.Items = {{"one", 1}, {"two", 2}};
  e.Nested = {"inner", 7};
  // The empty second tag must survive as an element of its own, which XML writes as <string />.
  e.Tags = std::vector<std::string>{"x", ""};
  e.NotWritten = 5;
  return e;
}

// Compares the listed fields only. NotWritten is left out because a freshly read record holds its
// default 77 while Filled() sets 5. EXPECT rather than ASSERT lets one run report each field that
// differs, and floats are compared exactly, without a tolerance.
void ExpectSame(const Everything& a, const Everything& b) {
  EXPECT_EQ(a.Int, b.Int);
  EXPECT_EQ(a.Long, b.Long);
  EXPECT_EQ(a.Flag, b.Flag);
  EXPECT_EQ(a.Single, b.Single);
  EXPECT_EQ(a.Double, b.Double);
  EXPECT_EQ(a.Text, b.Text);
  EXPECT_EQ(a.Color, b.Color);
  EXPECT_EQ(a.Where, b.Where);
  EXPECT_EQ(a.Numbers, b.Numbers);
  EXPECT_EQ(a.Items, b.Items);
  EXPECT_EQ(a.Nested, b.Nested);
  EXPECT_EQ(a.Tags, b.Tags);
}

struct Floats {
  float Single = 0;
  glm::vec3 Where{0, 0, 0};
  static constexpr std::string_view TypeName = "Floats";
  static constexpr auto Fields() {
    return engine::FieldList(engine::Field("Single", &Floats::Single),
                             engine::Field("Where", &Floats::Where));
  }
};

// The same record as an older build knew it.
struct Narrow {
  int32_t Int = 0;
  // Must equal the name used by the full record, since the binary reader refuses data that carries
  // another type name.
  static constexpr std::string_view TypeName = "Everything";
  static constexpr auto Fields() { return engine::FieldList(engine::Field("Int", &Narrow::Int)); }
};

}  // namespace sample

namespace {

using sample::Everything;

// Runs the callable and turns a SerializationError into its message. Other exception types pass
// through and fail the test, and the text for success contains none of the fragments looked for,
// so a missing error fails as well.
std::string ErrorOf(auto&& f) {
  try {
    f();
  } catch (const engine::SerializationError& e) {
    return e.what();
  }
  return "no error";
}

TEST(JsonObjects, WritesFieldsInOrderCompactly) {
  // The enum is expected as its number, and the whole float z as 0.0, which keeps it recognisable
  // as a floating-point value.
  EXPECT_EQ(engine::WriteJson(sample::Filled()),
            R"({"Int":-3,"Long":9000000000,"Flag":true,"Single":0.1,"Double":2.5,)"
            R"("Text":"a \"quoted\" <text> & more","Color":5,"Where":{"x":1.5,"y":-2.25,"z":0.0},)"
            R"("Numbers":[1,2],"Items":[{"Name":"one","Count":1},{"Name":"two","Count":2}],)"
            R"("Nested":{"Name":"inner","Count":7},"Tags":["x",""]})");
  Everything empty;
  EXPECT_EQ(engine::WriteJson(empty).find("Tags"), std::string::npos);
  sample::ExpectSame(engine::ReadJson<Everything>(engine::WriteJson(sample::Filled())),
                     sample::Filled());
}

TEST(JsonObjects, ReadingKeepsDefaultsAndIgnoresUnknownMembers) {
  // One text covers several lenient cases: an unknown member with nested content is skipped, null
  // leaves Text at its default, the whole number 3 is accepted for a double, and Nested gets its
  // Count while its Name stays empty.
  auto e = engine::ReadJson<Everything>(
      R"({"Unknown":{"deep":[1,2]},"Int":4,"Nested":{"Count":2},"Text":null,"Double":3})");
  EXPECT_EQ(e.Int, 4);
  EXPECT_EQ(e.Nested.Count, 2);
  EXPECT_EQ(e.Nested.Name, "");
  EXPECT_EQ(e.Double, 3.0);
  EXPECT_EQ(e.Long, 0);
  EXPECT_EQ(e.NotWritten, 77);
  EXPECT_FALSE(e.Tags.has_value());
  // A number with a fraction part is still an integer when that fraction is zero; 3.5 is refused
  // in the next test.
  EXPECT_EQ(engine::ReadJson<Everything>("{\"Int\": 2.0}").Int, 2);
  // The edges of each range are still numbers of the field.
  EXPECT_EQ(engine::ReadJson<Everything>("{\"Long\": -9223372036854775808.0}").Long,
            std::numeric_limits<int64_t>::min());
  // This decimal lies slightly above the largest float, about 3.40282347e38, but rounds to it. A
  // range check that compared the double with that maximum before rounding would wrongly refuse
  // it.
  EXPECT_EQ(engine::ReadJson<Everything>("{\"Single\": 3.4028235e38}").Single,
            std::numeric_limits<float>::max());
}

TEST(JsonObjects, TextThatIsNotTheRecordIsAnErrorSayingWhere) {
  // Columns count from 1, and for text that breaks off they point one past its end: {"Int":1 has
  // eight characters, so the error is at column 9. List indexes count from 0, so the second item
  // is Items[1]. The Long case is exactly 2 to the 63rd, one more than the field can hold, and a
  // comparison in double precision can't tell it from the maximum.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "empty text"},
      {"  \n", "empty text"},
      {"[1,2]", "expected an object, found an array"},
      {"null", "expected an object, found null"},
      {"{\"Int\":1", "line 1, column 9"},
      {"{\n\"Int\": x}", "line 2, column 8"},
      {R"({"Int":"3"})", "at Int: expected an integer, found a string"},
      {R"({"Int":3.5})", "at Int: expected an integer, found a number"},
      {R"({"Int":3000000000})", "at Int: number out of range"},
      {R"({"Long":9223372036854775808.0})", "at Long: number out of range"},
      {R"({"Single":1e39})", "at Single: number out of range"},
      {R"({"Where":{"y":-1e300}})", "at Where.y: number out of range"},
      {R"({"Flag":1})", "at Flag: expected true or false"},
      {R"({"Items":[{"Name":"a"},{"Name":5}]})", "at Items[1].Name: expected a string"},
      {R"({"Where":{"x":"left"}})", "at Where.x: expected a number"},
      {R"({"Numbers":{}})", "at Numbers: expected an array"},
  };
  for (const auto& c : cases) {
    std::string message = ErrorOf([&] { engine::ReadJson<Everything>(c.text); });
    // Looks for a fragment only, so the rest of the wording is free to change. The input is
    // printed on failure because the loop doesn't otherwise tell which case failed.
    EXPECT_NE(message.find(c.message), std::string::npos) << c.text << " -> " << message;
  }
}

TEST(JsonObjects, NumbersBeyondDoubleRangeAreAnErrorWhereverTheyStand) {
  // Ten thousand digits go far beyond the largest double, about 1.8e308, so a plain integer can
  // overflow too. The same case checks that the message doesn't repeat the whole token.
  const std::string longInteger(10000, '7');
  // Overflow is found while parsing, before the values are matched to fields. That is why it is
  // reported even inside an unknown member, and why [1e400] gives an overflow and not the
  // complaint about an array in place of an object.
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {R"({"Unknown":1e400})", "parse error at line 1, column 12: number overflow"},
      {"{\"Int\":1,\n\"Double\": -1e400}", "parse error at line 2, column 11"},
      {R"({"Items":[{"Name":"a","Count":1e400}]})", "number overflow"},
      {"{\"Unknown\":" + longInteger + "}", "number overflow"},
      {"[1e400]", "number overflow"},
  };
  for (const auto& c : cases) {
    std::string message = ErrorOf([&] { engine::ReadJson<Everything>(c.text); });
    EXPECT_NE(message.find(c.message), std::string::npos)
        << c.text.substr(0, 40) << " -> " << message.substr(0, 200);
    // The offending token is quoted by its start only.
    EXPECT_LT(message.size(), 120u) << message.substr(0, 200);
  }
}

TEST(JsonObjects, AStringThatIsNotUtf8IsAnErrorOnWrite) {
  Everything e;
  e.Text = "caf\xE9";  // Latin-1, not UTF-8
  // In UTF-8 the byte E9 opens a three-byte sequence, and here the text ends right after it. The
  // writer must refuse it, as JSON text has to be valid Unicode.
  EXPECT_NE(ErrorOf([&] { engine::WriteJson(e); }).find("UTF-8"), std::string::npos);
  // The same letter as two bytes of UTF-8, which must come back unchanged.
  e.Text = "caf\xC3\xA9";
  EXPECT_EQ(engine::ReadJson<Everything>(engine::WriteJson(e)).Text, e.Text);
}

// What a lenient read passes over, said with where it stands.
TEST(JsonObjects, MemberFindingsNameWhatTheReadPassesOver) {
  // A finding may quote only the start of such a name; the size check in the loop holds it below
  // 200 characters.
  const std::string longName(100000, 'q');
  // Each expected entry is the beginning of a finding, in the order returned. That isn't the order
  // of the text: the case with two nulls has Text first, yet expects the finding for Items[0]
  // first. A suggestion is expected for a near miss such as Itn, and for a name that differs in
  // case only.
  const struct {
    std::string text;
    std::vector<std::string> findings;
  } cases[] = {
      {R"({"Int":1,"Items":[{"Name":"a"}],"Where":{"x":1}})", {}},
      {R"({"Int":1,"Int":2})", {"member \"Int\" appears more than once (the last one counts)"}},
      {R"({"Items":[{"Name":"a"},{"Count":1,"Name":"b","Count":2}]})",
       {"at Items[1]: member \"Count\" appears more than once"}},
      {R"({"Items":[[],{"Name":"a","Name":"b"}]})", {"at Items[1]: member \"Name\""}},
      {R"({"Itn":1})", {"unknown member \"Itn\" (did you mean \"Int\"?)"}},
      {R"({"Nested":{"count":1}})",
       {"at Nested: unknown member \"count\" (did you mean \"Count\"?)"}},
      {R"({"Where":{"x":1,"w":2}})", {"at Where: unknown member \"w\""}},
      {R"({"Purple":1})", {"unknown member \"Purple\""}},
      {R"({"Text":null,"Items":[null]})",
       {"at Items[0]: null, which reads as if the member were absent", "at Text: null"}},
      {"{\"" + longName + "\":1}", {"unknown member \"qqqqqqqqqqqqqqqqqqqqqqqq...\""}},
  };
  for (const auto& c : cases) {
    auto findings = engine::JsonMemberFindings<Everything>(c.text);
    // Has to stop the test on a mismatch, because the loop below indexes both lists with the same
    // counter.
    ASSERT_EQ(findings.size(), c.findings.size()) << c.text.substr(0, 80);
    for (size_t i = 0; i < findings.size(); ++i) {
      // Searching backwards from position 0 can match at the very start only, which makes this a
      // prefix test.
      EXPECT_EQ(findings[i].rfind(c.findings[i], 0), 0u) << findings[i].substr(0, 200);
      EXPECT_LT(findings[i].size(), 200u);
    }
  }
  // Findings are for members of a record, so a root of another shape is an error here just as it
  // is for a read.
  EXPECT_THROW(engine::JsonMemberFindings<Everything>("[1]"), engine::SerializationError);
}

TEST(JsonObjects, FloatsSurviveAWriteAndReadBitForBit) {
  // The fixed seed gives the same values on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  // The edges of the type: both zeros, the extremes, and the smallest normal and subnormal values.
  // 16777217 is 2 to the 24th plus 1, which a float can't hold, so the literal is already rounded
  // to 16777216.
  std::vector<float> values = {0.0f,
                               -0.0f,
                               0.1f,
                               1.0f / 3.0f,
                               16777216.0f,
                               16777217.0f,
                               std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::lowest(),
                               std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::denorm_min()};
  for (int i = 0; i < 20000; ++i) {
    // Random bits reach every exponent, tiny and huge alike, where a uniform range would give
    // mostly large values. The cast is needed because the generator's result type may be wider
    // than 32 bits, and bit_cast demands equal sizes.
    float f = std::bit_cast<float>(static_cast<uint32_t>(rng()));
    // Infinities and NaN are dropped since JSON has no number for them; they make up about one
    // pattern in 256.
    if (std::isfinite(f)) values.push_back(f);
  }
  for (float f : values) {
    sample::Floats e;
    e.Single = f;
    e.Where = {f, -f, f * 0.5f};
    auto back = engine::ReadJson<sample::Floats>(engine::WriteJson(e));
    // Compares bits because == treats 0.0 and -0.0 as equal and would miss a lost sign.
    ASSERT_EQ(std::bit_cast<uint32_t>(back.Single), std::bit_cast<uint32_t>(f)) << f;
    ASSERT_EQ(back.Where, e.Where);
  }
  sample::Floats e;
  // The written form should be the short 3.14159 and not the longer decimal expansion of the
  // stored float.
  e.Single = 3.14159f;
  EXPECT_NE(engine::WriteJson(e).find("\"Single\":3.14159,"), std::string::npos);
}

// Under a locale that writes 1,5 the stored forms still hold 1.5 and read it back.
TEST(ObjectText, NumbersDoNotDependOnTheProcessLocale) {
  // Stays in scope to the end, since the writes and the reads below all have to run while the
  // comma locale is in force.
  testing_locale::CommaLocale comma;
  // Without an active comma locale the checks below would pass and prove nothing, so the test
  // fails here instead.
  ASSERT_TRUE(comma.Active()) << "no comma locale: install Debian's locales package";
  sample::Floats floats;
  floats.Single = 1.5f;
  // The very small and the very large value bring in the exponent form, in both directions.
  floats.Where = {-0.25f, 2.5e-7f, 1e30f};
  const std::string json = engine::WriteJson(floats);
  EXPECT_EQ(json, R"({"Single":1.5,"Where":{"x":-0.25,"y":2.5e-07,"z":1e+30}})");
  auto fromJson = engine::ReadJson<sample::Floats>(json);
  EXPECT_EQ(fromJson.Single, 1.5f);
  EXPECT_EQ(fromJson.Where, floats.Where);

  Everything e = sample::Filled();
  // Minus one eighth is exact in binary, so the expected text has just these digits.
  e.Double = -0.125;
  const std::string xml = engine::WriteXml(e);
  EXPECT_NE(xml.find("<Single>0.1</Single>"), std::string::npos);
  EXPECT_NE(xml.find("<Double>-0.125</Double>"), std::string::npos);
  EXPECT_NE(xml.find("<y>-2.25</y>"), std::string::npos);
  sample::ExpectSame(engine::ReadXml<Everything>(xml), e);
  sample::ExpectSame(engine::ReadJson<Everything>(engine::WriteJson(e)), e);
}

TEST(XmlObjects, WritesTheStandardObjectForm) {
  // XML differs from JSON in several ways: the enum goes by name, a zero float is plain 0, list
  // items are named after their element type (int, Inner, string), and quotes inside element text
  // stay as they are.
  EXPECT_EQ(engine::WriteXml(sample::Filled()),
            "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
            "<Everything xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
            "  <Int>-3</Int>\n"
            "  <Long>9000000000</Long>\n"
            "  <Flag>true</Flag>\n"
            "  <Single>0.1</Single>\n"
            "  <Double>2.5</Double>\n"
            "  <Text>a \"quoted\" &lt;text&gt; &amp; more</Text>\n"
            "  <Color>Blue</Color>\n"
            "  <Where>\n"
            "    <x>1.5</x>\n"
            "    <y>-2.25</y>\n"
            "    <z>0</z>\n"
            "  </Where>\n"
            "  <Numbers>\n"
            "    <int>1</int>\n"
            "    <int>2</int>\n"
            "  </Numbers>\n"
            "  <Items>\n"
            "    <Inner>\n"
            "      <Name>one</Name>\n"
            "      <Count>1</Count>\n"
            "    </Inner>\n"
            "    <Inner>\n"
            "      <Name>two</Name>\n"
            "      <Count>2</Count>\n"
            "    </Inner>\n"
            "  </Items>\n"
            "  <Nested>\n"
            "    <Name>inner</Name>\n"
            "    <Count>7</Count>\n"
            "  </Nested>\n"
            "  <Tags>\n"
            "    <string>x</string>\n"
            "    <string />\n"
            "  </Tags>\n"
            "</Everything>");
  sample::ExpectSame(engine::ReadXml<Everything>(engine::WriteXml(sample::Filled())),
                     sample::Filled());
  // A list can be the root as well. Its element is then named ArrayOf plus the item type, with a
  // capital letter even for string, and an empty list still gets its full name.
  std::vector<sample::Inner> list = {{"a", 1}};
  std::string xml = engine::WriteXml(list);
  EXPECT_NE(xml.find("<ArrayOfInner xmlns:xsi="), std::string::npos);
  EXPECT_EQ(engine::ReadXml<std::vector<sample::Inner>>(xml), list);
  EXPECT_NE(engine::WriteXml(std::vector<std::string>{}).find("<ArrayOfString"), std::string::npos);
}

TEST(XmlObjects, ReadingRejectsOtherShapes) {
  // Text that isn't well-formed gives an XML error, while a well-formed document of the wrong
  // shape gives the path to the bad value, in the same notation as JSON.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "XML error"},
      {"<Everything><Int>1</Int>", "XML error at line 1"},
      {"<Other />", "expected root element <Everything>, found <Other>"},
      {"<Everything><Int>one</Int></Everything>", "at Int: expected an integer"},
      {"<Everything><Color>Purple</Color></Everything>", "at Color: expected a member name"},
      {"<Everything><Items><Inner><Count>x</Count></Inner></Items></Everything>",
       "at Items[0].Count"},
  };
  for (const auto& c : cases) {
    std::string message = ErrorOf([&] { engine::ReadXml<Everything>(c.text); });
    EXPECT_NE(message.find(c.message), std::string::npos) << c.text << " -> " << message;
  }
  // Blanks around a number are ignored, but in a string they are content, even when there is
  // nothing else.
  auto e = engine::ReadXml<Everything>("<Everything><Int> 5 </Int><Text>  </Text></Everything>");
  EXPECT_EQ(e.Int, 5);
  EXPECT_EQ(e.Text, "  ");
}

TEST(XmlObjects, StringsKeepEveryCharacter) {
  // An XML parser turns a bare carriage return, or one before a line feed, into a single line
  // feed, so the writer has to escape it. The last text already contains the characters of such an
  // escape, which must come back as typed and not as a carriage return.
  for (const char* text : {"a\rb", "a\r\nb", "\r", "\r\n", "line\n", "\n\n", "  padded  ", "\t",
                           " ", "tab\tand\rreturn &#xD; <x>"}) {
    // Strings are tried both as list items and as a record's field, so both ways of writing one
    // are covered.
    std::vector<std::string> list = {text};
    EXPECT_EQ(engine::ReadXml<std::vector<std::string>>(engine::WriteXml(list)), list)
        << testing::PrintToString(text);
    Everything e;
    e.Text = text;
    EXPECT_EQ(engine::ReadXml<Everything>(engine::WriteXml(e)).Text, text)
        << testing::PrintToString(text);
  }
}

TEST(BinaryObjects, RoundTripsThroughBase64) {
  // Binary data may hold zero bytes; the std::string is a byte buffer here and not text.
  std::string data = engine::WriteBinary(sample::Filled());
  EXPECT_NE(data.find("Everything"), std::string::npos);
  std::string text = engine::Base64Encode(data);
  sample::ExpectSame(engine::ReadBinary<Everything>(engine::Base64Decode(text)), sample::Filled());

  // The type name at the front of the data is checked, so a record can't be read as an unrelated
  // one.
  EXPECT_NE(ErrorOf([&] { engine::ReadBinary<sample::Inner>(data); }).find("another type"),
            std::string::npos);
  EXPECT_NE(ErrorOf([&] {
              // Three bytes short, the data breaks off inside its last value, and the reader must
              // notice instead of reading past the end.
              engine::ReadBinary<Everything>(data.substr(0, data.size() - 3));
            }).find("ends too early"),
            std::string::npos);
  EXPECT_NE(ErrorOf([&] { engine::ReadBinary<Everything>("junk"); }), "no error");
  // A reader with fewer fields skips the ones it does not know.
  EXPECT_EQ(engine::ReadBinary<sample::Narrow>(data).Int, -3);
}

TEST(BinaryObjects, DeeplyNestedUnknownValuesAreAnErrorNotAStackOverflow) {
  // A record with one unknown field holding lists nested `depth` deep around an integer.
  auto nested = [](int depth) {
    // Writes a string as the binary form has it: a 4-byte length in the machine's byte order, then
    // the characters without a terminator.
    auto text = [](std::string& out, std::string_view s) {
      const auto size = static_cast<uint32_t>(s.size());
      out.append(reinterpret_cast<const char*>(&size), 4).append(s);
    };
    const uint32_t one = 1;
    // Built by hand because no sample type nests this deep. After the magic come the object tag,
    // the type name, a field count of 1 and the field's name, and then the value.
    std::string data(engine::binary_detail::kMagic);
    data += 'o';
    text(data, "Everything");
    data.append(reinterpret_cast<const char*>(&one), 4);
    text(data, "Unknown");
    // Each level opens a list of one element and takes 10 bytes: the tag, a 5-byte name and a
    // 4-byte count. Half a million levels therefore make about 5 MB. Nothing closes a level; the
    // counts alone say where lists end.
    for (int i = 0; i < depth; ++i) {
      data += 'a';
      text(data, "x");
      data.append(reinterpret_cast<const char*>(&one), 4);
    }
    data += 'i';
    data.append(4, '\0');
    return data;
  };
  // A hundred levels are skipped like any unknown field, and Int keeps its default because the
  // data doesn't mention it.
  EXPECT_EQ(engine::ReadBinary<sample::Narrow>(nested(100)).Int, 0);
  EXPECT_NE(
      ErrorOf([&] { engine::ReadBinary<sample::Narrow>(nested(500000)); }).find("nested too deep"),
      std::string::npos);
}

TEST(BinaryObjects, Base64IsStandardWithPadding) {
  EXPECT_EQ(engine::Base64Encode("Man"), "TWFu");
  EXPECT_EQ(engine::Base64Encode("Ma"), "TWE=");
  EXPECT_EQ(engine::Base64Encode("M"), "TQ==");
  // The bits 11111011 11111111 split into 62, 63 and 60, which are +, / and 8. This covers the two
  // characters in which the standard alphabet differs from the URL variant.
  EXPECT_EQ(engine::Base64Encode("\xfb\xff"), "+/8=");
  EXPECT_EQ(engine::Base64Decode("+/8="), "\xfb\xff");
  EXPECT_EQ(engine::Base64Decode(""), "");
  // In turn: missing padding, a character outside the alphabet, and a stray character after a
  // complete group.
  for (const char* bad : {"TQ", "T@==", "TWFu!"}) {
    EXPECT_THROW(engine::Base64Decode(bad), engine::SerializationError) << bad;
  }
}

}  // namespace
