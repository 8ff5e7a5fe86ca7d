// The failures the program reports to the user. Each carries the exact text
// that the error box shows; they are caught only at the boundary of an event
// handler (or by the text front end's main).
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace halvane {

class Error : public std::runtime_error {
public:
    explicit Error(std::string message);

    // The whole message. what() stops at the first NUL, and a conversion
    // message quotes whatever was typed, NUL bytes included.
    [[nodiscard]] const std::string& message() const noexcept { return *message_; }

private:
    // Shared so that copying the exception cannot throw.
    std::shared_ptr<const std::string> message_;
};

// Text that is not a number.
class ConversionError : public Error {
public:
    explicit ConversionError(std::string_view text);
    // The text that was not a number.
    [[nodiscard]] const std::string& text() const noexcept { return *text_; }

private:
    std::shared_ptr<const std::string> text_;
};

// Arithmetic faults, named as the floating-point unit names them.
class MathError : public Error {
public:
    enum class Kind { DivisionByZero, Overflow, InvalidOperation };
    explicit MathError(Kind kind);
    [[nodiscard]] Kind kind() const noexcept { return kind_; }

private:
    Kind kind_;
};

inline constexpr std::string_view kDivisionByZeroMessage = "Floating point division by zero";
inline constexpr std::string_view kOverflowMessage = "Floating point overflow";
inline constexpr std::string_view kInvalidOperationMessage = "Invalid floating point operation";

// The message as an error box shows it: a period is added when the last
// character sorts after "." (letters and digits do).
std::string ErrorBoxText(std::string_view message);

}  // namespace halvane
