// Every report layout of the program, saved as PDF, reads back (pdftotext) as the texts its
// page model printed, and prints every text a user types whole in its place however long its
// box lets it be.
#include "masters/masterLists.h"
#include "personnel/personnelReports.h"
#include "platform/db.h"
#include "platform/report.h"
#include "platform/text.h"
#include "wage/analysis/allowanceRatio.h"
#include "wage/analysis/diagnosisReport.h"
#include "wage/analysis/previousWageList.h"
#include "wage/analysis/wageDistribution.h"
#include "wage/design/ageServiceReport.h"
#include "wage/design/allowanceReports.h"
#include "wage/intake/registeredDateLists.h"
#include "wage/person/wageListReport.h"
#include "wage/person/wageStatement.h"
#include "wage/tables/gradeReports.h"

#include "fixtures/company.h"
#include "fixtures/pdfText.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct Layout {
    const char* name;  // the factory function, as its header declares it
    std::function<report::Report()> make;
};

// Every layout of the program. A new layout joins here (ReportLayouts.EveryLayoutIsInTheTable
// fails until it does).
const std::vector<Layout>& layouts() {
    static const std::vector<Layout> all{
        {"employeeListLayout", personnel::reports::employeeListLayout},
        {"familyListLayout", personnel::reports::familyListLayout},
        {"qualificationListLayout", personnel::reports::qualificationListLayout},
        {"registeredDatesLayout", wage::intake::registeredDatesLayout},
        {"ageServiceTableLayout", wage::design::ageServiceTableLayout},
        {"flatTableLayout", wage::design::flatTableLayout},
        {"categoryTableLayout", wage::design::categoryTableLayout},
        {"matrixTableLayout", wage::design::matrixTableLayout},
        {"familyAllowanceTableLayout", wage::design::familyAllowanceTableLayout},
        {"qualificationAllowanceTableLayout", wage::design::qualificationAllowanceTableLayout},
        {"wageListLayout", wage::person::wageListLayout},
        {"payStepGradeTableLayout", wage::tables::payStepGradeTableLayout},
        {"evaluationGradeTableLayout", wage::tables::evaluationGradeTableLayout},
        {"diagnosisReportLayout", wage::analysis::diagnosisReportLayout},
        {"previousWageListLayout", wage::analysis::previousWageListLayout},
        {"datedMasterLayout", masters::datedMasterLayout},
        {"plainMasterLayout", masters::plainMasterLayout},
        {"threeColumnMasterLayout", masters::threeColumnMasterLayout},
        {"sectionListLayout", masters::sectionListLayout},
        {"wageDistributionLayout", wage::analysis::wageDistributionLayout},
        {"allowanceRatioLayout", wage::analysis::allowanceRatioLayout},
    };
    return all;
}

// Names, ideographs that CJK faces may draw with a radical's glyph (一 日 人 金 大 木 ...),
// full-width forms, half-width katakana and codes, taken in turn by the text columns.
QStringList sampleTexts() {
    QStringList texts;
    QString ideographs;
    for (char16_t radical = 0x2F00; radical <= 0x2FD5; ++radical)
        ideographs += QString(QChar(radical)).normalized(QString::NormalizationForm_KC);
    for (qsizetype at = 0; at < ideographs.size(); at += 6) texts << ideographs.mid(at, 6);
    texts << QStringLiteral("山田　太郎") << QStringLiteral("髙橋　一") << QStringLiteral("4月～6月")
          << QStringLiteral("￥1,000") << QStringLiteral("ﾊﾟｽﾜｰﾄﾞ") << QStringLiteral("000123") << QStringLiteral("A-01")
          << QStringLiteral("営業部・第一課");
    return texts;
}

