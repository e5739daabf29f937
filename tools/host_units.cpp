#include "tools/host_units.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ombrix {

namespace {

// One unit a user may write: its spelling with spaces, '*', '(' and ')' taken out, its quantity,
// and the conversion to SI base units: value * 10^decimal_exponent * factor + offset.
struct Unit {
    const char* spelling;
    Dimension dimension;
    int decimal_exponent;
    double factor;
    double offset;
};

constexpr double celsius_offset = 273.15;  // K at 0 °C
// 1 psi = 0.45359237 kg * 9.80665 m/s2 / (0.0254 m)^2, in Pa.
constexpr double pascal_per_psi = 6894.757293168361;

constexpr Unit units[] = {
    {"K", Dimension::temperature, 0, 1, 0},
    {"C", Dimension::temperature, 0, 1, celsius_offset},
    {"°C", Dimension::temperature, 0, 1, celsius_offset},
    {"degC", Dimension::temperature, 0, 1, celsius_offset},
    {"F", Dimension::temperature, 0, 5.0 / 9.0, 0},  // handled apart: (F + 459.67) * 5/9
    {"°F", Dimension::temperature, 0, 5.0 / 9.0, 0},
    {"degF", Dimension::temperature, 0, 5.0 / 9.0, 0},
    {"Pa", Dimension::pressure, 0, 1, 0},
    {"hPa", Dimension::pressure, 2, 1, 0},
    {"kPa", Dimension::pressure, 3, 1, 0},
    {"MPa", Dimension::pressure, 6, 1, 0},
    {"mbar", Dimension::pressure, 2, 1, 0},
    {"bar", Dimension::pressure, 5, 1, 0},
    {"psi", Dimension::pressure, 0, pascal_per_psi, 0},
    {"J/kg", Dimension::energy, 0, 1, 0},
    {"kJ/kg", Dimension::energy, 3, 1, 0},
    {"MJ/kg", Dimension::energy, 6, 1, 0},
    {"J/kgK", Dimension::entropy, 0, 1, 0},
    {"kJ/kgK", Dimension::entropy, 3, 1, 0},
    {"kg/m3", Dimension::density, 0, 1, 0},
    {"kg/m^3", Dimension::density, 0, 1, 0},
    {"kg/m³", Dimension::density, 0, 1, 0},
    {"g/cm3", Dimension::density, 3, 1, 0},
    {"m3/kg", Dimension::volume, 0, 1, 0},
    {"m^3/kg", Dimension::volume, 0, 1, 0},
    {"m³/kg", Dimension::volume, 0, 1, 0},
    {"dm3/kg", Dimension::volume, -3, 1, 0},
    {"L/kg", Dimension::volume, -3, 1, 0},
    {"m/s", Dimension::speed, 0, 1, 0},
    {"Pas", Dimension::viscosity, 0, 1, 0},
    {"mPas", Dimension::viscosity, -3, 1, 0},
    {"uPas", Dimension::viscosity, -6, 1, 0},
    {"µPas", Dimension::viscosity, -6, 1, 0},
    {"W/mK", Dimension::conductivity, 0, 1, 0},
    {"mW/mK", Dimension::conductivity, -3, 1, 0},
    {"%", Dimension::none, -2, 1, 0},
};

bool is_fahrenheit(const Unit& unit) { return unit.dimension == Dimension::temperature && unit.factor != 1; }

const char* quantity_name(Dimension dimension) {
    switch (dimension) {
        case Dimension::none: return "a number without unit";
        case Dimension::temperature: return "a temperature";
        case Dimension::pressure: return "a pressure";
        case Dimension::energy: return "a specific energy";
        case Dimension::entropy: return "a specific entropy or heat capacity";
        case Dimension::density: return "a density";
        case Dimension::volume: return "a specific volume";
        case Dimension::speed: return "a speed";
        case Dimension::viscosity: return "a viscosity";
        case Dimension::conductivity: return "a thermal conductivity";
        case Dimension::other: return "a value";
    }
    return "a value";
}

// "kJ/(kg K)", "kJ/(kg*K)", "kJ/kg/K" and "kJ/kgK" are one spelling.
std::string normalised(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '*' || c == '(' || c == ')') continue;
        if (text.compare(i, 2, "\xC2\xB7") == 0) {  // the middle dot of "Pa·s"
            ++i;
            continue;
        }
        out += c;
    }
    const auto slash_k = out.find("/kg/K");
    if (slash_k != std::string::npos) out.replace(slash_k, 5, "/kgK");
    const auto slash_mk = out.find("/m/K");
    if (slash_mk != std::string::npos) out.replace(slash_mk, 4, "/mK");
    return out;
}

