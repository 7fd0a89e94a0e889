// The locale's character type for as long as a test needs it.
#ifndef KALVOR7_TESTS_KIT_BACKEND_MOTIF_CHARACTER_LOCALE_H
#define KALVOR7_TESTS_KIT_BACKEND_MOTIF_CHARACTER_LOCALE_H

#include <clocale>
#include <string>

class CharacterLocale {
 public:
  explicit CharacterLocale(const char* name) : old_(std::setlocale(LC_CTYPE, nullptr)) {
    ok_ = std::setlocale(LC_CTYPE, name) != nullptr;
  }
  ~CharacterLocale() { std::setlocale(LC_CTYPE, old_.c_str()); }
  CharacterLocale(const CharacterLocale&) = delete;
  CharacterLocale& operator=(const CharacterLocale&) = delete;
  bool ok() const { return ok_; }

 private:
  std::string old_;
  bool ok_ = false;
};

#endif
