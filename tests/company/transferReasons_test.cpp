// The transfer reasons of the program's own, from and to their stored codes.
#include "company/transferReasons.h"

#include <gtest/gtest.h>

using company::TransferReason;

TEST(TransferReasons, MapFromAndToTheirStoredCodes) {
    EXPECT_EQ(company::transferReasonOf("20"), TransferReason::WageDecision);
    EXPECT_EQ(company::storedCode(TransferReason::WageDecision), "20");
    // The user's own reasons, and no reason at all.
    for (const char* code : {"", "1", "2", "02", "020", "20 "})
        EXPECT_EQ(company::transferReasonOf(code), TransferReason::Other) << code;
    EXPECT_EQ(company::storedCode(TransferReason::Other), "");
}