const Unit* find_unit(const std::string& spelling) {
    for (const Unit& unit : units)
        if (spelling == unit.spelling) return &unit;
    return nullptr;
}

// `number` * 10^exponent, read back from its decimal text so that "0.1" with MPa is exactly the
// double nearest 100000, not the product of two rounded numbers.
double scaled_decimal(const std::string& number, int exponent) {
    if (exponent == 0) return std::strtod(number.c_str(), nullptr);
    const auto e = number.find_first_of("eE");
    const bool hexadecimal = number.find_first_of("xX") != std::string::npos;
    if (hexadecimal || number.find_first_of("nN") != std::string::npos)  // hex, nan, inf
        return std::strtod(number.c_str(), nullptr) * std::pow(10.0, exponent);
    long long written = 0;
    if (e != std::string::npos) written = std::strtoll(number.c_str() + e + 1, nullptr, 10);
    const std::string text = number.substr(0, e) + "e" + std::to_string(written + exponent);
    return std::strtod(text.c_str(), nullptr);
}

// The number of digits after the decimal point of a plain decimal text, or -1 for any other form.
int decimals(const std::string& number) {
    if (number.find_first_not_of("+-0123456789.") != std::string::npos) return -1;
    const auto point = number.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(number.size() - point - 1);
}

// `kelvin` computed from a plain decimal text in °C or °F, read back as the decimal it stands
// for when that has few enough digits ("550" °C is the double nearest 823.15).
double tidy_kelvin(double kelvin, int places) {
    if (places < 0 || places > 10 || !std::isfinite(kelvin) || std::fabs(kelvin) >= 1e7) return kelvin;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", places < 2 ? 2 : places, kelvin);
    return std::strtod(text, nullptr);
}

// °F to K has no finite decimal in general: 12 significant digits, so that 212 °F is 373.15 K.
double twelve_digits(double kelvin) {
    if (!std::isfinite(kelvin)) return kelvin;
    char text[64];
    std::snprintf(text, sizeof text, "%.12g", kelvin);
    return std::strtod(text, nullptr);
}

}  // namespace

Dimension dimension_of_symbol(const std::string& symbol) {
    if (symbol == "T") return Dimension::temperature;
    if (symbol == "p") return Dimension::pressure;
    if (symbol == "h" || symbol == "u") return Dimension::energy;
    if (symbol == "s") return Dimension::entropy;
    if (symbol == "rho") return Dimension::density;
    if (symbol == "v") return Dimension::volume;
    if (symbol == "Q" || symbol == "x") return Dimension::none;
    return Dimension::other;
}

Dimension dimension_of_result(const std::string& text) {
    const auto comma = text.rfind(", ");
    const std::string unit = comma == std::string::npos ? "" : text.substr(comma + 2);
    if (unit == "K") return Dimension::temperature;
    if (unit == "Pa") return Dimension::pressure;
    if (unit == "J/kg") return Dimension::energy;
    if (unit == "J/(kg K)") return Dimension::entropy;
    if (unit == "kg/m3") return Dimension::density;
    if (unit == "m3/kg") return Dimension::volume;
    if (unit == "m/s") return Dimension::speed;
    if (unit == "Pa s") return Dimension::viscosity;
    if (unit == "W/(m K)") return Dimension::conductivity;
    if (unit == "1") return Dimension::none;
    return Dimension::other;
}

