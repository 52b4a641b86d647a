/*
 * Pushes bytes through the memory and file streams and reads the resulting file back with a plain
 * std::ifstream, so that a fault in the stream classes cannot hide itself by being made twice. The
 * cases cover a large save, a save to a device that has no room, and calls on a stream after it is
 * closed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "host/core/exceptions.h"
#include "host/core/streams.h"

namespace host {
namespace {

std::string ReadWhole(const std::string& FileName) {
  std::ifstream In(FileName, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

TEST(StreamsTest, SavedMemoryIsWhatAnotherProgramReads) {
  const std::string FileName = ::testing::TempDir() + "/streams_saved.bin";
  std::string Data(100000, '\0');
  // Since 7 is odd, I * 7 cut to a byte runs through all 256 values before repeating. Zeros and
  // line ends are therefore among the data, and a text-mode write or a stop at a zero byte would
  // show up.
  for (size_t I = 0; I < Data.size(); ++I)
    Data[I] = static_cast<char>(I * 7);
  TMemoryStream M;
  M.WriteBuffer(Data.data(), static_cast<int64_t>(Data.size()));
  M.SaveToFile(FileName);
  EXPECT_EQ(ReadWhole(FileName), Data);
  std::remove(FileName.c_str());
}

// A full disk is only reported when the buffered data is written out at close: a save that
// lost its data must not pass for done.
TEST(StreamsTest, AWriteThatFailsAtCloseIsReported) {
  TMemoryStream M;
  const std::string Small = "a few bytes";
  M.WriteBuffer(Small.data(), static_cast<int64_t>(Small.size()));
  try {
    // On Linux this device opens normally but refuses written data with ENOSPC. Eleven bytes fit
    // in a usual stdio or fstream buffer, so the error can stay unseen until the flush.
    M.SaveToFile("/dev/full");
    FAIL() << "saving to a full device passed";
  } catch (const EStreamError& E) {
    EXPECT_NE(std::string(E.what()).find("/dev/full"), std::string::npos) << E.what();
    EXPECT_NE(std::string(E.what()).find("No space left on device"), std::string::npos) << E.what();
  }
}

TEST(StreamsTest, AClosedFileStreamRefusesUse) {
  const std::string FileName = ::testing::TempDir() + "/streams_closed.bin";
  TFileStream File(FileName, TFileMode::fmCreate);
  File.WriteBuffer("x", 1);
  File.Close();
  File.Close();  // closing twice is harmless
  EXPECT_THROW(File.WriteBuffer("y", 1), EStreamError);
  EXPECT_THROW(File.Seek(0, TSeekOrigin::soBeginning), EStreamError);
  EXPECT_EQ(ReadWhole(FileName), "x");
  std::remove(FileName.c_str());
}

}  // namespace
}  // namespace host
