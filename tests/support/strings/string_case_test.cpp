/*
 * Checks that case conversion changes ASCII letters only, leaving digits, blanks and high bytes
 * alone, and that ltrim and rtrim each cut just their own end, with a trailing tab counting as
 * blank.
 */
#include <gtest/gtest.h>

#include "pelk_string_utilities.h"

using namespace pelk_string_utilities;

TEST(CaseConversion, Table) {
  struct row {
    const char* in;
    const char* upper;
    const char* lower;
  };
  const row rows[] = {
      {"cm3/mol", "CM3/MOL", "cm3/mol"},
      {"   ", "   ", "   "},
      {"GPa 1.5e-3 ", "GPA 1.5E-3 ", "gpa 1.5e-3 "},
      {"\xc3\xa9t\xc3\xa9", "\xc3\xa9T\xc3\xa9", "\xc3\xa9t\xc3\xa9"},  // non-ASCII bytes stay
      {"", "", ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.in);
    EXPECT_EQ(u_case(r.in), r.upper);
    EXPECT_EQ(l_case(r.in), r.lower);
  }
}

TEST(Trim, BlanksAtEitherEnd) {
  EXPECT_EQ(rtrim("  ab c  \t"), "  ab c");
  EXPECT_EQ(ltrim("  ab c  "), "ab c  ");
  EXPECT_EQ(trim("   "), "");
}
