/*
 * Checks that TimeStamp writes hour, minute, second and millisecond unpadded, joined by colons
 * between "..<" and ">", so 9, 5, 3 and 42 give "..<9:5:3:42>".
 */
#include "app/TimeStamp.h"

#include <gtest/gtest.h>

namespace {
TEST(TimeStampTest, PlainNumbersWithoutLeadingZeros) {
    struct Row {
        int h, m, s, ms;
        const char* text;
    } rows[] = {{9, 5, 3, 42, "..<9:5:3:42>"},
                {0, 0, 0, 0, "..<0:0:0:0>"},
                {23, 59, 59, 999, "..<23:59:59:999>"},
                {12, 10, 7, 5, "..<12:10:7:5>"}};
    for (const auto& r : rows) {
        rt::LocalTime t;
        t.hour = r.h;
        t.minute = r.m;
        t.second = r.s;
        t.millisecond = r.ms;
        EXPECT_EQ(TimeStamp(t), r.text);
    }
}
}  // namespace
