// The table kinds and their stored codes, both ways, and the kind lists every company is made with.
#include "fixtures/company.h"
#include "fixtures/rows.h"
#include "wage/design/tableKinds.h"

#include <gtest/gtest.h>

using namespace wage::design;

// Checks that table kinds and the codes stored for them convert both ways, apart for basic pay and
// allowances, because a kind both sides know has a different code on each. The first test converts
// every row of a case list in both directions, and the second expects Unknown, or an empty code,
// for anything outside it. The last reads the kind lists of a new company and runs them through
// the same two functions, so the lists and the mapping have to change together.
TEST(TableKinds, MapFromAndToTheirStoredCodes) {
    struct Case {
        PaySide side;
        const char* code;
        TableKind kind;
    } cases[] = {
        {PaySide::BasicPay, "01", TableKind::Flat},
        {PaySide::BasicPay, "02", TableKind::Category},
        {PaySide::BasicPay, "03", TableKind::Matrix},
        {PaySide::BasicPay, "10", TableKind::Age},
        {PaySide::BasicPay, "11", TableKind::Service},
        {PaySide::BasicPay, "20", TableKind::GradeNoEvaluation},
        {PaySide::BasicPay, "21", TableKind::GradeCumulativeEvaluation},
        {PaySide::BasicPay, "23", TableKind::GradeEvaluationPitch},
        {PaySide::BasicPay, "99", TableKind::PerPersonAmount},
        {PaySide::Allowance, "1", TableKind::Flat},
        {PaySide::Allowance, "2", TableKind::Category},
        {PaySide::Allowance, "3", TableKind::Matrix},
        {PaySide::Allowance, "4", TableKind::Family},
        {PaySide::Allowance, "5", TableKind::Qualification},
        {PaySide::Allowance, "9", TableKind::PerPersonAmount},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tableKindOf(c.side, c.code), c.kind) << c.code;
        EXPECT_EQ(storedCode(c.side, c.kind), c.code) << c.code;
    }
}

TEST(TableKinds, AnyOtherCodeIsUnknownAndUnknownHasNoCode) {
    for (PaySide side : {PaySide::BasicPay, PaySide::Allowance}) {
        // Codes are compared as text, not as numbers: " 1" and "001" both have the value 1, yet
        // neither is a kind on either side.
        for (const char* code : {"", "22", "x", " 1", "001"}) EXPECT_EQ(tableKindOf(side, code), TableKind::Unknown) << code;
        EXPECT_EQ(storedCode(side, TableKind::Unknown), "");
    }
    // A code of the other side is no kind of this one.
    EXPECT_EQ(tableKindOf(PaySide::BasicPay, "1"), TableKind::Unknown);
    EXPECT_EQ(tableKindOf(PaySide::Allowance, "01"), TableKind::Unknown);
    EXPECT_EQ(tableKindOf(PaySide::Allowance, "10"), TableKind::Unknown);
    EXPECT_EQ(storedCode(PaySide::BasicPay, TableKind::Family), "");
    EXPECT_EQ(storedCode(PaySide::Allowance, TableKind::Age), "");
    EXPECT_FALSE(keepsTable(TableKind::Unknown));
    // A code does not imply a table: this kind is stored as "99" or "9", but keeps none.
    EXPECT_FALSE(keepsTable(TableKind::PerPersonAmount));
    EXPECT_TRUE(keepsTable(TableKind::GradeEvaluationPitch));
}

// The kind lists a new company holds (the choices of the settings screens) are exactly the
// codes mapped here.
TEST(TableKinds, EveryCompanyListsExactlyTheMappedCodes) {
    fixtures::TempCompany company;
    for (const auto& [side, list] : {std::pair{PaySide::BasicPay, "C基本給タイプマスタ"}, std::pair{PaySide::Allowance, "C手当タイプマスタ"}}) {
        const QStringList codes = fixtures::rowsOf(company.db(), QStringLiteral("SELECT Code FROM ") + QString::fromUtf8(list));
        ASSERT_FALSE(codes.isEmpty()) << list;
        for (const QString& code : codes) {
            const TableKind kind = tableKindOf(side, code);
            EXPECT_NE(kind, TableKind::Unknown) << list << " " << code.toStdString();
            // If two listed codes gave one kind, at least one of them would come back as a
            // different code here.
            EXPECT_EQ(storedCode(side, kind), code);
        }
    }
    // Nine and six are the rows per side in the first test's case list, so a code missing from a
    // company's list shows here.
    EXPECT_EQ(fixtures::rowsOf(company.db(), "SELECT Code FROM C基本給タイプマスタ").size(), 9);
    EXPECT_EQ(fixtures::rowsOf(company.db(), "SELECT Code FROM C手当タイプマスタ").size(), 6);
}
