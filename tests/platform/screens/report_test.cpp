#include "platform/report.h"

#include "platform/fonts.h"
#include "platform/reportInternal.h"
#include "platform/screens/reportPreview.h"
#include "platform/screens/ui.h"

#include "fixtures/pdfText.h"
#include "fixtures/screens/widgets.h"

#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// A list in the manner of the program's reports: title block once, headings and rule on every
// page, one row per record, page number at the foot, totals at the end.
report::Report sampleReport() {
    report::Report r;
    r.caption = QStringLiteral("社員一覧");
    auto& rh = r.add(report::Band::ReportHeader, 1320);
    rh.label(QStringLiteral("Label13"), 567, 0, 4560, 567, QStringLiteral("%i")).pt(20.25).bold();
    rh.label(QStringLiteral("Label16"), 5205, 900, 3765, 240, QStringLiteral("Label16")).right();
    QImage picture(150, 214, QImage::Format_RGB32);
    picture.fill(QColor(255, 192, 128));
    rh.image(QStringLiteral("Image1"), 0, 600, 480, 680, picture);
    auto& ph = r.add(report::Band::PageHeader, 300);
    ph.label(QStringLiteral("Label1"), 0, 0, 870, 240, QStringLiteral("Code")).center();
    ph.label(QStringLiteral("Label2"), 1000, 0, 1880, 240, QStringLiteral("氏　　名")).center();
    ph.label(QStringLiteral("Label3"), 3000, 0, 1440, 240, QStringLiteral("入 社 日")).center();
    ph.label(QStringLiteral("Label4"), 4500, 0, 1440, 240, QStringLiteral("基本給")).center();
    ph.hline(QStringLiteral("Line1"), 0, 270, 9000);
    auto& d = r.add(report::Band::Detail, 270);
    d.field(QStringLiteral("Text1"), 60, 0, 870, 240, QStringLiteral("社員Code"), QStringLiteral("000000"));
    d.field(QStringLiteral("Text2"), 1000, 0, 1880, 240, QStringLiteral("氏名"));
    d.field(QStringLiteral("Text3"), 3000, 0, 1440, 240, QStringLiteral("入社日"), QStringLiteral("yyyy\"年\"M\"月\"d\"日\""));
    d.field(QStringLiteral("Text4"), 4500, 0, 1440, 240, QStringLiteral("基本給"), QStringLiteral("#,##0")).right();
    d.vline(QStringLiteral("Line2"), 0, 0, 270);
    auto& pf = r.add(report::Band::PageFooter, 540);
    pf.label(QStringLiteral("Label14"), 4300, 300, 1440, 240, QStringLiteral("- %p -"));
    auto& rf = r.add(report::Band::ReportFooter, 600);
    rf.label(QStringLiteral("Label20"), 0, 60, 1440, 240, QStringLiteral("【合計】")).framed();
    rf.box(QStringLiteral("Shape1"), 4400, 30, 1640, 560);
    rf.sum(QStringLiteral("Function1"), 4500, 60, 1440, 240, QStringLiteral("基本給"), QStringLiteral("#,##0")).right();
    rf.average(QStringLiteral("Function2"), 4500, 330, 1440, 240, QStringLiteral("基本給"), QStringLiteral("#,##0")).right();
    return r;
}

report::Rows sampleRows(int n) {
    report::Rows rows({QStringLiteral("社員Code"), QStringLiteral("氏名"), QStringLiteral("入社日"), QStringLiteral("基本給")});
    for (int i = 1; i <= n; ++i)
        rows.append({QString::number(i), QStringLiteral("社員%1").arg(i), QStringLiteral("2018-12-10"), 200000 + i});
    return rows;
}

}  // namespace

TEST(Report, PagesRepeatTheHeadingsNumberThePagesAndTotalAllRows) {
    report::Report r = sampleReport();
    r.data = sampleRows(120);
    r.control(QStringLiteral("Label16")).caption = QStringLiteral("株式会社サンプル");
    const report::Document doc = report::layout(r);

    ASSERT_GE(doc.pages.size(), 3u);
    // The title block prints once, on the first page; the headings on every page.
    EXPECT_EQ(doc.texts(QStringLiteral("Label13")), QStringList{QStringLiteral("社員一覧")});
    EXPECT_EQ(doc.texts(QStringLiteral("Label16")), QStringList{QStringLiteral("株式会社サンプル")});
    const int footerTop = doc.body.height() - 540;
    for (const report::Page& page : doc.pages) {
        ASSERT_NE(page.text(QStringLiteral("Label2")), nullptr) << "page " << page.number;
        EXPECT_EQ(page.text(QStringLiteral("Label14"))->text, QStringLiteral("- %1 -").arg(page.number));
        EXPECT_EQ(page.text(QStringLiteral("Label14"))->rect.top(), footerTop + 300);
        // No row runs into the foot of the page.
        for (const report::TextRun& t : page.texts) {
            if (t.section == QLatin1String("Section1")) {
                EXPECT_LE(t.rect.bottom(), footerTop);
            }
        }
    }
    // The page header of a later page starts at the top; on the first it follows the title block.
    EXPECT_EQ(doc.pages[0].text(QStringLiteral("Label1"))->rect.top(), 1320);
    EXPECT_EQ(doc.pages[1].text(QStringLiteral("Label1"))->rect.top(), 0);
    EXPECT_EQ(doc.pages[1].text(QStringLiteral("Text1"))->rect.top(), 300);

    // Every row once, in order, formatted.
    const QStringList codes = doc.texts(QStringLiteral("Text1"));
    ASSERT_EQ(codes.size(), 120);
    EXPECT_EQ(codes.front(), QStringLiteral("000001"));
    EXPECT_EQ(codes.back(), QStringLiteral("000120"));
    EXPECT_EQ(doc.texts(QStringLiteral("Text3")).front(), QStringLiteral("2018年12月10日"));
    EXPECT_EQ(doc.texts(QStringLiteral("Text4")).front(), QStringLiteral("200,001"));

    // Sum and average over all rows, on the last page only: 120 × 200000 + 7260, 200060.5.
    EXPECT_EQ(doc.texts(QStringLiteral("Function1")), QStringList{QStringLiteral("24,007,260")});
    EXPECT_EQ(doc.texts(QStringLiteral("Function2")), QStringList{QStringLiteral("200,061")});
    EXPECT_NE(doc.pages.back().text(QStringLiteral("Function1")), nullptr);
}

TEST(Report, AReportWithoutRowsStillPrintsItsFrame) {
    report::Report r = sampleReport();
    r.data = sampleRows(0);
    const report::Document doc = report::layout(r);
    ASSERT_EQ(doc.pages.size(), 1u);
    const report::Page& page = doc.pages[0];
    EXPECT_TRUE(page.contains(QStringLiteral("社員一覧")));
    EXPECT_TRUE(page.contains(QStringLiteral("Code")));
    EXPECT_TRUE(page.contains(QStringLiteral("- 1 -")));
    EXPECT_EQ(page.text(QStringLiteral("Function1"))->text, QStringLiteral("0"));
    EXPECT_EQ(page.text(QStringLiteral("Function2"))->text, QString());
    EXPECT_TRUE(doc.texts(QStringLiteral("Text1")).isEmpty());
}

