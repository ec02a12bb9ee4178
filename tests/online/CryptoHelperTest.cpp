/*
 * Checks the shared helper's MD5 against known digests through both overloads, then its handling
 * of a null pointer and that one instance is returned throughout.
 */
#include <gtest/gtest.h>

#include <string>

#include "online/CryptoHelper.h"

TEST(CryptoHelper, Md5IsThirtyTwoLowerCaseHexDigitsOfTheStandardDigest) {
  const struct {
    std::string data;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {std::string(1, '\0'), "93b885adfe0da089cdf634904fd59f71"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  CryptoHelper* crypto = CryptoHelper::getInstance();
  for (const auto& c : cases) {
    EXPECT_EQ(crypto->md5(c.data.data(), c.data.size()), c.digest);
    EXPECT_EQ(crypto->md5(c.data), c.digest);
  }
  // A null pointer counts as empty data whatever the length says: the 5 is ignored and the result
  // is the digest of the empty text.
  EXPECT_EQ(crypto->md5(nullptr, 5), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(CryptoHelper::getInstance(), crypto);
  CryptoHelper::destroyInstance();
}
