/*
 * Checks that the missing-default-printer error keeps one text for message() and what(), and that
 * ErrorBoxText adds the closing full stop to it.
 */
#include "gui/FormPrint.hpp"

#include <gtest/gtest.h>

namespace halvane {
namespace {

TEST(FormPrint, NoDefaultPrinterCarriesTheErrorBoxText)
{
    const NoDefaultPrinterError error;
    EXPECT_EQ(error.message(), "There is no default printer currently selected");
    EXPECT_STREQ(error.what(), "There is no default printer currently selected");
    EXPECT_EQ(ErrorBoxText(error.message()), "There is no default printer currently selected.");
}

}  // namespace
}  // namespace halvane
