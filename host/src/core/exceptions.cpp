/*
 * Builds the message text from line, column and detail, and also keeps those three values
 * separately.
 */
#include "host/core/exceptions.h"

namespace host {

EReadError::EReadError(std::string Detail, int Line, int Column)
    : Exception("Line " + std::to_string(Line) + ", column " + std::to_string(Column) + ": " +
                Detail),
      FDetail(std::move(Detail)),
      FLine(Line),
      FColumn(Column) {}

}  // namespace host
