/*
 * Checks the kana conversions and the capture that fills a reading box from what is typed into a
 * name box. The conversion tests call plain functions on strings; the capture tests hook two line
 * edits and send input method and key events straight to the name box, then read both boxes. What
 * is added depends on the compositions seen before a commit, on the committed text, on the caret
 * and on the reading mode. That mode is set for no box in particular, so it outlives a test and
 * the fixture puts it back to 0 before and after each one.
 */
#include "platform/screens/readingCapture.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// The conversion is a sum of flags, and the order in which they apply shows in the results. With
// 36 (32 + 4) "ﾔﾏﾀﾞ" first widens to "ヤマダ" and then becomes "やまだ"; with 24 (16 + 8) "やまだ" first
// becomes "ヤマダ" and then narrows to "ﾔﾏﾀﾞ". Narrowing leaves hiragana alone, so without 16 the
// second would come back unchanged.
TEST(ReadingConversion, TableOfCases) {
    struct Case {
        const char16_t* text;
        int conversion;
        const char16_t* expected;
    };
    const Case cases[] = {
        // to half-width (8): katakana, voiced and semi-voiced marks split, symbols, letters
        {u"ヤマダ", 8, u"ﾔﾏﾀﾞ"},
        {u"ガギグゲゴザジズゼゾダヂヅデドバビブベボ", 8, u"ｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞ"},
        {u"パピプペポ", 8, u"ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ"},
        {u"ヴァイオリン", 8, u"ｳﾞｧｲｵﾘﾝ"},
        {u"キャッシュー・ヲ", 8, u"ｷｬｯｼｭｰ･ｦ"},
        {u"。「」、゛゜", 8, u"｡｢｣､ﾞﾟ"},
        {u"ＡＢＣ　ｘｙｚ１２３！", 8, u"ABC xyz123!"},
        {u"やまだ山田ヵヶヮ", 8, u"やまだ山田ヵヶヮ"},  // no half-width form: unchanged
        // to full-width (4): a following voiced mark joins its kana where a voiced form exists
        {u"ﾔﾏﾀﾞ", 4, u"ヤマダ"},
        {u"ﾊﾞﾊﾟﾊﾋﾟ", 4, u"バパハピ"},
        {u"ｳﾞｧ", 4, u"ヴァ"},
        {u"ｱﾞﾏﾟ", 4, u"ア゛マ゜"},
        {u"ﾞﾀ", 4, u"゛タ"},
        {u"ABC xyz 1!", 4, u"ＡＢＣ　ｘｙｚ　１！"},
        {u"｡｢｣､･ｰ", 4, u"。「」、・ー"},
        // hiragana (32), after the width (36)
        {u"ヤマダ", 36, u"やまだ"},
        {u"ﾔﾏﾀﾞ ﾀﾛｳ", 36, u"やまだ　たろう"},
        {u"キャー", 36, u"きゃー"},
        {u"ヴ", 36, u"ゔ"},
        {u"ABC", 36, u"ＡＢＣ"},
        // katakana (16), before the width
        {u"やまだ", 16, u"ヤマダ"},
        {u"やまだ", 24, u"ﾔﾏﾀﾞ"},
        {u"ヤマダ", 0, u"ヤマダ"},
    };
    for (const Case& c : cases) {
        // Without a length fromUtf16 reads up to the terminating zero, so a row needs none.
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(reading::convertReading(text, c.conversion), QString::fromUtf16(c.expected))
            << text.toStdString() << " / " << c.conversion;
    }
}

TEST(ReadingConversion, HalfAndFullWidthKanaGoBothWays) {
    // Every half-width kana and mark comes back from its full-width form.
    for (char16_t c = 0xFF61; c <= 0xFF9F; ++c) {
        // The braces matter: with QChar(c) in parentheses this line would declare a function named
        // half.
        const QString half(QChar{c});
        EXPECT_EQ(reading::toHalfWidth(reading::toFullWidth(half)), half) << int(c);
    }
    // Every full-width katakana with a half-width form, voiced ones included, comes back.
    for (char16_t c = 0x30A1; c <= 0x30FC; ++c) {
        const QString full(QChar{c});
        // A voiced kana becomes two characters here, "ガ" giving "ｶﾞ", and widening has to join
        // them into one again.
        const QString half = reading::toHalfWidth(full);
        if (half == full) continue;  // ヮ, ヵ, ヶ, ヸ, ヹ
        EXPECT_TRUE(reading::isKanaText(half)) << int(c);
        EXPECT_EQ(reading::toFullWidth(half), full) << int(c);
    }
    // "ヴ" and the iteration marks "ヽヾ" must have hiragana partners too, or they would be lost on
    // the way back.
    EXPECT_EQ(reading::toKatakana(reading::toHiragana(QStringLiteral("アイウエオンヴヽヾ"))), QStringLiteral("アイウエオンヴヽヾ"));
}

