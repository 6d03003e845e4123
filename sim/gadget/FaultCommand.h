#pragma once
// The simulator's faults and devices as short text commands, so that a lab
// scenario can set them when the gadget starts (as arguments) and change them
// while it runs (one command a line on its control pipe):
//
//   sensor                 a Zel sensor behind the programmer (the default)
//   sensor=SERIAL          a Zel sensor with that serial: another one swapped in
//   other=TYPE             a device of another type (hex, e.g. 0202)
//   detach                 the device taken off the programmer, kept
//   reattach               the detached device put back
//   drop=RATE              replies dropped, 0..1 each
//   corrupt=RATE           replies with a wrong checksum, 0..1 each
//   short=RATE             replies cut short, 0..1 each
//   noise=HEX              these bytes at once, as noise on the line
//   flood=BYTES_PER_SECOND random noise at that steady rate; 0 stops it
//   delay=MS               the programmer's reply delay (the sensor's turnaround)
//   seed=N                 the faults' random generator, for repeatable runs

#include <string>
#include <string_view>

namespace quarn::sim {
class Adapter;
}

namespace quarn::gadget {

// Applies one command to the adapter. Returns an empty string, or what is
// wrong with the command (the adapter then unchanged).
std::string applyFaultCommand(sim::Adapter& adapter, std::string_view command);

}  // namespace quarn::gadget
