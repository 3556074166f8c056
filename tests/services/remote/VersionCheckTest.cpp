#include "services/remote/VersionCheck.h"

#include <gtest/gtest.h>

#include <ostream>

namespace holdem {
namespace {

using Result = VersionCheck::Result;

struct VersionCase {
    const char* App;
    const char* Min;
    Result Expected;
};

// Readable test names (and stable ones: the default would print the struct's bytes).
void PrintTo(const VersionCase& c, std::ostream* os) { *os << "app '" << c.App << "' min '" << c.Min << "'"; }

class VersionCheckTable : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionCheckTable, ComparesPartByPartAsNumbers) {
    const auto& c = GetParam();
    EXPECT_EQ(VersionCheck::Evaluate(c.App, c.Min), c.Expected) << "app " << c.App << " min " << c.Min;
}

INSTANTIATE_TEST_SUITE_P(
    Versions, VersionCheckTable,
    ::testing::Values(
        VersionCase{"1.2.0", "1.2.0", Result::UpToDate}, VersionCase{"1.1.9", "1.2.0", Result::UpdateRequired},
        VersionCase{"1.3.0", "1.2.0", Result::UpToDate},
        // A newer major version wins even when a later part is smaller.
        VersionCase{"2.0.0", "1.2.0", Result::UpToDate}, VersionCase{"2.0.0", "1.5.0", Result::UpToDate},
        VersionCase{"1.5.0", "1.4.9", Result::UpToDate}, VersionCase{"1.4.9", "1.5.0", Result::UpdateRequired},
        // Numbers, not text: 10 > 9, leading zeros are the same number.
        VersionCase{"1.10.0", "1.9.0", Result::UpToDate}, VersionCase{"1.9.0", "1.10.0", Result::UpdateRequired},
        VersionCase{"1.02", "1.2", Result::UpToDate},
        // Missing parts count as 0, on either side.
        VersionCase{"1.2", "1.2.0", Result::UpToDate}, VersionCase{"1.2", "1.2.1", Result::UpdateRequired},
        VersionCase{"1.2.0.1", "1.2", Result::UpToDate}, VersionCase{"1", "1.0.0.0", Result::UpToDate},
        // Parts longer than any integer type still compare.
        VersionCase{"1.99999999999999999999999", "1.99999999999999999999998", Result::UpToDate},
        VersionCase{"1.99999999999999999999998", "1.99999999999999999999999", Result::UpdateRequired},
        // Anything that is not plain dotted digits cannot be compared.
        VersionCase{"1.2.0", "", Result::NotAvailable}, VersionCase{"1.2.0", "1.2b", Result::NotAvailable},
        VersionCase{"1.2.0", "1..2", Result::NotAvailable}, VersionCase{"1.2.0", "1.2.", Result::NotAvailable},
        VersionCase{"1.2.0", " 1.2", Result::NotAvailable}, VersionCase{"1.2.0", "-1.2", Result::NotAvailable},
        VersionCase{"1.2.0", "+2", Result::NotAvailable}, VersionCase{"1.0.0-dev", "1.0.0", Result::NotAvailable},
        VersionCase{"", "1.0.0", Result::NotAvailable}));

} // namespace
} // namespace holdem