// One character that is not kana is enough to refuse the whole text, as the unfinished "ｄ" in
// "やまｄ" does, and an empty text is refused too. The long vowel mark, the middle dot and separate
// half-width voiced marks count as kana.
TEST(ReadingConversion, KanaText) {
    EXPECT_TRUE(reading::isKanaText(QStringLiteral("やまだ")));
    EXPECT_TRUE(reading::isKanaText(QStringLiteral("ジョン・スミス")));
    EXPECT_TRUE(reading::isKanaText(QStringLiteral("ﾔﾏﾀﾞｰ")));
    EXPECT_FALSE(reading::isKanaText(QString()));
    EXPECT_FALSE(reading::isKanaText(QStringLiteral("やまｄ")));
    EXPECT_FALSE(reading::isKanaText(QStringLiteral("山田")));
}

// A name box and its reading box, watched.
class Capture : public ::testing::Test {
protected:
    void SetUp() override {
        reading::setReadingMode(0);
        reading::hookReadingCapture(&name, &reading);
    }
    void TearDown() override { reading::setReadingMode(0); }

    // sendEvent delivers before it returns, so the event can live on the stack and the boxes can
    // be checked right after. An empty text stands for a cancelled composition.
    void preedit(const QString& text) {
        QInputMethodEvent e(text, {});
        QCoreApplication::sendEvent(&name, &e);
    }
    // The event carries no composition text, only the result, which the line edit inserts at its
    // caret.
    void commit(const QString& text) {
        QInputMethodEvent e;
        e.setCommitString(text);
        QCoreApplication::sendEvent(&name, &e);
    }
    // "yamada" typed with the input method open, converted and committed as `result`.
    void typeWithInputMethod(const QStringList& compositions, const QString& result) {
        for (const QString& p : compositions) preedit(p);
        commit(result);
    }
    // The text, not the key code, is what the line edit inserts. The events go to the name box
    // directly, so neither a shown window nor focus is needed.
    void key(Qt::Key k, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, k, mods, text);
        QCoreApplication::sendEvent(&name, &press);
        QKeyEvent release(QEvent::KeyRelease, k, mods, text);
        QCoreApplication::sendEvent(&name, &release);
    }

    // The steps mix kana with unfinished letters and end in the converted "山田", so the reading has
    // to come from "やまだ", the last step that is all kana.
    const QStringList yamada{QStringLiteral("ｙ"), QStringLiteral("や"), QStringLiteral("やｍ"), QStringLiteral("やま"),
                             QStringLiteral("やまｄ"), QStringLiteral("やまだ"), QStringLiteral("山田")};
    QLineEdit name;
    // The field shares its name with the namespace: before "::" the compiler looks only for
    // namespaces, types and templates, so reading::setReadingMode still finds the namespace inside
    // the tests.
    QLineEdit reading;
};

