// Where a byte of a text lies as a Motif text field counts: characters of
// the locale's encoding, so that a UTF-8 folder name ("données") puts the
// file's name at its own place and not two bytes further on. Pure: no
// display is opened.
#include <gtest/gtest.h>

#include <string>

#include "character_locale.h"
#include "xm_helpers.h"

namespace {

// UTF-8 characters begun within the first `bytes` bytes: every byte that
// is no continuation byte begins one.
long utf8_characters(const std::string& text, std::size_t bytes) {
  long n = 0;
  for (std::size_t i = 0; i < bytes && i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xc0) != 0x80) ++n;
  return n;
}

TEST(TextPosition, CountsCharactersOfTheLocale) {
  const struct {
    const char* name;
    std::string text;
    std::size_t bytes;
  } rows[] = {
      {"ASCII folder", "/tmp/data/old.dat", 10},
      {"accented folder", "/tmp/donn\xc3\xa9" "es/old.dat", 14},
      {"two accents and a three-byte sign", "/tmp/\xc3\xa9t\xc3\xa9\xe2\x82\xac/x", 14},
      {"the whole text", "/tmp/donn\xc3\xa9" "es/", 15},
      {"past the end", "/a\xc3\xa9", 99},
      {"empty", "", 0},
  };
  CharacterLocale utf8("C.UTF-8");
  ASSERT_TRUE(utf8.ok()) << "no C.UTF-8 locale";
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(kit_xm::text_position(r.text, r.bytes), utf8_characters(r.text, r.bytes));
  }
}

TEST(TextPosition, AByteOfNoCharacterCountsAsOne) {
  CharacterLocale utf8("C.UTF-8");
  ASSERT_TRUE(utf8.ok());
  // A lone continuation byte, then a character cut short, then ASCII.
  const std::string text = "/a\x80/b\xc3/c";
  EXPECT_EQ(kit_xm::text_position(text, text.size()), long(text.size()));
  // In the C locale every byte is a position of its own.
  CharacterLocale plain("C");
  ASSERT_TRUE(plain.ok());
  const std::string accented = "/tmp/donn\xc3\xa9" "es/";
  EXPECT_EQ(kit_xm::text_position(accented, accented.size()), long(accented.size()));
}

}  // namespace
