// The exception classes of the run-time library and the texts a user reads
// in the default error report.
#pragma once

#include <stdexcept>
#include <string>

namespace rtl {

// Base of every exception the run-time library raises. Message() is the text
// shown to the user (without the full stop the error report may add).
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// A text that is not a number (or a number beyond the extended range).
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// Floating-point failures.
class EMathError : public Exception {
 public:
  using Exception::Exception;
};

class EOverflow : public EMathError {
 public:
  EOverflow() : EMathError("Floating point overflow") {}
};

class EZeroDivide : public EMathError {
 public:
  EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EInvalidOp : public EMathError {
 public:
  EInvalidOp() : EMathError("Invalid floating point operation") {}
};

}  // namespace rtl
