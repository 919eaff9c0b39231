#pragma once

#include <stdexcept>
#include <string>

namespace fl {

// Every failure the user is told about derives from this; the event guard of
// the windows shows its text in the stop box and the program goes on.
class EFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that should hold a number and does not.
class EConvertError : public EFailure {
public:
    using EFailure::EFailure;
};

// A data or report file that could not be read or written. The code is the
// operating system's error number; the text is what the user sees.
class EInOutError : public EFailure {
public:
    EInOutError(int code, const std::string &text) : EFailure(text), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

// A name that would take a file operation out of the data folder, or
// could not name a file at all.
class EFileNameError : public EFailure {
public:
    using EFailure::EFailure;
};

// A table that is full.
class ECapacityError : public EFailure {
public:
    using EFailure::EFailure;
};

} // namespace fl
