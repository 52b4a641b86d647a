/*
 * Implements byte streams over memory and over C files, with shared helpers built on the virtual
 * Read, Write and Seek. Read and Write may handle fewer bytes than asked, while ReadBuffer and
 * WriteBuffer turn a short count into EStreamError. File streams should be closed with Close when
 * written, since the destructor reports no failure.
 */
#include "host/core/streams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "host/core/exceptions.h"

namespace host {

int64_t TStream::Size() {
  int64_t Pos = Seek(0, TSeekOrigin::soCurrent);
  int64_t End = Seek(0, TSeekOrigin::soEnd);
  // Measuring moves the position to the end, so it is put back before returning.
  Seek(Pos, TSeekOrigin::soBeginning);
  return End;
}

void TStream::ReadBuffer(void* Buffer, int64_t Count) {
  if (Count > 0 && Read(Buffer, Count) != Count)
    throw EStreamError("Stream read error");
}

void TStream::WriteBuffer(const void* Buffer, int64_t Count) {
  if (Count > 0 && Write(Buffer, Count) != Count)
    throw EStreamError("Stream write error");
}

int64_t TStream::CopyFrom(TStream& Source, int64_t Count) {
  // Zero means the rest of the source from its current position, not an empty copy.
  if (Count == 0)
    Count = Source.Size() - Source.Position();
  char Buffer[8192];
  int64_t Left = Count;
  while (Left > 0) {
    // Copied in blocks: 20000 bytes go as 8192, 8192 and 3616. A source that runs short throws
    // from ReadBuffer, with the earlier blocks already written.
    int64_t N = std::min<int64_t>(Left, sizeof Buffer);
    Source.ReadBuffer(Buffer, N);
    WriteBuffer(Buffer, N);
    Left -= N;
  }
  return Count;
}

std::string TStream::ReadAll() {
  std::string Result;
  char Buffer[8192];
  for (;;) {
    int64_t N = Read(Buffer, sizeof Buffer);
    if (N <= 0)
      break;
    Result.append(Buffer, static_cast<size_t>(N));
  }
  return Result;
}

int64_t TMemoryStream::Read(void* Buffer, int64_t Count) {
  if (Count <= 0 || FPosition >= Size())
    return 0;
  int64_t N = std::min(Count, Size() - FPosition);
  std::memcpy(Buffer, FData.data() + FPosition, static_cast<size_t>(N));
  FPosition += N;
  return N;
}

int64_t TMemoryStream::Write(const void* Buffer, int64_t Count) {
  if (Count <= 0)
    return 0;
  // The position may lie past the end after a Seek. Growing the data then fills the gap with
  // zeros: at position 10 in a 4-byte stream, writing 2 bytes gives size 12 with bytes 4 to 9
  // zero.
  if (FPosition + Count > Size())
    FData.resize(static_cast<size_t>(FPosition + Count));
  std::memcpy(FData.data() + FPosition, Buffer, static_cast<size_t>(Count));
  FPosition += Count;
  return Count;
}

int64_t TMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  int64_t Base = Origin == TSeekOrigin::soBeginning ? 0
                 : Origin == TSeekOrigin::soCurrent ? FPosition
                                                    : Size();
  // Only a position before the start is refused; one past the end is kept, and Read there returns
  // 0.
  int64_t NewPos = Base + Offset;
  if (NewPos < 0)
    throw EStreamError("Stream seek before its beginning");
  FPosition = NewPos;
  return FPosition;
}

void TMemoryStream::SetSize(int64_t NewSize) {
  FData.resize(static_cast<size_t>(std::max<int64_t>(NewSize, 0)));
  // Shrinking pulls the position back to the new end; a negative size counts as zero.
  FPosition = std::min(FPosition, Size());
}

void TMemoryStream::Clear() {
  FData.clear();
  FPosition = 0;
}

void TMemoryStream::LoadFromFile(const std::string& FileName) {
  TFileStream File(FileName, TFileMode::fmOpenRead);
  FData = File.ReadAll();
  FPosition = 0;
}

void TMemoryStream::SaveToFile(const std::string& FileName) const {
  TFileStream File(FileName, TFileMode::fmCreate);
  File.WriteBuffer(FData.data(), static_cast<int64_t>(FData.size()));
  // Buffered bytes may reach the disk only at closing, so Close is called here to let a late
  // failure throw.
  File.Close();
}

TFileStream::TFileStream(const std::string& FileName, TFileMode Mode) : FFileName(FileName) {
  FFile = std::fopen(FileName.c_str(), Mode == TFileMode::fmCreate ? "wb" : "rb");
  if (!FFile) {
    throw EStreamError(
        (Mode == TFileMode::fmCreate ? "Cannot create file \"" : "Cannot open file \"") + FileName +
        "\": " + std::strerror(errno));
  }
}

TFileStream::~TFileStream() {
  if (FFile)
    std::fclose(FFile);
}

void TFileStream::Close() {
  if (!FFile)
    return;
  // The handle is given up before anything can throw, so the destructor won't close it a second
  // time.
  std::FILE* File = std::exchange(FFile, nullptr);
  // The error flag has to be read before fclose, which ends the handle's life. It catches write
  // errors from earlier calls.
  const bool Failed = std::ferror(File) != 0;
  // Cleared so that the message quotes a reason only if fclose sets one.
  errno = 0;
  if (std::fclose(File) != 0 || Failed) {
    throw EStreamError("Cannot write file \"" + FFileName + "\"" +
                       (errno ? std::string(": ") + std::strerror(errno) : std::string()));
  }
}

void TFileStream::CheckOpen() const {
  if (!FFile)
    throw EStreamError("The file \"" + FFileName + "\" is closed");
}

int64_t TFileStream::Read(void* Buffer, int64_t Count) {
  CheckOpen();
  if (Count <= 0)
    return 0;
  size_t N = std::fread(Buffer, 1, static_cast<size_t>(Count), FFile);
  // Bytes that arrived before an error are returned first; the throw comes when a call gets none.
  // Zero without an error means end of file.
  if (N == 0 && std::ferror(FFile))
    throw EStreamError("Cannot read file \"" + FFileName + "\"");
  return static_cast<int64_t>(N);
}

int64_t TFileStream::Write(const void* Buffer, int64_t Count) {
  CheckOpen();
  if (Count <= 0)
    return 0;
  return static_cast<int64_t>(std::fwrite(Buffer, 1, static_cast<size_t>(Count), FFile));
}

int64_t TFileStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  CheckOpen();
  int Whence = Origin == TSeekOrigin::soBeginning ? SEEK_SET
               : Origin == TSeekOrigin::soCurrent ? SEEK_CUR
                                                  : SEEK_END;
  if (std::fseek(FFile, static_cast<long>(Offset), Whence) != 0) {
    throw EStreamError("Cannot seek in file \"" + FFileName + "\"");
  }
  return static_cast<int64_t>(std::ftell(FFile));
}

}  // namespace host