// The layout filled as a run of the program fills it: every field and function bound (to a
// column named after the control where the layout leaves it to the program), every label
// without a caption given one, and rows enough for several pages: texts from sampleTexts() (or those given),
// amounts in the number-formatted and added-up columns, ISO dates in the date-formatted ones.
report::Report filled(report::Report r, const QStringList& texts = sampleTexts()) {
    enum class Type { Text, Number, Date };
    QStringList columns;
    std::vector<Type> types;
    int label = 0;
    for (const report::Section& constSection : r.sections()) {
        report::Section& s = r.section(constSection.name);
        for (const report::Control& c : s.controls()) {
            report::Control& control = s.control(c.name);
            if (control.kind == report::Kind::Label && control.caption.isEmpty())
                control.caption = texts[label++ % texts.size()];
            if (control.kind != report::Kind::Field && control.kind != report::Kind::Function) continue;
            if (control.dataField.isEmpty()) control.dataField = control.name;
            const QString f = control.format.toLower();
            const Type type = control.kind == report::Kind::Function || f.contains(QLatin1Char('0')) ? Type::Number
                              : f.contains(QLatin1String("yy")) || f.contains(QLatin1String("date"))  ? Type::Date
                                                                                                      : Type::Text;
            const qsizetype at = columns.indexOf(control.dataField);
            if (at < 0) {
                columns << control.dataField;
                types.push_back(type);
            } else if (type == Type::Number) {
                types[size_t(at)] = type;  // a column that is added up holds numbers
            }
        }
    }
    r.caption = QStringLiteral("一覧表");
    r.data = report::Rows(columns);
    for (int row = 0; row < 90; ++row) {
        QVariantList values;
        for (size_t i = 0; i < types.size(); ++i) {
            switch (types[i]) {
            case Type::Text: values << texts[(row + int(i)) % texts.size()]; break;
            case Type::Number: values << (row % 7 == 0 ? -1 : 1) * (123456 + row * 1001 + int(i)); break;
            case Type::Date: values << QDate(2024, 4, 1).addDays(row * 13 + int(i)).toString(Qt::ISODate); break;
            }
        }
        r.data.append(values);
    }
    return r;
}

}  // namespace

TEST(ReportLayouts, EveryLayoutSavedAsPdfReadsBackAsItsTexts) {
    QTemporaryDir temp;
    // Set REPORT_PDF_DIR to keep the PDFs for a look (pdftoppm -png).
    const QDir dir(qEnvironmentVariableIsEmpty("REPORT_PDF_DIR") ? temp.path() : qEnvironmentVariable("REPORT_PDF_DIR"));
    for (const Layout& l : layouts()) {
        const report::Report r = filled(l.make());
        const report::Document doc = report::layout(r);
        EXPECT_GT(doc.pages.size(), 1u) << l.name;
        // The IPA faces are installed with the program: every text prints in one of them.
        QSet<QString> faces;
        for (const report::Page& p : doc.pages)
            for (const report::TextRun& t : p.texts) faces.insert(t.face);
        for (const QString& face : std::as_const(faces))
            EXPECT_TRUE(face.startsWith(QLatin1String("IPA"))) << l.name << ' ' << face.toStdString();
        EXPECT_TRUE(fixtures::savedPdfReadsBack(r, dir.filePath(QString::fromUtf8(l.name) + QStringLiteral(".pdf")))) << l.name;
    }
}

