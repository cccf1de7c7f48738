// Every report layout of the program, saved as PDF, reads back (pdftotext) as the texts its
// page model printed.
#include "masters/masterLists.h"
#include "personnel/personnelReports.h"
#include "platform/report.h"
#include "wage/analysis/allowanceRatio.h"
#include "wage/analysis/diagnosisReport.h"
#include "wage/analysis/previousWageList.h"
#include "wage/analysis/wageDistribution.h"
#include "wage/design/ageServiceReport.h"
#include "wage/design/allowanceReports.h"
#include "wage/intake/registeredDateLists.h"
#include "wage/person/wageListReport.h"
#include "wage/tables/gradeReports.h"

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
// without a caption given one, and rows enough for several pages: texts from sampleTexts(),
// amounts in the number-formatted and added-up columns, ISO dates in the date-formatted ones.
report::Report filled(report::Report r) {
    const QStringList texts = sampleTexts();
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
