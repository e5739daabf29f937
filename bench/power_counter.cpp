// The record of the benchmark's counting build of the property library: every (x, y) of a call
// of power() while a log is set.
#include <utility>
#include <vector>

#include "if97/power.hpp"

namespace IF97 {

std::vector<std::pair<double, double>>* power_log = nullptr;

void record_power(double x, double y) {
    if (power_log != nullptr) power_log->push_back({x, y});
}

}  // namespace IF97
