// The locale as a test's own state: set for the guard's lifetime, the one in
// force before it restored at the end however the test leaves.
#pragma once

#include <QLocale>

namespace halvane::testing {

// Makes `locale` the default and has the program read its decimal separator
// again; the destructor does the same for the locale it replaced.
class ScopedLocale {
public:
    explicit ScopedLocale(const QLocale& locale);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    QLocale saved_;
};

}  // namespace halvane::testing
