// The one failure type of the page layer: a page that cannot be written (bad
// geometry, the PDF library refusing, the file system saying no). The message
// is complete and ready to show the user.
#pragma once

#include <stdexcept>
#include <string>

namespace halvane::paper {

class PaperError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace halvane::paper
