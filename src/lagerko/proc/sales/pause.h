#pragma once

#include <chrono>

namespace lagerko {

// A pause between the steps of a hand-over to a device, so the device can
// take what it was given. The screen waits on a timer that a key press ends
// early; tests return at once.
class Pause {
public:
    virtual ~Pause() = default;
    virtual void wait(std::chrono::milliseconds length) = 0;
};

}  // namespace lagerko