bool parse_quantity(const std::string& raw, Dimension dimension, double& value, std::string& error) {
    const auto first = raw.find_first_not_of(" \t");
    if (first == std::string::npos) {
        error = "an empty value";
        return false;
    }
    const std::string text = raw.substr(first, raw.find_last_not_of(" \t") - first + 1);
    errno = 0;
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) {
        error = "'" + text + "' is not a number";
        return false;
    }
    // A number too small for a normal double is still that number; one too large is not.
    if (errno == ERANGE && std::fabs(number) == HUGE_VAL) {
        error = "'" + text + "' is too large for a number";
        return false;
    }
    const std::string digits = text.substr(0, static_cast<std::size_t>(end - text.c_str()));
    const std::string rest = text.substr(digits.size());
    const std::string written = rest.empty() ? rest : rest.substr(rest.find_first_not_of(" \t"));
    if (written.empty()) {
        value = number;
        return true;
    }
    const std::string spelling = normalised(written);
    const Unit* unit = spelling.empty() ? nullptr : find_unit(spelling);
    if (unit == nullptr) {
        error = "'" + text + "': unknown unit '" + written + "' for " + quantity_name(dimension) + " (" +
                accepted_units(dimension) + ")";
        return false;
    }
    if (unit->dimension != dimension) {
        error = "'" + text + "' is " + quantity_name(unit->dimension) + ", where " + quantity_name(dimension) +
                " is wanted (" + accepted_units(dimension) + ")";
        return false;
    }
    if (is_fahrenheit(*unit))
        value = twelve_digits((number + 459.67) * 5.0 / 9.0);
    else if (unit->offset != 0)
        value = tidy_kelvin(number + unit->offset, decimals(digits));
    else
        value = scaled_decimal(digits, unit->decimal_exponent) * unit->factor;
    return true;
}

const char* accepted_units(Dimension dimension) {
    switch (dimension) {
        case Dimension::none: return "no unit, or %";
        case Dimension::temperature: return "K, C or °C, F or °F";
        case Dimension::pressure: return "Pa, kPa, bar, MPa, psi";
        case Dimension::energy: return "J/kg, kJ/kg, MJ/kg";
        case Dimension::entropy: return "J/(kg K), kJ/(kg K)";
        case Dimension::density: return "kg/m3";
        case Dimension::volume: return "m3/kg";
        case Dimension::speed: return "m/s";
        case Dimension::viscosity: return "Pa s, mPa s";
        case Dimension::conductivity: return "W/(m K)";
        case Dimension::other: return "SI units";
    }
    return "SI units";
}

const char* unit_name(Dimension dimension, UnitSystem system) {
    const bool engineering = system == UnitSystem::engineering;
    switch (dimension) {
        case Dimension::none: return "";
        case Dimension::temperature: return engineering ? "°C" : "K";
        case Dimension::pressure: return engineering ? "bar" : "Pa";
        case Dimension::energy: return engineering ? "kJ/kg" : "J/kg";
        case Dimension::entropy: return engineering ? "kJ/(kg K)" : "J/(kg K)";
        case Dimension::density: return "kg/m3";
        case Dimension::volume: return "m3/kg";
        case Dimension::speed: return "m/s";
        case Dimension::viscosity: return "Pa s";
        case Dimension::conductivity: return "W/(m K)";
        case Dimension::other: return "";
    }
    return "";
}

double from_si(double value, Dimension dimension, UnitSystem system) {
    if (system == UnitSystem::si) return value;
    switch (dimension) {
        case Dimension::temperature: return value - celsius_offset;
        case Dimension::pressure: return value / 1e5;
        case Dimension::energy:
        case Dimension::entropy: return value / 1e3;
        default: return value;
    }
}

double to_si(double value, Dimension dimension, UnitSystem system) {
    if (system == UnitSystem::si) return value;
    switch (dimension) {
        case Dimension::temperature: return value + celsius_offset;
        case Dimension::pressure: return value * 1e5;
        case Dimension::energy:
        case Dimension::entropy: return value * 1e3;
        default: return value;
    }
}

const char* chart_unit_name(Dimension dimension, UnitSystem system) {
    switch (dimension) {
        case Dimension::pressure: return system == UnitSystem::engineering ? "bar" : "MPa";
        case Dimension::energy: return "kJ/kg";
        case Dimension::entropy: return "kJ/(kg K)";
        default: return unit_name(dimension, system);
    }
}

double chart_from_si(double value, Dimension dimension, UnitSystem system) {
    switch (dimension) {
        case Dimension::pressure: return system == UnitSystem::engineering ? value / 1e5 : value / 1e6;
        case Dimension::energy:
        case Dimension::entropy: return value / 1e3;
        default: return from_si(value, dimension, system);
    }
}

}  // namespace ombrix