TEST(Report, AKeptTogetherBandNeverSplitsAndAnotherMay) {
    // Rows of 1000 twips with a line of text at their top and at their foot.
    auto make = [](bool keep) {
        report::Report r;
        auto& d = r.add(report::Band::Detail, 1000);
        d.keepTogether = keep;
        d.field(QStringLiteral("Top"), 0, 0, 1000, 240, QStringLiteral("n"));
        d.field(QStringLiteral("Foot"), 0, 760, 1000, 240, QStringLiteral("n"));
        d.vline(QStringLiteral("Rule"), 0, 0, 1000);
        r.add(report::Band::PageFooter, 500).label(QStringLiteral("Page"), 0, 0, 1000, 240, QStringLiteral("%p"));
        r.data = report::Rows({QStringLiteral("n")});
        for (int i = 1; i <= 40; ++i) r.data.append({i});
        return r;
    };
    auto pageOf = [](const report::Document& doc, const QString& control, const QString& text) {
        for (const report::Page& p : doc.pages)
            for (const report::TextRun& t : p.texts)
                if (t.control == control && t.text == text) return p.number;
        return 0;
    };
    const report::Document kept = report::layout(make(true));
    ASSERT_GT(kept.pages.size(), 1u);
    for (int i = 1; i <= 40; ++i)
        EXPECT_EQ(pageOf(kept, QStringLiteral("Top"), QString::number(i)), pageOf(kept, QStringLiteral("Foot"), QString::number(i)))
            << "row " << i;

    // 13 whole rows fit above the foot, and the top of the 14th.
    const report::Document split = report::layout(make(false));
    const int room = split.body.height() - 500 - 13000;
    ASSERT_GT(room, 240);
    ASSERT_LT(room, 760);
    EXPECT_EQ(pageOf(split, QStringLiteral("Top"), QStringLiteral("14")), 1);
    EXPECT_EQ(pageOf(split, QStringLiteral("Foot"), QStringLiteral("14")), 2);
    // The rule of the split row runs to the foot of the first page and on from the top of the next.
    const auto& rules1 = split.pages[0].lines;
    EXPECT_EQ(rules1.back().to.y(), split.body.height() - 500);
    EXPECT_EQ(split.pages[1].lines.front().from.y(), 0);
    EXPECT_EQ(split.pages[1].text(QStringLiteral("Foot"))->rect.top(), 760 - room);
}

// Under a tall report header, a row kept together that the rest of the first page cannot hold, but
// a page can, starts the next page whole, below its page header; it is neither cut nor drawn over
// the page footer. A row not kept together fills the first page as before.
TEST(Report, UnderTheReportHeaderARowKeptTogetherThatDoesNotFitStartsTheNextPage) {
    auto make = [](bool keep) {
        report::Report r;
        r.add(report::Band::ReportHeader, 9000).label(QStringLiteral("Title"), 0, 0, 3000, 240, QStringLiteral("表題"));
        r.add(report::Band::PageHeader, 300).label(QStringLiteral("Heading"), 0, 0, 1000, 240, QStringLiteral("見出し"));
        auto& d = r.add(report::Band::Detail, 6000);
        d.keepTogether = keep;
        d.field(QStringLiteral("Top"), 0, 0, 1000, 240, QStringLiteral("n"));
        d.field(QStringLiteral("Foot"), 0, 5760, 1000, 240, QStringLiteral("n"));
        r.add(report::Band::PageFooter, 500).label(QStringLiteral("Page"), 0, 0, 1000, 240, QStringLiteral("%p"));
        r.data = report::Rows({QStringLiteral("n")});
        for (int i = 1; i <= 3; ++i) r.data.append({i});
        return r;
    };
    const report::Report keptReport = make(true);
    const report::Document kept = report::layout(keptReport);
    // The first page has room for less than a row under its headers, a page for two rows.
    const int roomUnderTheHeaders = kept.body.height() - 500 - 9300;
    ASSERT_LT(roomUnderTheHeaders, 6000);
    ASSERT_GE(kept.body.height() - 500 - 300, 12000);
    EXPECT_EQ(kept.scale, 1);
    EXPECT_EQ(kept.pages[0].text(QStringLiteral("Top")), nullptr);
    EXPECT_TRUE(fixtures::keptTogetherBandsPrintWhole(keptReport, kept));
    EXPECT_TRUE(fixtures::drawnInsideTheBody(kept));
    ASSERT_EQ(kept.pages.size(), 3u);
    EXPECT_EQ(kept.pages[1].text(QStringLiteral("Top"))->rect.top(), 300);
    EXPECT_EQ(kept.pages[1].texts.size(), 6);  // the heading, two rows whole, the page number

    const report::Document split = report::layout(make(false));
    EXPECT_NE(split.pages[0].text(QStringLiteral("Top")), nullptr);
    EXPECT_EQ(split.pages[0].text(QStringLiteral("Foot")), nullptr);
}

TEST(Report, TheReportFooterMovesWholeToANewPageWhenItDoesNotFit) {
    report::Report r;
    auto& d = r.add(report::Band::Detail, 1000);
    d.field(QStringLiteral("Text1"), 0, 0, 1000, 240, QStringLiteral("n"));
    auto& rf = r.add(report::Band::ReportFooter, 2000);
    rf.sum(QStringLiteral("Function1"), 0, 0, 1000, 240, QStringLiteral("n"));
    rf.label(QStringLiteral("Label1"), 0, 1760, 1000, 240, QStringLiteral("end"));
    r.data = report::Rows({QStringLiteral("n")});
    for (int i = 1; i <= 13; ++i) r.data.append({i});  // 13000 of the body's 13960 twips
    const report::Document doc = report::layout(r);
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(doc.pages[1].text(QStringLiteral("Function1"))->text, QStringLiteral("91"));
    EXPECT_EQ(doc.pages[1].text(QStringLiteral("Function1"))->rect.top(), 0);
    EXPECT_NE(doc.pages[1].text(QStringLiteral("Label1")), nullptr);
}

TEST(Report, RunTimeChangesHoldForOneShowingOnly) {
    {
        report::Report r = sampleReport();
        r.data = sampleRows(3);
        r.control(QStringLiteral("Text4")).visible = false;
        r.control(QStringLiteral("Label4")).visible = false;
        r.control(QStringLiteral("Line1")).width = 5880;
        r.control(QStringLiteral("Text2")).dataField = QStringLiteral("入社日");
        r.control(QStringLiteral("Text2")).format = QStringLiteral("yyyy/m/d");
        r.control(QStringLiteral("Text1")).left = 100;
        r.control(QStringLiteral("Text1")).font.size = 6.75;
        r.section(QStringLiteral("Section2")).control(QStringLiteral("Label3")).caption = QStringLiteral("生年月日");
        const report::Document doc = report::layout(r);
        const report::Page& page = doc.pages[0];
        EXPECT_EQ(page.text(QStringLiteral("Text4")), nullptr);
        EXPECT_FALSE(page.contains(QStringLiteral("基本給")));
        EXPECT_EQ(page.lines.front().to.x(), 5880);
        EXPECT_EQ(page.text(QStringLiteral("Text2"))->text, QStringLiteral("2018/12/10"));
        EXPECT_EQ(page.text(QStringLiteral("Text1"))->rect.left(), 100);
        EXPECT_DOUBLE_EQ(page.text(QStringLiteral("Text1"))->size, 6.75);
        EXPECT_DOUBLE_EQ(page.text(QStringLiteral("Text2"))->size, 9);
        EXPECT_EQ(page.text(QStringLiteral("Label3"))->text, QStringLiteral("生年月日"));
    }
    // The next showing starts from the layout as designed.
    report::Report again = sampleReport();
    again.data = sampleRows(3);
    const report::Document doc = report::layout(again);
    EXPECT_EQ(doc.texts(QStringLiteral("Text4")).size(), 3);
    EXPECT_TRUE(doc.pages[0].contains(QStringLiteral("基本給")));
    EXPECT_EQ(doc.pages[0].text(QStringLiteral("Text2"))->text, QStringLiteral("社員1"));
}

