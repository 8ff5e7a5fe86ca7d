/*
 * Builds the messages for the error types. A conversion failure quotes the text that was typed,
 * and a math fault maps its kind to one of three fixed messages. Messages are held through
 * shared_ptr so that copying an exception only shares them.
 */
#include "core/Errors.hpp"

#include <utility>

namespace halvane {

namespace {

std::string ConversionMessage(std::string_view text)
{
    std::string message;
    // The extra 40 covers the quotes and the fixed wording after them.
    message.reserve(text.size() + 40);
    message += '\'';
    message += text;
    message += "' is not a valid floating point value";
    return message;
}

std::string_view MathMessage(MathError::Kind kind)
{
    switch (kind) {
        case MathError::Kind::DivisionByZero: return kDivisionByZeroMessage;
        case MathError::Kind::Overflow: return kOverflowMessage;
        case MathError::Kind::InvalidOperation: return kInvalidOperationMessage;
    }
    // Reached only for a Kind value outside the three enumerators.
    return kInvalidOperationMessage;
}

}  // namespace

Error::Error(std::string message)
    : std::runtime_error(message), message_(std::make_shared<const std::string>(std::move(message)))
{
}

ConversionError::ConversionError(std::string_view text)
    : Error(ConversionMessage(text)), text_(std::make_shared<const std::string>(text))
{
}

MathError::MathError(Kind kind) : Error(std::string(MathMessage(kind))), kind_(kind) {}

std::string ErrorBoxText(std::string_view message)
{
    std::string text(message);
    // Compares as unsigned bytes, so ")" or a space gets no period, while "x", "7" and any byte of
    // a UTF-8 sequence get one.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        text += '.';
    return text;
}

}  // namespace halvane