TEST_F(Capture, AConvertedNameFillsTheReadingInTheChosenKanaForm) {
    struct Case {
        int mode;  // 0: no option clicked yet
        const char16_t* expected;
    };
    for (const Case& c : {Case{0, u"ﾔﾏﾀﾞ"}, Case{8, u"ﾔﾏﾀﾞ"}, Case{4, u"ヤマダ"}, Case{36, u"やまだ"}}) {
        SCOPED_TRACE(c.mode);
        // Both boxes are emptied for each mode because readings are appended: a leftover "ﾔﾏﾀﾞ"
        // would stand in front of the next result.
        name.clear();
        reading.clear();
        reading::setReadingMode(c.mode);
        typeWithInputMethod(yamada, QStringLiteral("山田"));
        EXPECT_EQ(name.text(), QStringLiteral("山田"));
        EXPECT_EQ(reading.text(), QString::fromUtf16(c.expected));
    }
    // The next name part is appended; the composition of the first is forgotten.
    name.clear();
    reading.clear();
    reading::setReadingMode(8);
    typeWithInputMethod(yamada, QStringLiteral("山田"));
    typeWithInputMethod({QStringLiteral("た"), QStringLiteral("たろ"), QStringLiteral("たろう"), QStringLiteral("太郎")},
                        QStringLiteral("太郎"));
    EXPECT_EQ(name.text(), QStringLiteral("山田太郎"));
    EXPECT_EQ(reading.text(), QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ"));
}

// In the rows with letters the compositions hold no kana at all, so the expected text can only
// come from the committed result, narrowed by 8 and kept wide by 4.
TEST_F(Capture, WhatTheResultIsDecidesWhatIsAdded) {
    struct Case {
        QStringList compositions;
        QString result;
        int mode;
        QString expected;
    };
    const Case cases[] = {
        // katakana and letters narrow to single bytes: the result itself, converted
        {{QStringLiteral("やまだ"), QStringLiteral("ヤマダ")}, QStringLiteral("ヤマダ"), 8, QStringLiteral("ﾔﾏﾀﾞ")},
        {{QStringLiteral("ｙ"), QStringLiteral("ｙａｍａ")}, QStringLiteral("ｙａｍａ"), 8, QStringLiteral("yama")},
        {{QStringLiteral("ｙ"), QStringLiteral("ｙａｍａ")}, QStringLiteral("ｙａｍａ"), 4, QStringLiteral("ｙａｍａ")},
        // a result left in hiragana: its reading
        {{QStringLiteral("やまだ")}, QStringLiteral("やまだ"), 8, QStringLiteral("ﾔﾏﾀﾞ")},
        {{QStringLiteral("やまだ")}, QStringLiteral("やまだ"), 36, QStringLiteral("やまだ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result.toStdString());
        name.clear();
        reading.clear();
        reading::setReadingMode(c.mode);
        typeWithInputMethod(c.compositions, c.result);
        EXPECT_EQ(reading.text(), c.expected);
    }
}

TEST_F(Capture, CaretAtTheStartPutsTheReadingInFront) {
    name.setText(QStringLiteral("太郎"));
    reading.setText(QStringLiteral("ﾀﾛｳ"));
    // setText leaves the caret at the end, so it has to be moved to the start before typing.
    name.setCursorPosition(0);
    typeWithInputMethod(yamada, QStringLiteral("山田"));
    EXPECT_EQ(name.text(), QStringLiteral("山田太郎"));
    EXPECT_EQ(reading.text(), QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ"));
    // Anywhere else it is appended, also from the middle.
    name.setText(QStringLiteral("山太郎"));
    reading.setText(QStringLiteral("ﾔﾏﾀﾛｳ"));
    name.setCursorPosition(1);
    typeWithInputMethod({QStringLiteral("だ"), QStringLiteral("田")}, QStringLiteral("田"));
    // The name now reads "山田太郎", yet "ﾀﾞ" lands at the end: a caret inside the name is not mapped
    // to a place in the reading.
    EXPECT_EQ(reading.text(), QStringLiteral("ﾔﾏﾀﾛｳﾀﾞ"));
}

TEST_F(Capture, ACompositionStillUnderWayChangesNothing) {
    for (const QString& p : yamada) preedit(p);
    EXPECT_EQ(reading.text(), QString());
    // Cancelled: no result, and the reading kept so far goes with it.
    preedit(QString());
    // The committed text is kanji and the cancelled composition left no kana behind, so there is
    // nothing to add.
    commit(QStringLiteral("山田"));
    EXPECT_EQ(reading.text(), QString());
}

TEST_F(Capture, CharactersTypedWithTheInputMethodClosedAreCopiedAsTheyAre) {
    // Mode 36 would widen letters, "ABC" to "ＡＢＣ", so "Ab1" arriving unchanged shows that typed
    // characters skip the conversion.
    reading::setReadingMode(36);
    key(Qt::Key_A, QStringLiteral("A"));
    key(Qt::Key_B, QStringLiteral("b"));
    key(Qt::Key_1, QStringLiteral("1"));
    EXPECT_EQ(name.text(), QStringLiteral("Ab1"));
    EXPECT_EQ(reading.text(), QStringLiteral("Ab1"));
    // Control characters and shortcuts add nothing.
    key(Qt::Key_Tab, QStringLiteral("\t"));
    key(Qt::Key_Return, QStringLiteral("\r"));
    // Ctrl+A carries the control character 1 as its text, while the Left key below carries none.
    key(Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier);
    key(Qt::Key_Left, QString());
    EXPECT_EQ(reading.text(), QStringLiteral("Ab1"));
}

TEST_F(Capture, EmptyingTheNameEmptiesTheReading) {
    key(Qt::Key_A, QStringLiteral("A"));
    ASSERT_EQ(reading.text(), QStringLiteral("A"));
    key(Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(name.text(), QString());
    EXPECT_EQ(reading.text(), QString());

    // A name that still holds text keeps its reading.
    typeWithInputMethod(yamada, QStringLiteral("山田"));
    // With the caret after "山", Delete removes "田". The reading stays whole, since it is cleared
    // only when the name becomes empty, not cut to match.
    name.setCursorPosition(1);
    key(Qt::Key_Delete, QString());
    EXPECT_EQ(name.text(), QStringLiteral("山"));
    EXPECT_EQ(reading.text(), QStringLiteral("ﾔﾏﾀﾞ"));
}

TEST_F(Capture, OnlyAHookedBoxIsWatched) {
    QLineEdit otherReading;
    reading::hookReadingCapture(&name, &otherReading);  // hooked again: only the reading box changes
    typeWithInputMethod(yamada, QStringLiteral("山田"));
    EXPECT_EQ(reading.text(), QString());
    EXPECT_EQ(otherReading.text(), QStringLiteral("ﾔﾏﾀﾞ"));

    // otherReading goes out of scope before the fixture's name box is destroyed, so the hook is
    // taken off while both still exist.
    reading::unhookReadingCapture(&name);
    EXPECT_EQ(reading::readingCaptureOf(&name), nullptr);
    typeWithInputMethod(yamada, QStringLiteral("山田"));
    // The doubled name proves the second typing did reach the box, so the unchanged reading comes
    // from the unhooking.
    EXPECT_EQ(name.text(), QStringLiteral("山田山田"));
    EXPECT_EQ(otherReading.text(), QStringLiteral("ﾔﾏﾀﾞ"));
}

}  // namespace
