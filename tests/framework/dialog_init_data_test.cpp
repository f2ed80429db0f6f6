/*
 * Tests the parser of packed dialog initialisation data. Each entry holds a little-endian 16-bit
 * control id, a 16-bit message, a 32-bit text length and that many text bytes. Entries are read
 * until a zero id or the end of the data. Bytes and Join build the input, and each test compares
 * the parsed list or checks that malformed input gives no result.
 */
#include "framework/dialog_init_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

namespace zendral {
namespace {

// Builds initialisation data byte by byte, as the resource compiler packs it.
std::vector<std::byte> Bytes(std::initializer_list<int> values) {
    std::vector<std::byte> bytes;
    for (int v : values) bytes.push_back(static_cast<std::byte>(v));
    return bytes;
}

// id 1004 (0x03EC), CB_ADDSTRING in 16-bit numbering (0x0403), 3 bytes, "24\0".
const std::vector<std::byte> kEntry24 = Bytes({0xEC, 0x03, 0x03, 0x04, 3, 0, 0, 0, '2', '4', 0});

std::vector<std::byte> Join(std::initializer_list<std::vector<std::byte>> parts) {
    std::vector<std::byte> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(DialogInitData, ReadsPackedEntriesUntilTheZeroId) {
    // Id 7, message 0x0401, which maps to LB_ADDSTRING, then a length of 4 covering "abc" and its
    // zero.
    const auto listEntry = Bytes({0x07, 0x00, 0x01, 0x04, 4, 0, 0, 0, 'a', 'b', 'c', 0});
    // The trailing 0xAA follows the zero id, so it is never read; the parse still succeeds.
    const auto parsed =
        ParseDialogInitData(Join({kEntry24, listEntry, Bytes({0, 0}), Bytes({0xAA})}));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed,
              (std::vector<DialogInitEntry>{{1004, CB_ADDSTRING, "24"}, {7, LB_ADDSTRING, "abc"}}));
}

TEST(DialogInitData, EmptyDataAndEndWithoutTerminatorAreAccepted) {
    // Empty input is an empty list, not a failure.
    EXPECT_EQ(ParseDialogInitData({}), std::vector<DialogInitEntry>{});
    EXPECT_EQ(ParseDialogInitData(kEntry24),
              (std::vector<DialogInitEntry>{{1004, CB_ADDSTRING, "24"}}));
}

TEST(DialogInitData, TextWithoutItsZeroStopsAtTheEntryEnd) {
    // A length of 2 covers "36" with no zero, so the next entry starts right after the '6'.
    const auto unterminated = Bytes({0xEC, 0x03, 0x03, 0x04, 2, 0, 0, 0, '3', '6'});
    const auto parsed = ParseDialogInitData(Join({unterminated, kEntry24}));
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 2u);
    EXPECT_EQ((*parsed)[0].text, "36");
    EXPECT_EQ((*parsed)[1].text, "24");
}

class MalformedDialogInitData : public testing::TestWithParam<std::vector<std::byte>> {};

TEST_P(MalformedDialogInitData, IsRejected) {
    EXPECT_FALSE(ParseDialogInitData(GetParam()));
}

// Each case is cut inside an id, a length or the text, or claims text past the end, or carries
// message 0x1234, which maps to nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedDialogInitData,
    testing::Values(Bytes({0xEC}),                                                 // half an id
                    Bytes({0xEC, 0x03, 0x03, 0x04, 3, 0}),                         // half a length
                    Bytes({0xEC, 0x03, 0x03, 0x04, 3, 0, 0, 0, '2'}),              // text cut short
                    Bytes({0xEC, 0x03, 0x03, 0x04, 0xFF, 0xFF, 0xFF, 0xFF, '2'}),  // huge
                    Bytes({0xEC, 0x03, 0x34, 0x12, 1, 0, 0, 0, 0})));  // unknown message

}  // namespace
}  // namespace zendral