TEST(ReportLayouts, EveryLayoutIsInTheTable) {
    QSet<QString> listed;
    for (const Layout& l : layouts()) listed.insert(QString::fromUtf8(l.name));
    // A layout is a factory declared in a header: "report::Report somethingLayout();".
    const QRegularExpression declaration(QStringLiteral(R"(report::Report\s+(\w+Layout)\s*\(\s*\)\s*;)"));
    QStringList missing;
    int found = 0;
    QDirIterator it(QStringLiteral(CHINGIN_SOURCE_DIR "/src"), {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile header(it.next());
        ASSERT_TRUE(header.open(QIODevice::ReadOnly)) << header.fileName().toStdString();
        const QString text = QString::fromUtf8(header.readAll());
        for (const QRegularExpressionMatch& m : declaration.globalMatch(text)) {
            ++found;
            if (!listed.contains(m.captured(1))) missing << m.captured(1);
        }
    }
    EXPECT_EQ(found, int(layouts().size()));
    EXPECT_EQ(missing, QStringList());
}

// Every layout of the program prints inside the paper's margins on whatever paper the user
// chooses: at its own size on its own paper, drawn smaller on a narrower or shorter one, each
// text, line, box and picture of each page within the body, and the page footer at the foot of
// the page, as on its own paper. A6 is narrower than every layout and, turned landscape, shorter
// than the wage list, the matrix table and the diagnosis report too: there the scale is the
// width's, the smaller of the two.
TEST(ReportLayouts, EveryLayoutPrintsInsideTheMarginsOfEveryPaper) {
    const struct {
        const char* what;
        QPageSize::PageSizeId size;
        QPageLayout::Orientation orientation;
    } papers[] = {
        {"A4 portrait", QPageSize::A4, QPageLayout::Portrait},   {"A4 landscape", QPageSize::A4, QPageLayout::Landscape},
        {"B5 portrait", QPageSize::B5, QPageLayout::Portrait},   {"B5 landscape", QPageSize::B5, QPageLayout::Landscape},
        {"A5 portrait", QPageSize::A5, QPageLayout::Portrait},   {"A5 landscape", QPageSize::A5, QPageLayout::Landscape},
        {"JIS B5 portrait", QPageSize::JisB5, QPageLayout::Portrait}, {"A3 landscape", QPageSize::A3, QPageLayout::Landscape},
        {"A6 portrait", QPageSize::A6, QPageLayout::Portrait},   {"A6 landscape", QPageSize::A6, QPageLayout::Landscape},
        {"DL envelope landscape", QPageSize::EnvelopeDL, QPageLayout::Landscape},
        {"長形4号 envelope landscape", QPageSize::EnvelopeChou4, QPageLayout::Landscape},
    };
    for (const Layout& l : layouts()) {
        const report::Report r = filled(l.make());
        EXPECT_EQ(report::layout(r).scale, 1) << l.name << " on its own paper";
        for (const auto& p : papers) {
            QPageLayout paper = r.pageLayout();
            paper.setPageSize(QPageSize(p.size));
            paper.setOrientation(p.orientation);
            const report::Document doc = report::layout(r, paper);
            EXPECT_TRUE(fixtures::drawnInsideTheBody(doc)) << l.name << " on " << p.what;
            EXPECT_TRUE(fixtures::pageFooterAtTheFoot(r, doc)) << l.name << " on " << p.what;
            EXPECT_TRUE(fixtures::keptTogetherBandsPrintWhole(r, doc)) << l.name << " on " << p.what;
        }
    }
}

namespace {

// The longest texts a box takes, in the widest characters of each width: half-width 「W」 and
// full-width 「Ｗ」. A limit of bytes takes half as many full-width characters as half-width ones.
struct Limit {
    int length;
    text::Count count;
};
constexpr Limit bytes(int n) { return {n, text::Count::Bytes}; }
constexpr Limit characters(int n) { return {n, text::Count::Characters}; }

struct Longest {
    const char* width;
    QString text;
    QChar character;
};
std::vector<Longest> longestTexts(const Limit& limit) {
    const QChar half = QLatin1Char('W'), full = QChar(0xFF37);
    return {{"half-width", QString(limit.length, half), half},
            {"full-width", QString(limit.count == text::Count::Bytes ? limit.length / 2 : limit.length, full), full}};
}

// A text a report prints from what a user typed: the control of a layout that prints it (a
// field bound to the column, or a label given the caption, as the report's builder binds it),
// in its frame ("%1"), and the limit of the box it is typed in.
struct TypedText {
    const char* layout;
    const char* control;
    const char* what;
    Limit limit;
    const char* frame = "%1";
};

const TypedText kTypedTexts[] = {
    // The register, the retirement-due list and the retiree list (employeeRegister, retireeList).
    {"employeeListLayout", "Text3", "フリガナ", bytes(20)},
    {"employeeListLayout", "Text4", "氏名", bytes(20)},
    {"employeeListLayout", "Text7", "社員区分", bytes(16)},
    {"employeeListLayout", "Text8", "役職", characters(20)},
    {"employeeListLayout", "Text9", "所属大", characters(16)},
    {"employeeListLayout", "Text10", "職種", characters(20)},
    {"employeeListLayout", "Text11", "所属小", characters(16)},
    {"employeeListLayout", "Text12", "コース", characters(20)},
    {"employeeListLayout", "Label16", "会社名", bytes(30)},
    // The family list (familyList).
    {"familyListLayout", "Text2", "フリガナ", bytes(20)},
    {"familyListLayout", "Text3", "続柄", characters(20)},
    {"familyListLayout", "Text6", "氏名", bytes(20)},
    {"familyListLayout", "Text7", "家族氏名", bytes(20)},
    {"familyListLayout", "Label6", "会社名", bytes(30)},
    // The qualification list (qualificationList).
    {"qualificationListLayout", "Text2", "氏名", bytes(20)},
    {"qualificationListLayout", "Text3", "資格・免許", characters(20)},
    {"qualificationListLayout", "Label6", "会社名", bytes(30)},
    {"registeredDatesLayout", "Label6", "会社名", bytes(30)},
    {"ageServiceTableLayout", "Label4", "会社名", bytes(30)},
    // The allowance tables: the allowance's name as their title (allowanceTableReport).
    {"flatTableLayout", "Label1", "手当名称", bytes(16)},
    {"flatTableLayout", "Label4", "会社名", bytes(30)},
    {"categoryTableLayout", "Label1", "手当名称", bytes(16)},
    {"categoryTableLayout", "Text1", "支給区分", bytes(30)},
    {"categoryTableLayout", "Label4", "会社名", bytes(30)},
    {"matrixTableLayout", "Label1", "手当名称", bytes(16)},
    {"matrixTableLayout", "Text1", "社員区分", bytes(16)},
    {"matrixTableLayout", "Text5", "最終学歴", characters(20)},
    {"matrixTableLayout", "Text6", "所属大", characters(16)},
    {"matrixTableLayout", "Text7", "所属小", characters(16)},
    {"matrixTableLayout", "Text8", "役職", characters(20)},
    {"matrixTableLayout", "Text9", "職種", characters(20)},
    {"matrixTableLayout", "Text10", "コース", characters(20)},
    {"matrixTableLayout", "Text13", "住宅区分", characters(20)},
    {"matrixTableLayout", "Text15", "自由マスタ1の名称", bytes(16)},
    {"matrixTableLayout", "Text19", "自由マスタ5の名称", bytes(16)},
    {"matrixTableLayout", "Label20", "自由マスタ1のタイトル", bytes(12)},
    {"matrixTableLayout", "Label24", "自由マスタ5のタイトル", bytes(12)},
    {"matrixTableLayout", "Label4", "会社名", bytes(30)},
    {"familyAllowanceTableLayout", "Label1", "手当名称", bytes(16)},
    {"familyAllowanceTableLayout", "Text1", "続柄グループ", characters(20)},
    {"familyAllowanceTableLayout", "Label4", "会社名", bytes(30)},
    {"qualificationAllowanceTableLayout", "Label1", "手当名称", bytes(16)},
    {"qualificationAllowanceTableLayout", "Text1", "資格・免許", characters(20)},
    {"qualificationAllowanceTableLayout", "Label4", "会社名", bytes(30)},
    // The wage list (wageListReport): the attributes, the allowances' names over their columns
    // and at their totals.
    {"wageListLayout", "Text2", "氏名", bytes(20)},
    {"wageListLayout", "Text9", "社員区分", bytes(16)},
    {"wageListLayout", "Text10", "所属大", characters(16)},
    {"wageListLayout", "Text11", "役職", characters(20)},
    {"wageListLayout", "Text12", "職種", characters(20)},
    {"wageListLayout", "Text13", "コース", characters(20)},
    {"wageListLayout", "Label28", "手当名称", bytes(16)},
    {"wageListLayout", "Label59", "手当名称", bytes(16)},
    {"wageListLayout", "Label47", "会社名", bytes(30)},
    // The group a wage list is printed for: the names of its five keys (groupCaption).
    {"wageListLayout", "Label2", "グループの名称", characters(20), "■%1　■%1　■%1　■%1　■%1"},
    {"payStepGradeTableLayout", "Label4", "会社名", bytes(30)},
    {"evaluationGradeTableLayout", "Label4", "会社名", bytes(30)},
    {"diagnosisReportLayout", "Label13", "会社名", bytes(30), "%1 診断レポート"},
    // The previous wage list (previousWageListReport).
    {"previousWageListLayout", "Text2", "氏名", bytes(20)},
    {"previousWageListLayout", "Text5", "社員区分", bytes(16)},
    {"previousWageListLayout", "Text6", "所属大", characters(16)},
    {"previousWageListLayout", "Text7", "役職", characters(20)},
    {"previousWageListLayout", "Label2", "会社名", bytes(30)},
    // The master lists (masterList): each master's names, the free masters' titles.
    {"datedMasterLayout", "Text2", "社員区分・所属大・役職・職種・コース", characters(20)},
    {"datedMasterLayout", "Label6", "会社名", bytes(30)},
    {"plainMasterLayout", "Text2", "異動事由・住宅区分・採用区分・資格・免許・続柄グループ・出身地・自由マスタ", characters(20)},
    {"plainMasterLayout", "Label2", "自由マスタのタイトル", bytes(12)},
    {"plainMasterLayout", "Label4", "自由マスタのタイトル", bytes(12)},
    {"plainMasterLayout", "Label3", "会社名", bytes(30)},
    {"threeColumnMasterLayout", "Text2", "最終学歴・続柄", characters(20)},
    {"threeColumnMasterLayout", "Label6", "会社名", bytes(30)},
    {"sectionListLayout", "Text4", "所属大", characters(16)},
    {"sectionListLayout", "Text2", "所属小", characters(16)},
    {"sectionListLayout", "Label6", "会社名", bytes(30)},
    // The distribution and ratio tables: the names of their rows, the category chosen.
    {"wageDistributionLayout", "Text1", "社員区分・所属大・役職・職種・コース", characters(20)},
    {"wageDistributionLayout", "Label61", "社員区分", bytes(16), "社員区分：%1"},
    {"wageDistributionLayout", "Label19", "会社名", bytes(30)},
    {"allowanceRatioLayout", "Text5", "社員区分・所属大・役職・職種・コース", characters(20)},
    {"allowanceRatioLayout", "Label12", "社員区分", bytes(16), "社員区分：%1"},
    {"allowanceRatioLayout", "Label7", "会社名", bytes(30)},
};

// The layout filled as filled() fills it, on a few rows, the control printing the text, the
// other texts in characters that the IPA faces hold: a character they lack is drawn in a face
// whose lines stand taller, which lowers its own text, whatever the text beside it.
report::Report withText(const report::Report& layout, const QString& control, const QString& text) {
    report::Report r = filled(layout, {QStringLiteral("山田　太郎"), QStringLiteral("4月～6月"), QStringLiteral("￥1,000"),
                                       QStringLiteral("ﾊﾟｽﾜｰﾄﾞ"), QStringLiteral("000123"), QStringLiteral("A-01"),
                                       QStringLiteral("営業部・第一課")});
    report::Control& c = r.control(control);
    if (c.kind == report::Kind::Label) {
        c.caption = text;
        return r;
    }
    report::Rows rows(r.data.columns());
    const int column = rows.columnIndex(c.dataField);
    for (int row = 0; row < 6; ++row) {
        QVariantList values;
        for (int i = 0; i < rows.columns().size(); ++i) values << (i == column ? QVariant(text) : r.data.value(row, i));
        rows.append(values);
    }
    r.data = rows;
    return r;
}

// The threeColumnMasterLayout as the relationship list sets its third column (masterList):
// the group's name, left-aligned.
void asRelationshipList(report::Report& r) {
    report::Control& group = r.control(QStringLiteral("Text3"));
    group.left = 5102;
    group.align = report::Align::Left;
    group.format.clear();
}

}  // namespace

// Every text that a report prints from what a user typed, as long as its box takes it in the
// widest characters, lies whole in its place: each of its characters read back from the PDF,
// inside the page's body, over no other word.
TEST(ReportLayouts, EveryTypedTextPrintsWholeInItsPlace) {
    QTemporaryDir temp;
    // Set REPORT_PDF_DIR to keep the PDFs for a look (pdftoppm -png).
    const QDir dir(qEnvironmentVariableIsEmpty("REPORT_PDF_DIR") ? temp.path() : qEnvironmentVariable("REPORT_PDF_DIR"));
    std::vector<TypedText> rows(std::begin(kTypedTexts), std::end(kTypedTexts));
    rows.push_back({"threeColumnMasterLayout", "Text3", "続柄グループ (the relationship list)", characters(20)});
    for (const TypedText& row : rows) {
        const auto layout = std::find_if(layouts().begin(), layouts().end(),
                                         [&](const Layout& l) { return QLatin1String(l.name) == QLatin1String(row.layout); });
        ASSERT_NE(layout, layouts().end()) << row.layout;
        report::Report made = layout->make();
        if (QLatin1String(row.control) == QLatin1String("Text3") && QLatin1String(row.layout) == QLatin1String("threeColumnMasterLayout"))
            asRelationshipList(made);
        for (const Longest& longest : longestTexts(row.limit)) {
            const QString what = QStringLiteral("%1 %2 %3 (%4)").arg(QLatin1String(row.layout), QLatin1String(row.control),
                                                                  QString::fromUtf8(row.what), QLatin1String(longest.width));
            const report::Report r = withText(made, QLatin1String(row.control), QString::fromUtf8(row.frame).arg(longest.text));
            const QString pdf = dir.filePath(QStringLiteral("%1-%2-%3.pdf").arg(QLatin1String(row.layout), QLatin1String(row.control),
                                                                              QLatin1String(longest.width)));
            report::savePdf(r, pdf);
            EXPECT_TRUE(fixtures::charactersLieWhole(report::layout(r), pdf, longest.character)) << what.toStdString();
        }
    }
}

// The same for the wage statement, built from the sample company with every option on: the
// options' title and comment, the employee's name, the names of his attributes, the
// allowances' names, the company's name and representative.
TEST(ReportLayouts, EveryTypedTextOfTheStatementPrintsWholeInItsPlace) {
    fixtures::SampleCompany company;
    const QSqlDatabase db = company.db();
    const QDate date(2024, 4, 1);
    struct Row {
        const char* what;
        const char* update;  // sets the typed text, bound as its one value; none for the options'
        Limit limit;
    };
    const Row statementRows[] = {
        {"名称 (title)", nullptr, bytes(20)},
        {"コメント", nullptr, bytes(80)},
        {"氏名", "UPDATE 履歴書テーブル SET 氏名 = ?", bytes(20)},
        {"会社名", "UPDATE 会社テーブル SET 会社名 = ?", bytes(30)},
        {"代表者名", "UPDATE 会社テーブル SET 代表者名 = ?", bytes(30)},
        {"社員区分", "UPDATE 社員区分マスタ SET 社員区分 = ?", bytes(16)},
        {"所属大", "UPDATE 所属大マスタ SET 所属大 = ?", characters(16)},
        {"役職", "UPDATE 役職マスタ SET 役職 = ?", characters(20)},
        {"職種", "UPDATE 職種マスタ SET 職種 = ?", characters(20)},
        {"コース", "UPDATE コースマスタ SET コース = ?", characters(20)},
        {"手当名称", "UPDATE C手当設定テーブル SET 手当名称 = ?", bytes(16)},
    };
    QTemporaryDir temp;
    const QDir dir(qEnvironmentVariableIsEmpty("REPORT_PDF_DIR") ? temp.path() : qEnvironmentVariable("REPORT_PDF_DIR"));
    for (size_t n = 0; n < std::size(statementRows); ++n) {
        const Row& row = statementRows[n];
        for (const Longest& longest : longestTexts(row.limit)) {
            const std::string what = std::string("the statement: ") + row.what + " (" + longest.width + ")";
            wage::person::StatementOptions options{QStringLiteral("個人別賃金明細"), QStringLiteral("貴殿の給与は以下のとおりです。"), {}};
            options.shown.fill(true);
            if (n == 0) options.title = longest.text;
            if (n == 1) options.comment = longest.text;
            sql::Transaction change(db);  // rolled back after the row
            if (row.update) sql::exec(db, QString::fromUtf8(row.update), {longest.text});
            const report::Report r = wage::person::wageStatementReport(db, options, date, date);
            const QString pdf = dir.filePath(QStringLiteral("statement-%1-%2.pdf").arg(n).arg(QLatin1String(longest.width)));
            report::savePdf(r, pdf);
            const report::Document doc = report::layout(r);
            ASSERT_FALSE(doc.pages.empty()) << what;
            EXPECT_TRUE(fixtures::charactersLieWhole(doc, pdf, longest.character)) << what;
        }
    }
}
