// The one exception family of the class library: every failure carries a message text.
#pragma once

#include <exception>
#include <string>

namespace host {

class Exception : public std::exception {
 public:
  explicit Exception(std::string Message) : FMessage(std::move(Message)) {}
  const std::string& Message() const { return FMessage; }
  void SetMessage(std::string Message) { FMessage = std::move(Message); }
  const char* what() const noexcept override { return FMessage.c_str(); }

 private:
  std::string FMessage;
};

// Index errors of the ordered lists ("List index out of bounds (%d)").
class EListError : public Exception {
  using Exception::Exception;
};
// A Format pattern that does not fit its arguments, or a value that cannot be converted.
class EConvertError : public Exception {
  using Exception::Exception;
};
// Naming and ownership errors of components.
class EComponentError : public Exception {
  using Exception::Exception;
};
// A class name that no one registered.
class EClassNotFound : public Exception {
  using Exception::Exception;
};
// Streams: short reads, files that cannot be opened or written.
class EStreamError : public Exception {
  using Exception::Exception;
};
// An invalid value given to a property writer.
class EPropertyError : public Exception {
  using Exception::Exception;
};

// A form file that cannot be read: the message says what was expected, Line and Column where.
class EReadError : public Exception {
 public:
  EReadError(std::string Detail, int Line, int Column);
  const std::string& Detail() const { return FDetail; }
  int Line() const { return FLine; }
  int Column() const { return FColumn; }

 private:
  std::string FDetail;
  int FLine;
  int FColumn;
};

}  // namespace host
