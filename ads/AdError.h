#pragma once

#include <stdexcept>

// A call the ad service cannot carry out: an ad used after it was destroyed, an ad made before the
// service was initialised, or no ad at all.
class AdError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
