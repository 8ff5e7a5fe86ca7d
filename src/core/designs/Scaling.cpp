#include "core/designs/Scaling.hpp"

#include <utility>

namespace halvane::designs {

std::string DirectorCode(int n)
{
    return {'D', static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

void PutLength(LabelTexts& out, std::string name, double millimetres, bool inches, char separator)
{
    out.push_back({std::move(name), LengthText(millimetres, inches, separator)});
}

}  // namespace halvane::designs