TEST(Report, NamesAndColumnsThatDoNotExistAreErrors) {
    report::Report r = sampleReport();
    r.data = sampleRows(2);
    EXPECT_THROW(r.control(QStringLiteral("Label99")), Error);
    EXPECT_THROW(r.section(QStringLiteral("Section9")), Error);
    EXPECT_THROW(r.section(QStringLiteral("Section1")).control(QStringLiteral("Label1")), Error);
    r.control(QStringLiteral("Text2")).dataField = QStringLiteral("家族氏名");
    try {
        report::layout(r);
        FAIL() << "a missing column must be refused";
    } catch (const Error& e) {
        EXPECT_TRUE(e.detail().contains(QStringLiteral("家族氏名")));
    }
    // A hidden control's binding is not read.
    r.control(QStringLiteral("Text2")).visible = false;
    EXPECT_NO_THROW(report::layout(r));
    // A function over text that is not a number.
    r.control(QStringLiteral("Function1")).dataField = QStringLiteral("氏名");
    EXPECT_THROW(report::layout(r), Error);
}

TEST(Report, FunctionsAddExactlyAndSkipEmptyValues) {
    struct Case {
        QVariantList values;
        QString format;
        QString sum, average;
    };
    const std::vector<Case> cases = {
        {{1, 2}, QStringLiteral("#,##0"), QStringLiteral("3"), QStringLiteral("2")},         // 1.5 rounds up
        {{-1, -2}, QStringLiteral("#,##0"), QStringLiteral("-3"), QStringLiteral("-2")},     // away from zero
        {{10, QVariant(), QString(), 20}, QStringLiteral("#,##0"), QStringLiteral("30"), QStringLiteral("15")},
        {{0.1, 0.2, 0.7}, QStringLiteral("#,##0.00"), QStringLiteral("1.00"), QStringLiteral("0.33")},
        {{QStringLiteral("1,234"), 1000000}, QStringLiteral("##,##0"), QStringLiteral("1,001,234"), QStringLiteral("500,617")},
        {{2, 3, 3}, QString(), QStringLiteral("8"), QStringLiteral("2.6667")},
        {{}, QStringLiteral("#,##0"), QStringLiteral("0"), QString()},
    };
    for (const Case& c : cases) {
        report::Report r;
        auto& rf = r.add(report::Band::ReportFooter, 300);
        rf.sum(QStringLiteral("Sum"), 0, 0, 1000, 240, QStringLiteral("v"), c.format);
        rf.average(QStringLiteral("Avg"), 1000, 0, 1000, 240, QStringLiteral("v"), c.format);
        r.data = report::Rows({QStringLiteral("V")});  // names match without regard to case
        for (const QVariant& v : c.values) r.data.append({v});
        const report::Document doc = report::layout(r);
        EXPECT_EQ(doc.texts(QStringLiteral("Sum")), QStringList{c.sum}) << c.values.size();
        EXPECT_EQ(doc.texts(QStringLiteral("Avg")), QStringList{c.average}) << c.values.size();
    }
}

