#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/codec.h"

namespace bs {
namespace {

// A text of one encoding is never taken for the other, and no byte string becomes either unasked.
static_assert(!std::is_constructible_v<GbkText, Utf8Text> &&
              !std::is_constructible_v<Utf8Text, GbkText>);
static_assert(!std::is_convertible_v<std::string, GbkText> &&
              !std::is_convertible_v<const char*, Utf8Text>);

// The codec on plain byte strings, so that the tables read as the bytes they are.
std::string toGbk(const std::string& utf8) {
    return utf8ToGbk(Utf8Text(utf8)).bytes();
}
std::string toUtf8(const std::string& gbk) {
    return gbkToUtf8(GbkText(gbk)).bytes();
}

const std::string kReplacement = "\xef\xbf\xbd";  // U+FFFD

// UTF-8 and code page 936 spellings of the texts the program shows or reads.
const std::vector<std::pair<std::string, std::string>> kTexts = {
    {"", ""},
    {"1800", "1800"},
    {"眨眼哨兵", "\xd5\xa3\xd1\xdb\xc9\xda\xb1\xf8"},
    {"请选择间隔时间", "\xc7\xeb\xd1\xa1\xd4\xf1\xbc\xe4\xb8\xf4\xca\xb1\xbc\xe4"},
    {"提示 :", "\xcc\xe1\xca\xbe :"},
    {"召 唤 眨 眼 哨 兵", "\xd5\xd9 \xbb\xbd \xd5\xa3 \xd1\xdb \xc9\xda \xb1\xf8"},
    {"「 返回 」", "\xa1\xb8 \xb7\xb5\xbb\xd8 \xa1\xb9"},
    {"「 最小化置托盘」", "\xa1\xb8 \xd7\xee\xd0\xa1\xbb\xaf\xd6\xc3\xcd\xd0\xc5\xcc\xa1\xb9"},
    {"５分钟", "\xa3\xb5\xb7\xd6\xd6\xd3"},
    {"　１０", "\xa1\xa1\xa3\xb1\xa3\xb0"},
    {"～☆★￥", "\xa1\xab\xa1\xee\xa1\xef\xa3\xa4"},
    {"é·—", "\xa8\xa6\xa1\xa4\xa1\xaa"},
    {"€", "\x80"},  // the one single-byte character above ASCII in code page 936
    {std::string("a\0b", 3), std::string("a\0b", 3)},
};

TEST(Codec, ConvertsTheProgramsTextsBothWays) {
    for (const auto& [utf8, gbk] : kTexts) {
        EXPECT_EQ(toGbk(utf8), gbk) << utf8;
        EXPECT_EQ(toUtf8(gbk), utf8) << utf8;
    }
}

TEST(Codec, LongTextsGoThroughWhole) {
    std::string utf8;
    std::string gbk;
    for (int i = 0; i < 3000; ++i) {
        utf8 += "眨眼哨兵 " + std::to_string(i);
        gbk += "\xd5\xa3\xd1\xdb\xc9\xda\xb1\xf8 " + std::to_string(i);
    }
    EXPECT_EQ(toGbk(utf8), gbk);
    EXPECT_EQ(toUtf8(gbk), utf8);
}

TEST(Codec, BrokenCodePage936Bytes) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"abc\xb7", "abc"},      // lone lead byte at the end: dropped
        {"\xb7", ""},            //
        {"\xd5\xa3\xd1", "眨"},  // 眨 and half of 眼
        {"\xff", kReplacement},  // never a lead byte
        {"a\xff"
         "b",
         "a" + kReplacement + "b"},  //
        {"\xff\xb7", kReplacement},  // then a lone lead byte
        {"\x81\x30"
         "5",
         kReplacement + "05"},       // an ASCII byte after a lead stays itself
        {"\xfe\xfe", kReplacement},  // a well-formed pair with no character
        {"\xa2\xa0"
         "A",
         kReplacement + "A"},                       //
        {"\xfe\xfe\xd5\xa3", kReplacement + "眨"},  // the pair does not eat into 眨
        {"\x81\xff\xd5\xa3", kReplacement + kReplacement + "眨"},
    };
    for (const auto& [gbk, utf8] : cases) EXPECT_EQ(toUtf8(gbk), utf8);
}

TEST(Codec, WhatCodePage936CannotHoldBecomesAQuestionMark) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"한", "?"},             // Hangul
        {"😀", "?"},              // outside the BMP
        {"a😀眨", "a?\xd5\xa3"},  //
        {"ß眨", "?\xd5\xa3"},    //
        {"\xff", "?"},           // invalid bytes, one ? each
        {"a\xc3", "a?"},         // truncated two-byte sequence
        {"\xe7\x9c"
         "a",
         "??a"},                            // truncated three-byte sequence
        {"\xc0\x80", "??"},                 // overlong NUL
        {"\xe0\x80\xaf", "???"},            // overlong slash
        {"\xed\xa0\x80", "???"},            // UTF-16 surrogate
        {"\xf4\x90\x80\x80", "????"},       // above U+10FFFF
        {"\x80\xe7\x9c\xa8", "?\xd5\xa3"},  // stray continuation byte, 眨
        {"\xe7\x9c\xa8\xe7", "\xd5\xa3?"},  // 眨, then a lead byte alone
        {"a\xf3\xa0\x81\x81z", "a?z"},      // a tag character, U+E0041
        {"\xf3\xa0\x80\x80", "?"},          // U+E0000, the first tag character
        {"\xf3\xa0\x81\xbf", "?"},          // U+E007F, the last
        {"\xf3\xa0\x82\x80", "?"},          // U+E0080, past them
        {"\xf3\xa0\x80M", "???M"},          // the start of a tag character, broken
    };
    for (const auto& [utf8, gbk] : cases) EXPECT_EQ(toGbk(utf8), gbk);
}

TEST(Codec, ThreadsConvertAtTheSameTime) {
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (size_t t = 0; t < failures.size(); ++t) {
        threads.emplace_back([&failures, t] {
            for (int round = 0; round < 500; ++round) {
                for (const auto& [utf8, gbk] : kTexts) {
                    if (toGbk(utf8) != gbk || toUtf8(gbk + "\xff\xb7") != utf8 + kReplacement) {
                        ++failures[t];
                    }
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (int count : failures) EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace bs
