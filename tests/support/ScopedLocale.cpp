/*
 * Swaps the default locale in and out, refreshing LocaleWatcher after each change.
 */
#include "support/ScopedLocale.hpp"

#include "gui/LocaleWatcher.hpp"

namespace halvane::testing {

ScopedLocale::ScopedLocale(const QLocale& locale)
{
    // saved_ was default-constructed before this body runs, so it already holds the previous
    // default.
    QLocale::setDefault(locale);
    platform::LocaleWatcher::Refresh();
}

ScopedLocale::~ScopedLocale()
{
    QLocale::setDefault(saved_);
    platform::LocaleWatcher::Refresh();
}

}  // namespace halvane::testing
