/*
 * Checks Guid through its text form: 36 characters, lower-case hexadecimal with four hyphens.
 * Generated values are tested for their fixed digits and for being distinct, while parsing is
 * tested in both the throwing and the reporting form.
 */
#include <set>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/system/Guid.h"

using Engine::Guid;

TEST(GuidTest, NewGuidIsRandomVersion4InLowerCaseText) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        std::string text = Guid::NewGuid().ToString();
        ASSERT_EQ(text.size(), 36u) << text;
        for (std::size_t p = 0; p < text.size(); ++p) {
            if (p == 8 || p == 13 || p == 18 || p == 23)
                EXPECT_EQ(text[p], '-') << text;
            else
                EXPECT_NE(std::string("0123456789abcdef").find(text[p]), std::string::npos) << text;
        }
        // The first digit of the third group holds the version, which is 4 for random values.
        EXPECT_EQ(text[14], '4') << text;
        // The variant takes the top two bits of this digit as binary 10, which leaves 8, 9, a or
        // b.
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 50u);
}

TEST(GuidTest, ParseReadsEitherCaseAndRoundTrips) {
    Guid guid = Guid::Parse("0123ABCD-ef01-4567-89AB-cdef01234567");
    EXPECT_EQ(guid.ToString(), "0123abcd-ef01-4567-89ab-cdef01234567");
    // Bytes follow the order of the text: the first pair, 01, is byte 0 and the last pair, 67, is
    // byte 15.
    EXPECT_EQ(guid.bytes()[0], 0x01);
    EXPECT_EQ(guid.bytes()[15], 0x67);
    Guid fresh = Guid::NewGuid();
    EXPECT_EQ(Guid::Parse(fresh.ToString()), fresh);
}

TEST(GuidTest, MalformedTextIsRejected) {
    // The row with the missing hyphen has an extra digit at its end, so it still has 36 characters
    // and the length alone cannot reject it.
    const char* bad[] = {
        "",
        "0123abcd-ef01-4567-89ab-cdef0123456",   // short
        "0123abcd-ef01-4567-89ab-cdef012345678", // long
        "0123abcdef01-4567-89ab-cdef012345678",  // hyphen missing
        "0123abcd-ef01-4567-89ab_cdef01234567",  // wrong separator
        "0123abcg-ef01-4567-89ab-cdef01234567",  // not hexadecimal
        "0123abcdef0145678 9abcdef01234567-----",
    };
    for (const char* text : bad) {
        // Starts from a random value, so finding the empty Guid afterwards proves that a failed
        // parse resets out.
        Guid out = Guid::NewGuid();
        EXPECT_FALSE(Guid::TryParse(text, out)) << text;
        EXPECT_EQ(out, Guid()) << text;
        EXPECT_THROW(Guid::Parse(text), std::invalid_argument) << text;
    }
}
