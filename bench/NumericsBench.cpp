// Conversions and Calculate, beside the standard library's formatting floor:
// one std::to_chars of the same long double to 18 significant digits, which
// is the expansion FormatFixed rounds from. Compare FormatFixed with it.
#include "core/Numerics.hpp"
#include "core/ScalingData.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstddef>

namespace {

// What the windows show: factors, millimetres, inches, a value that rounds
// to zero and ones that end in exponent form or carry into another digit.
constexpr std::array<long double, 8> kValues = {
    0.16635235L,  3937.00787L, 1234567.0L, -0.1181102362L,
    445.7086614L, 12.7L,       0.0000394L, 99999.95L,
};

void BM_ParseFloat(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(halvane::ParseFloat("  10.368 "));
}
BENCHMARK(BM_ParseFloat);

void BM_FormatFixed(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        long double value = kValues[i++ % kValues.size()];
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(halvane::FormatFixed(value, 6, 4));
    }
}
BENCHMARK(BM_FormatFixed);

void BM_ToChars18Digits(benchmark::State& state)
{
    std::size_t i = 0;
    char buffer[64];
    for (auto _ : state) {
        long double value = kValues[i++ % kValues.size()];
        benchmark::DoNotOptimize(value);
        auto result =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 17);
        benchmark::DoNotOptimize(result);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ToChars18Digits);

void BM_Calculate(benchmark::State& state)
{
    const halvane::FieldNumbers numbers{10.368L, 2.4L, 5.0L, 0.5L, 12.7L, 12.7L};
    for (auto _ : state)
        benchmark::DoNotOptimize(halvane::Calculate(numbers, {true, true, false}));
}
BENCHMARK(BM_Calculate);

}  // namespace
