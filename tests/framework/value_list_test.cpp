/*
 * Covers value lists read from text files, the text cursor, and shadowed and variable-width text
 * drawing. The base fixture supplies a temporary folder and the null platform, whose recorded
 * system keeps the printed lines. Several settings are globals that outlive a test, so they are
 * put back at the end.
 */
#include <gtest/gtest.h>

#include "framework/errors.h"
#include "framework/text_drawing.h"
#include "framework/value_list.h"
#include "platform/core/errors.h"
#include "platform/graphics/graphics.h"
#include "platform/system/recording_system.h"
#include "temp_dir.h"

namespace {

class ValueListTest : public fwtest::FileTest {
protected:
    void SetUp() override {
        FileTest::SetUp();
        // With graphical errors off, a fatal error reaches the test as a RuntimeError exception,
        // which MissingFileIsFatal catches.
        ccGraphicalErrors = 0;
    }
    void TearDown() override {
        ccGraphicalErrors = 1;
        FileTest::TearDown();
    }
};

TEST_F(ValueListTest, ReadsNameValueLines) {
    dir.Write("values.txt",
              "Speed=12\r\nLives = 3\r\nName\r\nMask=$1F\nBits=%101\nOffset=-7\n"
              "Size=12px\nEmpty=\n\nSpeed=99");
    auto list = TValueList::Create(dir.P("values.txt"));
    // Every line becomes an entry, also the blank one and the second Speed, and both line endings
    // are accepted.
    ASSERT_EQ(list->Count(), 10u);
    // The name keeps its blank before the equals sign, while the blank before the number is
    // ignored.
    EXPECT_EQ(list->GetValueByName(u"Lives ")->value, 3);
    EXPECT_EQ(list->GetValueByName(u"Name")->value, 0);
    // $ marks hexadecimal (1 * 16 + 15 = 31) and % binary (4 + 1 = 5).
    EXPECT_EQ(list->GetValueByName(u"Mask")->value, 31);
    EXPECT_EQ(list->GetValueByName(u"Bits")->value, 5);
    EXPECT_EQ(list->GetValueByName(u"Offset")->value, -7);
    EXPECT_EQ(list->GetValueByName(u"Size")->value, 12);
    // The first of two equal names wins, so 99 is reachable only by index.
    EXPECT_EQ(list->GetValueByName(u"Speed")->value, 12);
    EXPECT_FALSE(list->GetValueByName(u"speed"));
    EXPECT_EQ(list->GetValueByIndex(8)->name, u"");
    EXPECT_EQ(list->GetValueByIndex(0)->name, u"Speed");
    EXPECT_FALSE(list->GetValueByIndex(-1));
    EXPECT_FALSE(list->GetValueByIndex(10));

    auto* sys = plat::RecordedSystem();
    ASSERT_NE(sys, nullptr);
    sys->ClearRecord();
    TValueList three;
    three.AddValue(u"Speed", 12);
    three.AddValue(u"Lives ", 3);
    three.AddTValue(TValue::Create(u"Name", 0));
    three.PrintList();
    EXPECT_EQ(sys->Lines(), (std::vector<String>{u"Speed=12", u"Lives =3", u"Name=0"}));
}

TEST_F(ValueListTest, MissingFileIsFatal) {
    try {
        TValueList::Create(dir.P("None.txt"));
        ADD_FAILURE();
    } catch (const plat::RuntimeError& e) {
        EXPECT_EQ(e.Message(), u"Error loading file " + dir.P("None.txt"));
    }
}

TEST_F(ValueListTest, TextCursorMovesByItsGap) {
    TTextCursor cursor;
    EXPECT_EQ(cursor.linegap, 20);
    cursor.Init(10, 100, 25);
    for (int i = 0; i < 3; ++i) cursor.OutputNL(u"line");
    // Three lines of 25 from 100 give 175.
    EXPECT_EQ(cursor.y, 175);
    EXPECT_EQ(cursor.x, 10);
}

TEST_F(ValueListTest, ShadowedTextLeavesAlphaAtTextAlpha) {
    ccShadowTextSet(2, 2, 0.8f);
    ccTextAlpha = 0.5f;
    plat::SetBlend(plat::SOLIDBLEND);
    plat::SetColor(10, 20, 30);
    plat::SetAlpha(0.9f);
    ccDrawText(u"Hi", 5, 5, 1, 1);
    int r, g, b;
    plat::GetColor(r, g, b);
    EXPECT_EQ(r, 10);
    EXPECT_EQ(b, 30);
    // Colour and blend come back as they were, but alpha stays at ccTextAlpha, not the caller's
    // 0.9.
    EXPECT_FLOAT_EQ(plat::GetAlpha(), 0.5f);
    EXPECT_EQ(plat::GetBlend(), plat::SOLIDBLEND);
    plat::SetAlpha(0.9f);
    ccDrawText(u"Hi", 5, 5, 0, 0);  // a plain draw does not touch the alpha
    EXPECT_FLOAT_EQ(plat::GetAlpha(), 0.9f);
    ccTextAlpha = 1.0f;
    ccShadowTextSet(1, 1, 0.5f);
}

TEST_F(ValueListTest, VariableWidthDigits) {
    const IntArray widths{10, 5, 10, 10, 10, 10, 10, 10, 10, 10};
    const IntArray offsets(10, 0);
    // Digit 1 is 5 wide and 0 is 10, plus one gap of 2 between them: 17.
    EXPECT_FLOAT_EQ(ccDrawNumbersVariableWidthCalcWidth(u"10", widths, offsets, 2, 1), 17.0f);
    EXPECT_FLOAT_EQ(ccDrawNumbersVariableWidthCalcWidth(u"1,0", widths, offsets, 1, 2), 54.0f);
    // The total leaves out the gap after the last character, so empty text ends one gap below
    // zero: -3 * 2 = -6.
    EXPECT_EQ(ccDrawNumbersVariableWidth(u"", 0, 0, nullptr, widths, offsets, 3, 0, 0, 2), -6);
}

}  // namespace
