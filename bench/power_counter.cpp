// The record of the benchmark's counting build of the property library: every power while a log
// is set, with whether it was a whole-number power of the library's own kernel.
#include <vector>

#include "if97/power/power.hpp"

namespace IF97 {

struct PowerCall {
    double x, y;
    bool whole;
};

std::vector<PowerCall>* power_log = nullptr;

void record_power(double x, double y, bool whole) {
    if (power_log != nullptr) power_log->push_back({x, y, whole});
}

}  // namespace IF97
