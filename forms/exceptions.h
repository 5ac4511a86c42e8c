// The exceptions the forms layer raises. All derive from rtl::Exception, so
// the default error report shows their Message().
#pragma once

#include "rtl/exceptions.h"

namespace forms {

// A component cannot be named, found or inserted as asked.
class EComponentError : public rtl::Exception {
 public:
  using Exception::Exception;
};

// An operation that the object's state does not allow, e.g. focusing a
// hidden control or showing a visible form modally.
class EInvalidOperation : public rtl::Exception {
 public:
  using Exception::Exception;
};

// A layout text that cannot be read; Message() starts with "file:line: ".
class ELayoutError : public rtl::Exception {
 public:
  using Exception::Exception;
};

}  // namespace forms
