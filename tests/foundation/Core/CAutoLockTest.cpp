/*
 * Checks that the scoped lock calls Lock once when it is built and Unlock once when its scope
 * ends, using a fake lock that logs the calls. Nested guards on one lock each add their own pair.
 */
#include <gtest/gtest.h>

#include <string>

#include "Core/CAutoLock.h"

using Vexa::Core::CAutoLock;
using Vexa::Core::ILock;

namespace {

struct RecordingLock : ILock {
  std::string log;
  void Lock() override { log += "L"; }
  void Unlock() override { log += "U"; }
};

TEST(CAutoLockTest, HoldsTheLockForExactlyItsScope) {
  RecordingLock lock;
  {
    CAutoLock outer(&lock);
    EXPECT_EQ("L", lock.log);
    {
      CAutoLock inner(&lock);
      EXPECT_EQ("LL", lock.log);
    }
    EXPECT_EQ("LLU", lock.log);
  }
  EXPECT_EQ("LLUU", lock.log);
}

}  // namespace
