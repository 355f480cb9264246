/*
 * Checks the AMF encoder and decoder byte by byte, with no server or application running. Encoded
 * calls are compared with hexadecimal; answers to decode come from fixture files or are built in
 * place with the helpers of Gateway.h. Decoded values pass through `show`, which flattens a whole
 * tree into one line, so that one comparison covers structure and values. The last two tests feed
 * broken input, which must end in a std::runtime_error.
 */
#include "Gateway.h"

namespace rv {
namespace {

std::string fixture(const std::string& name) {
    return unhex(readFile(dataPath("fixtures/net/" + name)));
}

/// Elements, then fields, between brackets; texts in quotes.
std::string show(const AmfValue& value) {
    // Quotes tell the text '17' from the number 17, which would otherwise print alike.
    if (!value.isCompound())
        return value.isNull() ? "null" : value.isText() ? "'" + value.text() + "'" : value.text();
    std::string inside;
    for (const AmfValue& item : value.items())
        inside += " " + show(item);
    for (const auto& [name, field] : value.fields())
        inside += format(" {}={}", name, show(field));
    return format("[{}]", trimmed(inside));
}

std::string repeated(const std::string& bytes, int count) {
    std::string all;
    while (count-- > 0)
        all += bytes;
    return all;
}

TEST(Amf, EncodesACall) {
    // The body's length, 0x11, counts the 17 bytes from the marker 11 on. The array's 0b is 5 << 1
    // | 1, for five arguments; the 09 before Zoé counts its UTF-8 bytes, 4 << 1 | 1; and 300 is 2
    // * 128 + 44, hence 82 2c.
    const std::vector<AmfArgument> arguments{true, false, "Zoé", "", 300};
    EXPECT_EQ(encodeAmfCall("S.m", "/1", arguments),
              unhex("0003 0000 0001  0003 532e6d  0002 2f31  00000011  11 09 0b 01"
                    "03  02  06 09 5a6fc3a9  06 01  04 822c"));
    // One more than the largest 29-bit signed integer, so it goes out as a double. The 18 bytes
    // skipped are 14 of envelope, with both names empty, and 4 that open the array.
    const std::vector<AmfArgument> large{1 << 28};
    EXPECT_EQ(encodeAmfCall("", "", large).substr(18), unhex("05 41b0000000000000"));
}

// The first three bytes carry seven bits apiece, a fourth carries eight: 0x200000 splits into 0,
// 0x40, 0 and 0, which gives 80 c0 80 00. Negative numbers are taken modulo 2^29, so they fill
// four bytes.
TEST(Amf, ReadsAndWritesAmf3IntegersAtEveryChangeOfSize) {
    for (const auto& [number, bytes] : {std::pair{0, "04 00"},
                                        {0x7F, "04 7f"},
                                        {0x80, "04 8100"},
                                        {0x3FFF, "04 ff7f"},
                                        {0x4000, "04 818000"},
                                        {0x1FFFFF, "04 ffff7f"},
                                        {0x200000, "04 80c08000"},
                                        {0xFFFFFFF, "04 bfffffff"},

                                        {-1, "04 ffffffff"},
                                        {-0x10000000, "04 c0808000"}}) {
        EXPECT_EQ(encodeAmfCall("", "", std::vector<AmfArgument>{number}).substr(18), unhex(bytes));
        EXPECT_EQ(decodeAmfEnvelope(amf0::envelope("", '\x11' + unhex(bytes))).at(0).body.number(),
                  number);
    }
}

TEST(Amf, ReadsAmf0) {
    const auto messages = decodeAmfEnvelope(fixture("amf0.hex"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].target, "/1/onResult");
    EXPECT_EQ(show(messages[0].body), "[[score=42.5 pseudo='Zoé' date=1000000000000] "
                                      "[score='17' all=[true null null null '<a/>']] "
                                      "[score=42.5 pseudo='Zoé' date=1000000000000] name=false]");
    EXPECT_EQ(messages[0].body[1]["score"].number(), 17);
}

TEST(Amf, ReadsAmf3) {
    const auto messages = decodeAmfEnvelope(fixture("amf3.hex"));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(show(messages[0].body), "[[score=128 pseudo='Ada'] [score=-1 pseudo='Ada'] "
                                      "[score=1.5 date=1000000000000 name=1000000000000 up=null] "
                                      "[score=128 pseudo='Ada'] [score=''] name='top']");
    EXPECT_EQ(messages[1].target, "/2/onStatus");
    EXPECT_EQ(show(messages[1].body), "[null null false true 'a.ArrayCollection' '<a/>' "
                                      "[-2] [4294967294] [0.5] ['hi'] [7=[9]]]");
}

// Size 0 is included, so an empty answer must throw too.
TEST(Amf, RefusesAnAnswerCutAtAnyByte) {
    for (const std::string& bytes : {fixture("amf0.hex"), fixture("amf3.hex")})
        for (std::size_t size = 0; size < bytes.size(); ++size)
            EXPECT_THROW(decodeAmfEnvelope(bytes.substr(0, size)), std::runtime_error) << size;
}

TEST(Amf, RefusesHostileAnswers) {
    // Each array holds the one before it twice.
    std::string doubling = unhex("0a 0000003d  0a 00000000");
    // Reference 0 is the outer array and 1 the empty one, so the n-th array added here refers to
    // the one just before it. Expanded in full, the last would hold 2^60 empty arrays.
    for (int n = 1; n <= 60; ++n)
        doubling += unhex(format("0a 00000002 07 {0:04x} 07 {0:04x}", n));
    const auto answer = [](const std::string& value) { return amf0::envelope("", value); };

    // The huge counts have almost no data behind them and must fail as cut short, not lead to a
    // huge allocation. In the last case 8f53 is 1001 << 1 | 1, for the elements, and 80c08001 is
    // 2^20 << 1 | 1, for the text; a copy per reference would take about 1000 MiB.
    for (const auto& [bytes, reason] : std::vector<std::pair<std::string, std::string>>{
             {"<html>Not found</html>", "unknown version"},
             {unhex("0003 0000 0001 0000 0000 00000009 05"), "wrong length"},
             {answer(unhex("04")), "unknown AMF0 type"},
             {answer(unhex("11 12")), "unknown AMF3 type"},
             {answer(unhex("0c ffffffff 41")), "cut short"},
             {answer(unhex("0a ffffffff 05")), "cut short"},
             {answer(unhex("11 09 ffffffff 01 01")), "cut short"},
             {answer(unhex("11 0a fffffff3 01 01")), "cut short"},
             {answer(unhex("07 0000")), "reference to nothing"},
             {answer(unhex("11 06 00")), "reference to nothing"},
             {answer(unhex("11 0a 01")), "reference to nothing"},
             {answer(unhex("11 0a 07 03 58 01")), "private format"},
             {answer(repeated(unhex("0a 00000001"), 100'000)), "too deep"},
             {answer('\x11' + repeated(unhex("09 03 01"), 100'000)), "too deep"},
             {answer(doubling), "too large"},
             {answer(unhex("0a 00100000") + std::string(1 << 20, '\x05')), "too large"},
             // A text of 1 MiB, and a thousand references to it.
             {answer(unhex("11 09 8f53 01 06 80c08001") + std::string(1 << 20, 'x') +
                     repeated(unhex("06 00"), 1000)),
              "too large"}}) {
        const std::string_view input = bytes;
        // The message is matched too, so a refusal for another reason fails.
        EXPECT_THAT([&] { decodeAmfEnvelope(input); },
                    testing::ThrowsMessage<std::runtime_error>(HasSubstr(reason)));
    }
}

} // namespace
} // namespace rv