TEST(Report, FormatsAsTheLayoutsNameThem) {
    struct Case {
        QVariant value;
        QString format;
        QString text;
    };
    const std::vector<Case> cases = {
        {1234567, QStringLiteral("#,##0"), QStringLiteral("1,234,567")},
        {-300000, QStringLiteral("##,##0"), QStringLiteral("-300,000")},
        {0, QStringLiteral("#,##0"), QStringLiteral("0")},
        {12499.5, QStringLiteral("#,##0"), QStringLiteral("12,500")},
        {QStringLiteral("2500"), QStringLiteral("#,##0"), QStringLiteral("2,500")},
        {QVariant(), QStringLiteral("#,##0"), QString()},
        {QString(), QStringLiteral("#,##0"), QString()},
        {QStringLiteral("1"), QStringLiteral("00"), QStringLiteral("01")},
        {QStringLiteral("12"), QStringLiteral("0000"), QStringLiteral("0012")},
        {QStringLiteral("123"), QStringLiteral("000000"), QStringLiteral("000123")},
        {QStringLiteral("A1"), QStringLiteral("00"), QStringLiteral("A1")},
        {1.5, QStringLiteral("0.0"), QStringLiteral("1.5")},
        {0.25, QStringLiteral("0.00%"), QStringLiteral("25.00%")},
        {80000.0 / 580000.0, QStringLiteral("0.00%"), QStringLiteral("13.79%")},
        {0.000049, QStringLiteral("0.00%"), QStringLiteral("0.00%")},
        {12.3456, QStringLiteral("##,##0.00%"), QStringLiteral("1,234.56%")},
        {QStringLiteral("2018-12-10"), QStringLiteral("yyyy\"年\"M\"月\"d\"日\""), QStringLiteral("2018年12月10日")},
        {QStringLiteral("2019-04-01 00:00:00"), QStringLiteral("yyyy年m月d日"), QStringLiteral("2019年4月1日")},
        {QDate(2010, 1, 5), QStringLiteral("yyyy/m/d"), QStringLiteral("2010/1/5")},
        {QDate(2010, 1, 5), QStringLiteral("yyyy/mm/dd"), QStringLiteral("2010/01/05")},
        {QDate(2010, 1, 5), QStringLiteral("Long Date"), QStringLiteral("2010年1月5日")},
        {QStringLiteral("未定"), QStringLiteral("yyyy/m/d"), QStringLiteral("未定")},
        {QStringLiteral("賃金設計"), QString(), QStringLiteral("賃金設計")},
        {42, QString(), QStringLiteral("42")},
        {1234.5, QString(), QStringLiteral("1234.5")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(report::formatValue(c.value, c.format), c.text) << c.value.toString().toStdString() << " / "
                                                                   << c.format.toStdString();
}

TEST(Report, PageVariablesAndTheReportCaption) {
    report::Report r = sampleReport();
    r.caption = QStringLiteral("資格・免許保有状況一覧");
    r.control(QStringLiteral("Label14")).caption = QStringLiteral("%p / %P");
    r.data = sampleRows(120);
    const report::Document doc = report::layout(r);
    const int n = int(doc.pages.size());
    EXPECT_EQ(doc.title, QStringLiteral("資格・免許保有状況一覧"));
    EXPECT_EQ(doc.texts(QStringLiteral("Label13")).front(), QStringLiteral("資格・免許保有状況一覧"));
    EXPECT_EQ(doc.pages.back().text(QStringLiteral("Label14"))->text, QStringLiteral("%1 / %1").arg(n));
    // A data value is printed as it is, even when it looks like a page variable.
    r.data = report::Rows({QStringLiteral("社員Code"), QStringLiteral("氏名"), QStringLiteral("入社日"), QStringLiteral("基本給")});
    r.data.append({QStringLiteral("1"), QStringLiteral("%p"), QVariant(), 1});
    EXPECT_EQ(report::layout(r).texts(QStringLiteral("Text2")), QStringList{QStringLiteral("%p")});
}

TEST(Report, AGrowingTextWrapsAndPushesTheBandDown) {
    report::Report r;
    auto& d = r.add(report::Band::Detail, 300);
    d.field(QStringLiteral("Text1"), 0, 0, 3000, 240, QStringLiteral("コメント")).grows();
    d.hline(QStringLiteral("Line1"), 0, 290, 3000);
    r.data = report::Rows({QStringLiteral("コメント")});
    r.data.append({QStringLiteral("所定内賃金に対する諸手当割合が高く、基本給の比重が低いため、賞与や退職金の算定基礎が小さくなっています。")});
    r.data.append({QStringLiteral("短い文")});
    const report::Document doc = report::layout(r);
    const report::Page& page = doc.pages[0];
    const report::TextRun* first = page.text(QStringLiteral("Text1"));
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->rect.height(), 240);
    const int growth = first->rect.height() - 240;
    // The rule under the first row moved down with it, and the second row follows the grown band.
    EXPECT_EQ(page.lines[0].from.y(), 290 + growth);
    EXPECT_EQ(page.texts[1].rect.top(), 300 + growth);
    EXPECT_EQ(page.texts[1].rect.height(), 240);
}

namespace {

// How wide a text run's text is on one line, and what it takes wrapped within its rect, as
// the painter sets it.
double lineWidth(const report::TextRun& t) {
    return QFontMetricsF(report::detail::qfont(t)).horizontalAdvance(t.text);
}
QSizeF wrappedSize(const report::TextRun& t) {
    return QFontMetricsF(report::detail::qfont(t))
        .boundingRect(QRectF(0, 0, t.rect.width(), 1e9), report::detail::textFlags(t), t.text)
        .size();
}

}  // namespace

// A text wider than its place is set smaller on one line, down to the least size (5.5 points,
// or half the layout's size where that is more); below it, it wraps within its place at that
// size; and where even that does not hold it, smaller still until it lies whole in its place. A
// text that fits is set as the layout sets it, and a growing text wraps, between any two
// characters where a word is longer than its line.
TEST(Report, ATextWiderThanItsPlaceIsSetSmallerOrWrappedWithinIt) {
    enum class Fit { AsLaidOut, OneLine, WrappedAtTheLeast, SmallerStill };
    const struct {
        const char* what;
        const char* text;
        int width, height;  // in twips; a width of 0: the text's width on one line, divided by `wider`
        double points;
        Fit expected;
        double least;
        double wider = 1;
    } cases[] = {
        {"a name that fits", "山田　太郎", 1880, 240, 9, Fit::AsLaidOut, 5.5},
        {"a name as wide as its place", "ＷＷＷＷＷ", 0, 240, 9, Fit::AsLaidOut, 5.5},
        {"a long Latin name", "Christopher Wellington", 1880, 240, 9, Fit::OneLine, 5.5},
        {"a Latin name 1 % wider than its place", "Christopher Wellington", 0, 240, 9, Fit::OneLine, 5.5, 1.01},
        {"20 W in the register's name", "WWWWWWWWWWWWWWWWWWWW", 1880, 240, 9, Fit::WrappedAtTheLeast, 5.5},
        {"a title, set down to half its size", "WWWWWWWWWWWWWWWW", 3405, 570, 20.25, Fit::OneLine, 10.125},
        {"a title below half its size", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 3405, 570, 20.25, Fit::WrappedAtTheLeast, 10.125},
        {"20 Ｗ in a cell of one line", "ＷＷＷＷＷＷＷＷＷＷＷＷＷＷＷＷＷＷＷＷ", 1440, 210, 9, Fit::SmallerStill, 5.5},
        {"a code in a narrow column", "000123000123", 375, 210, 9, Fit::SmallerStill, 5.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        report::Report r;
        auto& d = r.add(report::Band::Detail, 600);
        report::TextRun given;
        given.text = QString::fromUtf8(c.text);
        given.face = report::fontFace(r.font.name);
        given.size = c.points;
        const int width = c.width > 0 ? c.width : int(std::ceil(lineWidth(given) / c.wider));
        d.field(QStringLiteral("Text1"), 100, 30, width, c.height, QStringLiteral("名前")).pt(c.points);
        d.label(QStringLiteral("Label1"), 100 + width, 30, 1000, c.height, QStringLiteral("右隣"));
        r.data = report::Rows({QStringLiteral("名前")});
        r.data.append({given.text});
        const report::Page page = report::layout(r).pages[0];
        const report::TextRun& t = *page.text(QStringLiteral("Text1"));
        EXPECT_EQ(t.text, given.text);
        EXPECT_EQ(page.text(QStringLiteral("Label1"))->size, 9);  // the neighbour as it is
        const QRect place(100, 30, width, c.height);
        EXPECT_TRUE(place.contains(t.rect)) << t.rect.left() << ", " << t.rect.top() << " " << t.rect.width() << " x "
                                            << t.rect.height();
        switch (c.expected) {
        case Fit::AsLaidOut:
            EXPECT_EQ(t.size, c.points);
            EXPECT_FALSE(t.wrap);
            EXPECT_EQ(t.rect, place);
            break;
        case Fit::OneLine: {
            EXPECT_LT(t.size, c.points);
            EXPECT_GE(t.size, c.least);
            EXPECT_FALSE(t.wrap);
            EXPECT_LE(lineWidth(t), width);
            report::TextRun larger = t;
            larger.size += 0.05;  // a twip more: too wide
            EXPECT_GT(lineWidth(larger), width);
            // On the baseline of the layout's size: lowered by what the smaller face stands lower.
            given.size = c.points;
            const double lowered = QFontMetricsF(report::detail::qfont(given)).ascent() -
                                   QFontMetricsF(report::detail::qfont(t)).ascent();
            EXPECT_NEAR(t.rect.top() - place.top(), lowered, 1);
            EXPECT_EQ(t.rect.bottom(), place.bottom());
            break;
        }
        case Fit::WrappedAtTheLeast:
            EXPECT_NEAR(t.size, c.least, 0.05);  // in whole twips
            EXPECT_TRUE(t.wrap);
            EXPECT_LE(wrappedSize(t).width(), width);
            EXPECT_LE(wrappedSize(t).height(), c.height);
            EXPECT_GT(wrappedSize(t).height(), QFontMetricsF(report::detail::qfont(t)).height() * 1.5);  // two lines
            break;
        case Fit::SmallerStill:
            EXPECT_LT(t.size, c.least);
            EXPECT_LE(wrappedSize(t).width(), width);
            EXPECT_LE(wrappedSize(t).height(), c.height);
            break;
        }
    }

    // A growing text: a word longer than its line breaks anywhere, within the width, and the band grows.
    report::Report r;
    auto& d = r.add(report::Band::Detail, 300);
    d.field(QStringLiteral("Text1"), 0, 0, 3000, 240, QStringLiteral("コメント")).grows();
    r.data = report::Rows({QStringLiteral("コメント")});
    r.data.append({QString(80, QLatin1Char('W'))});
    r.data.append({QStringLiteral("短い文")});
    const report::Page page = report::layout(r).pages[0];
    const report::TextRun& grown = page.texts[0];
    EXPECT_EQ(grown.size, 9);
    EXPECT_TRUE(grown.wrap && grown.wrapAnywhere);
    EXPECT_LE(wrappedSize(grown).width(), 3000);
    EXPECT_GE(grown.rect.height(), std::ceil(wrappedSize(grown).height()) - 1);
    EXPECT_GT(grown.rect.height(), 240 * 2);
    EXPECT_EQ(page.texts[1].rect.top(), grown.rect.height() + 60);
    EXPECT_FALSE(page.texts[1].wrapAnywhere);
}

TEST(Report, JapaneseLayoutFontsMapToTheFacesMadeToTheirMetrics) {
    // The IPA faces (fonts-ipafont-gothic, fonts-ipafont-mincho) are installed with the program.
    const struct {
        const char* name;
        const char* face;
    } cases[] = {
        {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"ＭＳ ゴシック", "IPAGothic"}, {"ＭＳ Ｐ明朝", "IPAPMincho"},
        {"ＭＳ 明朝", "IPAMincho"},        {"MS PGothic", "IPAPGothic"},  {"MS Gothic", "IPAGothic"},
        {"MS Mincho", "IPAMincho"},       {"ＭＳ UI Gothic", "IPAPGothic"}, {"HGｺﾞｼｯｸM", "IPAPGothic"},
        {"", "IPAPGothic"},               {"Noto Sans CJK JP", "Noto Sans CJK JP"}, {"DejaVu Sans", "DejaVu Sans"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(report::fontFace(QString::fromUtf8(c.name)), QString::fromUtf8(c.face)) << c.name;
        EXPECT_EQ(fonts::face(QString::fromUtf8(c.name)), QString::fromUtf8(c.face)) << c.name;
    }
    report::Report r = sampleReport();
    r.data = sampleRows(1);
    r.control(QStringLiteral("Text2")).face(QStringLiteral("ＭＳ 明朝"));
    const report::Page page = report::layout(r).pages[0];
    EXPECT_EQ(page.text(QStringLiteral("Label13"))->face, QStringLiteral("IPAPGothic"));  // the report's font
    EXPECT_EQ(page.text(QStringLiteral("Text2"))->face, QStringLiteral("IPAMincho"));
}

namespace {

// Texts a list prints, with every ideograph that a CJK face may draw with the glyph of a
// radical (一 日 人 金 大 木 ... and the radicals' other ideographs), the full-width forms that
// a face may share with another character (～ ￥ ― ￣ ･), half-width katakana, names, codes,
// amounts and dates.
report::Rows readBackRows() {
    QString ideographs;
    for (char16_t radical = 0x2E80; radical <= 0x2FD5; ++radical) {
        const QString c = QString(QChar(radical)).normalized(QString::NormalizationForm_KC);
        if (c != QString(QChar(radical))) ideographs += c;
    }
    ideographs += QStringLiteral("母民龟西長青竜歯斉亀");
    report::Rows rows({QStringLiteral("社員Code"), QStringLiteral("氏名"), QStringLiteral("入社日"), QStringLiteral("基本給")});
    for (int i = 1; i <= 120; ++i)
        rows.append({QString::number(i), QStringLiteral("山田　太郎%1").arg(i), QStringLiteral("2018-12-10"), 200000 + i * 1237});
    for (qsizetype at = 0; at < ideographs.size(); at += 8)
        rows.append({QStringLiteral("0012"), ideographs.mid(at, 8), QStringLiteral("2024-04-01"), 0});
    rows.append({QStringLiteral("000012"), QStringLiteral("4月～6月 ￥1,000 ―￣･ ﾊﾟｽﾜｰﾄﾞ・髙橋"), QStringLiteral("1999-01-31"), -12345});
    return rows;
}

}  // namespace

TEST(Report, ASavedPdfReadsBackAsTheTextPrintedWhateverTheFace) {
    QTemporaryDir dir;
    // The report's own face (IPAPGothic), and faces that draw radicals and ideographs alike
    // (Noto CJK, where the IPA faces are missing).
    for (const QString& font : {QString(), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Serif CJK JP")}) {
        report::Report r = sampleReport();
        r.data = readBackRows();
        r.control(QStringLiteral("Label16")).caption = QStringLiteral("株式会社山田商事");
        // Codes of letters and digits only in the IPA faces: Noto CJK draws a digit that follows
        // a Latin letter ("A1") with a glyph no character maps to, for which Qt's PDF writer
        // writes no text at all (it reads back as nothing).
        if (font.isEmpty())
            r.data.append({QStringLiteral("A-01"), QStringLiteral("B2棟"), QStringLiteral("2024-04-01"), 1});
        else
            r.font.name = font;
        EXPECT_TRUE(fixtures::savedPdfReadsBack(r, dir.filePath(QStringLiteral("list.pdf")))) << font.toStdString();
    }
}

TEST(Report, APdfPrintedFromThePreviewReadsBackAsTheTextPrinted) {
    QTemporaryDir dir;
    report::Report r = sampleReport();
    r.font.name = QStringLiteral("Noto Sans CJK JP");
    r.data = readBackRows();
    r.control(QStringLiteral("Label16")).caption = QStringLiteral("株式会社山田商事");
    report::PreviewDialog preview(r);
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    ui::ScriptedHandler script;
    script.onNextForm([&](QDialog& printDialog) { fixtures::printToPdf(printDialog, pdf); });
    preview.print();  // what the preview's print button does
    EXPECT_TRUE(fixtures::pdfReadsBack(preview.document(), pdf));
}

// A long report tells how far it has come: each page as it is begun, and as it is painted.
TEST(Report, LayingOutAndPaintingTellHowFarTheyHaveCome) {
    report::Report r = sampleReport();
    r.data = sampleRows(150);
    QList<int> laidOut, painted;
    const report::Document doc = report::layout(r, r.pageLayout(), [&](int pages) { laidOut << pages; });
    QList<int> everyPage;
    for (int page = 1; page <= int(doc.pages.size()); ++page) everyPage << page;
    ASSERT_GT(everyPage.size(), 2);
    EXPECT_EQ(laidOut, everyPage);
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setPageLayout(doc.pageLayout);
    report::paint(doc, writer, [&](int pages) { painted << pages; });
    EXPECT_EQ(painted, everyPage);
}

TEST(Report, RowsComeFromAQueryAndOutliveTheTable) {
    const QString name = QStringLiteral("report_rows_test");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE Scratch (基準日 TEXT, 内容 TEXT, 金額 NUMERIC)")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Scratch VALUES ('2019-04-01','追加変更',1500.5), ('2018-12-10','賃金設計',NULL)")));
        report::Report r;
        auto& d = r.add(report::Band::Detail, 270);
        d.field(QStringLiteral("Text1"), 0, 0, 1440, 240, QStringLiteral("基準日"), QStringLiteral("yyyy\"年\"M\"月\"d\"日\""));
        d.field(QStringLiteral("Text2"), 2000, 0, 1440, 240, QStringLiteral("内容"));
        d.field(QStringLiteral("Text3"), 4000, 0, 1440, 240, QStringLiteral("金額"), QStringLiteral("#,##0"));
        r.data = report::Rows::fromSql(db, QStringLiteral("SELECT * FROM Scratch WHERE 内容 <> ? ORDER BY 基準日"),
                                       {QStringLiteral("x")});
        ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE Scratch")));
        EXPECT_EQ(r.data.size(), 2);
        const report::Document doc = report::layout(r);
        EXPECT_EQ(doc.texts(QStringLiteral("Text1")), (QStringList{QStringLiteral("2018年12月10日"), QStringLiteral("2019年4月1日")}));
        EXPECT_EQ(doc.texts(QStringLiteral("Text2")), (QStringList{QStringLiteral("賃金設計"), QStringLiteral("追加変更")}));
        EXPECT_EQ(doc.texts(QStringLiteral("Text3")), (QStringList{QString(), QStringLiteral("1,501")}));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Rows may read their values from a list kept elsewhere: the fields print what the source
// gives, and the totals read its numbers, each column once however many functions total it.
TEST(Report, RowsFromASourcePrintAndTotalItsValues) {
    struct Amounts final : report::RowSource {
        std::vector<std::optional<qint64>> yen{1200, std::nullopt, 300};
        mutable int numbersRead = 0;
        int size() const override { return int(yen.size()); }
        QVariant value(int row, int column) const override {
            if (column == 0) return QStringLiteral("社員%1").arg(row + 1);
            return yen[size_t(row)] ? QVariant(*yen[size_t(row)]) : QVariant();
        }
        Number number(int row, int column) const override {
            ++numbersRead;
            return RowSource::number(row, column);
        }
    };
    const auto source = std::make_shared<Amounts>();
    report::Report r;
    auto& d = r.add(report::Band::Detail, 270);
    d.field(QStringLiteral("Text1"), 0, 0, 1440, 240, QStringLiteral("氏名"));
    d.field(QStringLiteral("Text2"), 2000, 0, 1440, 240, QStringLiteral("金額"), QStringLiteral("#,##0"));
    auto& rf = r.add(report::Band::ReportFooter, 300);
    rf.sum(QStringLiteral("Sum"), 0, 0, 1000, 240, QStringLiteral("金額"), QStringLiteral("#,##0"));
    rf.average(QStringLiteral("Avg"), 1000, 0, 1000, 240, QStringLiteral("金額"), QStringLiteral("#,##0"));
    r.data = report::Rows({QStringLiteral("氏名"), QStringLiteral("金額")}, source);
    EXPECT_THROW(r.data.append({QStringLiteral("x"), 1}), Failure);
    const report::Document doc = report::layout(r);
    EXPECT_EQ(doc.texts(QStringLiteral("Text1")), (QStringList{"社員1", "社員2", "社員3"}));
    EXPECT_EQ(doc.texts(QStringLiteral("Text2")), (QStringList{"1,200", "", "300"}));
    EXPECT_EQ(doc.texts(QStringLiteral("Sum")), QStringList{"1,500"});
    EXPECT_EQ(doc.texts(QStringLiteral("Avg")), QStringList{"750"});
    EXPECT_EQ(source->numbersRead, 3);

    // A total over a column that holds a text which is no number names its function.
    rf.sum(QStringLiteral("NameSum"), 2000, 0, 1000, 240, QStringLiteral("氏名"));
    try {
        report::layout(r);
        ADD_FAILURE() << "a text totalled";
    } catch (const Failure& e) {
        EXPECT_TRUE(e.detail().contains(QStringLiteral("「社員1」"))) << e.detail().toStdString();
        EXPECT_TRUE(e.detail().contains(QStringLiteral("NameSum"))) << e.detail().toStdString();
    }
}

TEST(Report, ThePreviewIsModalAndShowsTheLaidOutPages) {
    ui::ScriptedHandler script;
    report::Report r = sampleReport();
    r.data = sampleRows(60);
    report::Document shown;
    QString title;
    script.onNextForm([&](QDialog& d) {
        auto& preview = dynamic_cast<report::PreviewDialog&>(d);
        shown = preview.document();
        title = preview.windowTitle();
    });
    report::show(r);
    EXPECT_EQ(script.formsShown(), QStringList{QStringLiteral("report::PreviewDialog")});
    EXPECT_EQ(title, QStringLiteral("社員一覧"));
    EXPECT_EQ(shown.texts(QStringLiteral("Text1")).size(), 60);
    EXPECT_TRUE(script.unexpected().isEmpty());

    // A layout that cannot be filled shows nothing.
    r.control(QStringLiteral("Text1")).dataField = QStringLiteral("無い列");
    EXPECT_THROW(report::show(r), Error);
    EXPECT_EQ(script.formsShown().size(), 1);
}

TEST(Report, SavesAPdf) {
    QTemporaryDir dir;
    report::Report r = sampleReport();
    r.data = sampleRows(80);
    r.control(QStringLiteral("Label16")).caption = QStringLiteral("株式会社サンプル");
    // Set REPORT_PDF_OUT to keep the sample for a look (pdftoppm -png).
    const QString out = qEnvironmentVariable("REPORT_PDF_OUT");
    const QString path = out.isEmpty() ? dir.filePath(QStringLiteral("sample.pdf")) : out;
    report::savePdf(r, path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF-"));
    EXPECT_GT(f.size(), 10000);
    EXPECT_THROW(report::savePdf(r, dir.filePath(QStringLiteral("no/such/folder/x.pdf"))), Error);
}

TEST(Report, ABandThatExactlyFillsThePageStaysOnIt) {
    // Four kept-together rows of a quarter of the page body each fill one page exactly; one
    // twip more and the fourth moves on.
    auto layoutWithRowHeight = [](int extra) {
        report::Report r;
        const int body = report::layout(r).body.height();
        auto& d = r.add(report::Band::Detail, body / 4 + extra);
        d.keepTogether = true;
        d.field(QStringLiteral("Row"), 0, 0, 1000, 240, QStringLiteral("n"));
        r.data = report::Rows({QStringLiteral("n")});
        for (int i = 1; i <= 4; ++i) r.data.append({i});
        return std::make_pair(report::layout(r), body);
    };
    const auto [exact, body] = layoutWithRowHeight(0);
    ASSERT_EQ(body % 4, 0) << "the body height is not a multiple of four twips";
    EXPECT_EQ(exact.pages.size(), 1u);
    EXPECT_EQ(exact.texts(QStringLiteral("Row")), (QStringList{"1", "2", "3", "4"}));
    const auto [over, sameBody] = layoutWithRowHeight(1);
    ASSERT_EQ(over.pages.size(), 2u);
    EXPECT_EQ(over.pages[1].allTexts(), QStringList{"4"});
}

namespace {

// A list as wide as its paper's body: amounts right-aligned against its right-hand rule, the
// company's name against it in the footer, and at the end their total. A portrait list is
// 9000 twips wide inside its margins of 1440 on A4 (11906 wide), a landscape one 13900.
report::Report fullWidthList(QPageLayout::Orientation orientation, int rows) {
    const int width = orientation == QPageLayout::Portrait ? 9000 : 13900;
    report::Report r;
    r.caption = QStringLiteral("個人別賃金一覧表");
    r.orientation = orientation;
    auto& ph = r.add(report::Band::PageHeader, 300);
    ph.label(QStringLiteral("Label1"), 100, 30, 1880, 240, QStringLiteral("氏名"));
    ph.label(QStringLiteral("Label2"), width - 3700, 30, 1700, 240, QStringLiteral("基本給")).right();
    ph.label(QStringLiteral("Label3"), width - 1800, 30, 1700, 240, QStringLiteral("賃金計")).right();
    ph.hline(QStringLiteral("Line1"), 0, 0, width);
    auto& d = r.add(report::Band::Detail, 300);
    d.field(QStringLiteral("Text1"), 100, 30, 1880, 240, QStringLiteral("氏名"));
    d.field(QStringLiteral("Text2"), width - 3700, 30, 1700, 240, QStringLiteral("基本給"), QStringLiteral("#,##0")).right();
    d.field(QStringLiteral("Text3"), width - 1800, 30, 1700, 240, QStringLiteral("賃金計"), QStringLiteral("#,##0")).right();
    d.hline(QStringLiteral("Line2"), 0, 0, width);
    d.vline(QStringLiteral("Line3"), 0, 0, 300);
    d.vline(QStringLiteral("Line4"), width, 0, 300);
    auto& pf = r.add(report::Band::PageFooter, 540);
    pf.hline(QStringLiteral("Line5"), 0, 0, width);
    pf.label(QStringLiteral("Label4"), width - 3765, 60, 3765, 240, QStringLiteral("株式会社サンプル商事")).right();
    pf.label(QStringLiteral("Label5"), width / 2 - 720, 300, 1440, 240, QStringLiteral("- %p -")).center();
    auto& rf = r.add(report::Band::ReportFooter, 300);
    rf.sum(QStringLiteral("Function1"), width - 1800, 30, 1700, 240, QStringLiteral("賃金計"), QStringLiteral("#,##0")).right();
    r.data = report::Rows({QStringLiteral("氏名"), QStringLiteral("基本給"), QStringLiteral("賃金計")});
    for (int i = 1; i <= rows; ++i) r.data.append({QStringLiteral("社員%1").arg(i), 200000 + i * 1000, 237000 + i * 1001});
    return r;
}

// Every amount of the list as it prints: the rows' amounts and the total.
QStringList amountsOf(const report::Report& r) {
    QStringList amounts;
    qint64 total = 0;
    for (int row = 0; row < r.data.size(); ++row) {
        amounts << report::formatValue(r.data.value(row, 1), QStringLiteral("#,##0"))
                << report::formatValue(r.data.value(row, 2), QStringLiteral("#,##0"));
        total += r.data.value(row, 2).toLongLong();
    }
    return amounts << report::formatValue(total, QStringLiteral("#,##0"));
}

// The body of a paper (inside its margins) in twips.
QSizeF bodyTwips(const QPageLayout& paper) { return paper.paintRect(QPageLayout::Point).size() * 20; }

// Whether every page is drawn inside the paper's body and prints every row's texts whole on it.
::testing::AssertionResult rowsDrawnWholeInsideTheBody(const report::Document& doc) {
    if (auto inside = fixtures::drawnInsideTheBody(doc); !inside) return inside;
    for (const report::Page& page : doc.pages) {
        int names = 0, amounts = 0;
        for (const report::TextRun& t : page.texts) {
            names += t.control == QLatin1String("Text1");
            amounts += t.control == QLatin1String("Text3");
        }
        if (names != amounts)
            return ::testing::AssertionFailure() << "page " << page.number << " prints " << names << " names and "
                                                 << amounts << " amounts";
    }
    return ::testing::AssertionSuccess();
}

// Whether the PDF reads every amount whole, once, inside the paper's body; its pages as many
// as the document's.
::testing::AssertionResult amountsReadWholeInsideTheBody(const QString& pdf, const report::Document& doc,
                                                         const QStringList& amounts) {
    const std::vector<fixtures::PdfPage> pages = fixtures::pdfPageWords(pdf);
    if (pages.size() != doc.pages.size())
        return ::testing::AssertionFailure() << "the PDF has " << pages.size() << " pages, the document " << doc.pages.size();
    const QMarginsF margins = doc.pageLayout.margins(QPageLayout::Point);
    QHash<QString, int> read;
    for (const fixtures::PdfPage& page : pages) {
        const QRectF body = QRectF(QPointF(0, 0), page.size).marginsRemoved(margins).adjusted(-0.5, -0.5, 0.5, 0.5);
        for (const fixtures::PdfWord& w : page.words) {
            ++read[w.text];
            if (amounts.contains(w.text) && !body.contains(w.box))
                return ::testing::AssertionFailure() << w.text.toStdString() << " lies outside the body";
        }
        if (!std::any_of(page.words.begin(), page.words.end(),
                         [](const fixtures::PdfWord& w) { return w.text == QStringLiteral("株式会社サンプル商事"); }))
            return ::testing::AssertionFailure() << "a page's footer does not read 株式会社サンプル商事";
    }
    for (const QString& amount : amounts)
        if (read.value(amount) != 1)
            return ::testing::AssertionFailure() << amount.toStdString() << " reads " << read.value(amount) << " times";
    return ::testing::AssertionSuccess();
}

// The document written as a PDF, as a print of it to a file writes it.
void writeDocumentPdf(const report::Document& doc, const QString& path) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setPageLayout(doc.pageLayout);
        report::paint(doc, writer);
    }
    report::detail::writePdf(pdf.data(), doc, path);
}

}  // namespace

// On a paper narrower than the list (B5 or A5 portrait, a landscape list turned portrait) every
// page is drawn smaller, one scale across and down, so that every amount and rule prints whole
// inside the paper's margins, and no row is cut at the foot; a paper that holds the list (its own,
// or A4 landscape for a portrait list, where the rows flow onto more pages) has it at its own size.
// Drawn smaller or not, the company's name and the page number stand at the foot of the page, as
// on the list's own paper.
TEST(Report, OnAPaperNarrowerThanTheLayoutEveryFigurePrintsWholeInsideThePage) {
    const auto paper = [](QPageSize::PageSizeId size, QPageLayout::Orientation orientation) {
        return QPageLayout(QPageSize(size), orientation, QMarginsF(72, 72, 72, 72), QPageLayout::Point);
    };
    const struct {
        const char* what;
        QPageLayout::Orientation layout;
        QPageLayout paper;
        int width;  // the list's, in twips
    } cases[] = {
        {"A4 portrait, the list's own", QPageLayout::Portrait, paper(QPageSize::A4, QPageLayout::Portrait), 9000},
        {"A4 landscape", QPageLayout::Portrait, paper(QPageSize::A4, QPageLayout::Landscape), 9000},
        {"B5 portrait", QPageLayout::Portrait, paper(QPageSize::JisB5, QPageLayout::Portrait), 9000},
        {"A5 portrait", QPageLayout::Portrait, paper(QPageSize::A5, QPageLayout::Portrait), 9000},
        {"a landscape list turned portrait", QPageLayout::Landscape, paper(QPageSize::A4, QPageLayout::Portrait), 13900},
    };
    QTemporaryDir temp;
    // Set REPORT_PDF_DIR to keep the PDFs for a look (pdftoppm -png).
    const QDir dir(qEnvironmentVariableIsEmpty("REPORT_PDF_DIR") ? temp.path() : qEnvironmentVariable("REPORT_PDF_DIR"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const report::Report r = fullWidthList(c.layout, 120);
        const report::Document doc = report::layout(r, c.paper);
        const double bodyWidth = bodyTwips(c.paper).width();
        EXPECT_NEAR(doc.scale, std::min(1.0, bodyWidth / c.width), 1e-9);
        if (doc.scale == 1) {
            const QSizeF body = bodyTwips(c.paper);
            EXPECT_EQ(doc.body, QSize(qRound(body.width()), qRound(body.height())));
        }
        EXPECT_TRUE(rowsDrawnWholeInsideTheBody(doc));
        EXPECT_TRUE(fixtures::pageFooterAtTheFoot(r, doc));
        const QString pdf = dir.filePath(QString::fromLatin1(c.what) + QStringLiteral(".pdf"));
        writeDocumentPdf(doc, pdf);
        EXPECT_TRUE(amountsReadWholeInsideTheBody(pdf, doc, amountsOf(r)));
    }
}

// A band kept together that is taller than a shorter paper's body (a form of one page on A4
// landscape) is drawn smaller to go whole on a page, not split. On A6, narrower and shorter than
// the form both ways, the scale is the smaller of the width's and the height's: the width's on A6
// portrait, the height's on A6 landscape.
TEST(Report, ABandKeptTogetherTallerThanThePaperIsDrawnSmallerNotSplit) {
    report::Report r;
    r.add(report::Band::PageHeader, 300).label(QStringLiteral("Label1"), 0, 0, 2000, 240, QStringLiteral("履歴"));
    auto& d = r.add(report::Band::Detail, 12000);
    d.field(QStringLiteral("Text1"), 0, 0, 2000, 240, QStringLiteral("氏名"));
    d.field(QStringLiteral("Text2"), 0, 11700, 2000, 240, QStringLiteral("備考"));
    d.box(QStringLiteral("Shape1"), 0, 0, 9000, 12000);
    r.data = report::Rows({QStringLiteral("氏名"), QStringLiteral("備考")});
    r.data.append({QStringLiteral("山田"), QStringLiteral("一行目")});
    r.data.append({QStringLiteral("田中"), QStringLiteral("二行目")});
    EXPECT_EQ(report::layout(r).scale, 1);

    const auto paper = [](QPageSize::PageSizeId size, QPageLayout::Orientation orientation) {
        return QPageLayout(QPageSize(size), orientation, QMarginsF(72, 72, 72, 72), QPageLayout::Point);
    };
    const struct {
        const char* what;
        QPageLayout paper;
    } cases[] = {
        {"A4 landscape: the height is short", paper(QPageSize::A4, QPageLayout::Landscape)},
        {"A6 portrait: the width is shorter still", paper(QPageSize::A6, QPageLayout::Portrait)},
        {"A6 landscape: the height is shorter still", paper(QPageSize::A6, QPageLayout::Landscape)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const report::Document doc = report::layout(r, c.paper);
        // The form needs 9000 twips across and 12300 down: its heading and a record.
        const QSizeF body = bodyTwips(c.paper);
        EXPECT_NEAR(doc.scale, std::min(body.width() / 9000, body.height() / 12300), 1e-9);
        EXPECT_TRUE(fixtures::drawnInsideTheBody(doc));
        ASSERT_EQ(doc.pages.size(), 2u);
        for (const report::Page& page : doc.pages) {
            EXPECT_EQ(page.boxes.size(), 1u);
            EXPECT_EQ(page.allTexts().size(), 3);  // the heading, the name and the note: the row whole
        }
        EXPECT_EQ(doc.texts(QStringLiteral("Text2")), (QStringList{QStringLiteral("一行目"), QStringLiteral("二行目")}));
    }
}

// The totals at the end of a list, kept together in a block taller than a short paper's body (the
// wage list's 【合計】 block on an envelope turned landscape), are drawn smaller with the whole list
// and print whole on its last page, under its headings and above its footer, not split across two.
TEST(Report, TotalsKeptTogetherTallerThanAShortPaperPrintWholeOnTheLastPage) {
    report::Report r = fullWidthList(QPageLayout::Portrait, 30);
    report::Section& totals = r.section(r.find(report::Band::ReportFooter)->name);
    totals.height = 2115;
    totals.label(QStringLiteral("Label6"), 100, 30, 1200, 240, QStringLiteral("【合計】"));
    for (int line = 0; line < 6; ++line) {
        const int top = 330 + 300 * line;
        const QString column = line % 2 == 0 ? QStringLiteral("基本給") : QStringLiteral("賃金計");
        totals.label(QStringLiteral("Label%1").arg(7 + line), 5000, top, 1900, 240, column).right();
        auto& total = line < 2 ? totals.sum(QStringLiteral("Function%1").arg(2 + line), 7200, top, 1700, 240, column)
                               : totals.average(QStringLiteral("Function%1").arg(2 + line), 7200, top, 1700, 240, column);
        total.format = QStringLiteral("#,##0");
        total.right();
    }
    EXPECT_EQ(report::layout(r).scale, 1);

    // 長形4号 turned landscape is a little narrower than the list and far shorter than its headings,
    // footer and totals (300 + 540 + 2115 twips): the height sets the scale.
    const QPageLayout envelope(QPageSize(QPageSize::EnvelopeChou4), QPageLayout::Landscape, QMarginsF(72, 72, 72, 72),
                               QPageLayout::Point);
    const QSizeF body = bodyTwips(envelope);
    ASSERT_LT(body.width(), 9000);
    const report::Document doc = report::layout(r, envelope);
    EXPECT_NEAR(doc.scale, std::min(body.width() / 9000, body.height() / 2955), 1e-9);
    EXPECT_TRUE(fixtures::drawnInsideTheBody(doc));
    EXPECT_TRUE(fixtures::keptTogetherBandsPrintWhole(r, doc));
    EXPECT_TRUE(fixtures::pageFooterAtTheFoot(r, doc));
    const report::Page& last = doc.pages.back();
    for (const QString& control : {QStringLiteral("Label6"), QStringLiteral("Function1"), QStringLiteral("Function7")})
        EXPECT_NE(last.text(control), nullptr) << control.toStdString();
}

// Printed from the preview on B5 chosen in the print dialog, the list prints every amount whole
// inside the page, and the preview then shows the very pages printed.
TEST(Report, PrintedFromThePreviewOnASmallerPaperThePreviewShowsWhatPrinted) {
    QTemporaryDir dir;
    const report::Report r = fullWidthList(QPageLayout::Portrait, 60);
    const QString pdf = dir.filePath(QStringLiteral("b5.pdf"));
    report::PreviewDialog preview(r);
    EXPECT_EQ(preview.document().scale, 1);
    ui::ScriptedHandler script;
    script.onNextForm([&](QDialog& printDialog) {
        static_cast<QPrintDialog&>(printDialog).printer()->setPageSize(QPageSize(QPageSize::JisB5));
        fixtures::printToPdf(printDialog, pdf);
    });
    preview.print();
    const report::Document& shown = preview.document();
    EXPECT_TRUE(shown.pageLayout.pageSize().isEquivalentTo(QPageSize(QPageSize::JisB5)));
    EXPECT_LT(shown.scale, 1);
    EXPECT_TRUE(rowsDrawnWholeInsideTheBody(shown));
    EXPECT_TRUE(amountsReadWholeInsideTheBody(pdf, shown, amountsOf(r)));
    EXPECT_TRUE(fixtures::pdfReadsBack(shown, pdf));
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(QLatin1Char('\n')).toStdString();
}
