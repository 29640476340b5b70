// Every test's name and printed parameter reads as text: a parameter without a printer shows
// up in test lists (and ctest's names) as a dump of its raw bytes, pointers included.
#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TestNames, NoParameterIsPrintedAsRawBytes) {
    const ::testing::UnitTest& all = *::testing::UnitTest::GetInstance();
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *all.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const ::testing::TestInfo& test = *suite.GetTestInfo(t);
            const char* param = test.value_param();
            if (!param) continue;
            EXPECT_EQ(std::string(param).find("-byte object <"), std::string::npos)
                << suite.name() << "." << test.name() << " prints its parameter as bytes; give "
                << "its type a PrintTo";
        }
    }
}

}  // namespace
