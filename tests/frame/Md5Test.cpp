#include <gtest/gtest.h>

#include <string>

#include "frame/Md5.h"

namespace {

struct Vector {
  const char* message;
  const char* digest;
};

// The test suite of RFC 1321, appendix A.5.
const Vector kRfcVectors[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

}  // namespace

TEST(Md5, MatchesTheRfc1321TestSuite) {
  for (const Vector& v : kRfcVectors) {
    EXPECT_EQ(Md5::hex(std::string(v.message)), v.digest) << '"' << v.message << '"';
  }
}

// Lengths around the padding edges: 55 bytes still fit the length in the last
// block, 56 need one more block, 64 and 120 fill blocks exactly.
TEST(Md5, PadsCorrectlyAroundBlockEdges) {
  const struct {
    size_t length;
    const char* digest;
  } cases[] = {
      {55, "ef1772b6dff9a122358552954ad0df65"},  {56, "3b0c8ac703f828b04c6c197006d17218"},
      {57, "652b906d60af96844ebd21b674f35e93"},  {63, "b06521f39153d618550606be297466d5"},
      {64, "014842d480b571495a4a0363793f7367"},  {65, "c743a45e0d2e6a95cb859adae0248435"},
      {119, "8a7bd0732ed6a28ce75f6dabc90e1613"}, {120, "5f61c0ccad4cac44c75ff505e1f1e537"},
      {128, "e510683b3f5ffe4093d021808bc6ff70"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Md5::hex(std::string(c.length, 'a')), c.digest) << c.length << " bytes";
  }
}

// The signing code feeds a message in pieces; every split must give the digest
// of the whole, and finishing leaves the context ready for the next message.
TEST(Md5, PiecewiseUpdatesGiveTheDigestOfTheWhole) {
  const std::string message = kRfcVectors[6].message;
  Md5 md5;
  for (size_t split = 0; split <= message.size(); ++split) {
    md5.update(message.data(), split);
    md5.update(message.data() + split, message.size() - split);
    EXPECT_EQ(Md5::toHex(md5.finish()), kRfcVectors[6].digest) << "split at " << split;
  }
  for (char byte : std::string("abc")) md5.update(&byte, 1);
  EXPECT_EQ(Md5::toHex(md5.finish()), kRfcVectors[2].digest);
}

TEST(Md5, HashesEveryByteValueIncludingZero) {
  const std::string withNul("a\0b", 3);
  EXPECT_NE(Md5::hex(withNul), Md5::hex(std::string("a")));
  EXPECT_EQ(Md5::hex(withNul), "70350f6027bce3713f6b76473084309b");
}
