/*
 * Checks that a password verifies against its own salted hash and against nothing else, including
 * damaged or empty stored values.
 */
#include "platform/password_hash.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(PasswordHash, HashVerifiesOnlyItsOwnText) {
  const std::string hash = hashPassword("SECRET");
  // Searching backwards from position 0 tests the prefix only; $y$ marks a yescrypt hash.
  EXPECT_EQ(hash.rfind("$y$", 0), 0u) << hash;
  EXPECT_EQ(hash.find("SECRET"), std::string::npos);
  EXPECT_TRUE(verifyPassword("SECRET", hash));
  const char* wrong[] = {"secret", "SECRE", "SECRET ", "", "SECRETS"};
  for (const char* w : wrong) EXPECT_FALSE(verifyPassword(w, hash)) << w;
  // A fresh salt every time.
  const std::string again = hashPassword("SECRET");
  EXPECT_NE(again, hash);
  EXPECT_TRUE(verifyPassword("SECRET", again));
}

TEST(PasswordHash, NonHashesNeverVerify) {
  const std::string hash = hashPassword("abc");
  // The last two are real hashes, one a character short and one with its final character changed;
  // the A/B choice guarantees a difference.
  const std::string stored[] = {"", "abc", "$", "$y$", "*0", hash.substr(0, hash.size() - 1),
                                hash.substr(0, hash.size() - 1) + (hash.back() == 'A' ? "B" : "A")};
  for (const auto& s : stored) EXPECT_FALSE(verifyPassword("abc", s)) << s;
  // An empty password is valid once it has been hashed.
  EXPECT_TRUE(verifyPassword("", hashPassword("")));
}

}  // namespace
}  // namespace platform
