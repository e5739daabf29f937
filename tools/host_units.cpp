/*
 * Turns the text a user types, such as "550C" or "10 bar", into a double in SI base units, and
 * turns SI values back into the units used for printing and for charts. Reading goes through
 * parse_quantity, which splits number from unit, normalises the unit's spelling, looks it up in
 * one constant table and applies that row's scale. Printing works from a Dimension and a
 * UnitSystem instead, through paired functions that give a name and a conversion and must agree
 * with each other. Two file-level variables, the atmospheric pressure and the system for bare
 * numbers, steer parsing, so they have to be set before the values that depend on them are read.
 */
#include "tools/host_units.hpp"

#include "tools/host_cli.hpp"

#include <cerrno>
#include <climits>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace ombrix {

namespace {

// How a unit converts to SI base units.
enum class Scale {
    linear,      // value * 10^decimal_exponent * factor
    // The pressure added is the value of `atmosphere` at the moment of conversion. With the
    // standard one, "1 barg" is 100000 + 101325 = 201325 Pa.
    gauge,       // the same, plus the atmospheric pressure
    celsius,     // value + 273.15
    fahrenheit,  // (value + 459.67) * 5/9
};

// One unit a user may write: its spelling with spaces, '*', '-', '(' and ')' taken out, the usual
// spelling it is shown in, its quantity, and the conversion to SI base units.
struct Unit {
    // Compared with the output of normalised, so a row has to be entered in that form: "J/kgK" can
    // match, while "J/(kg K)" typed into this column never would.
    const char* spelling;
    // Also the key in_unit searches by. Several rows may share it ("bar" and "bara" both show
    // "bar"), and they then need the same scale, exponent and factor, because the first such row
    // is the one used.
    const char* shown;
    Dimension dimension;
    Scale scale;
    // Kept apart from `factor` so that scaled_decimal can move the decimal point in the text
    // instead of multiplying by a rounded power of ten.
    int decimal_exponent;
    double factor;
};

constexpr double celsius_offset = 273.15;     // K at 0 °C
constexpr double fahrenheit_offset = 459.67;  // °F at 0 K, negated
// The US customary units by their definitions (1 lb = 0.45359237 kg, 1 ft = 0.3048 m,
// 1 in = 0.0254 m, g = 9.80665 m/s2, 1 Btu = 1055.05585262 J), each the double nearest to the
// exact value (the tests check them against exact arithmetic).
constexpr double pascal_per_psi = 6894.757293168362;              // 0.45359237 * 9.80665 / 0.0254^2
// Both definitions contain the same pound, and the quotient comes out as exactly 2326.
constexpr double joule_per_kg_per_btu_per_lb = 2326.0;            // 1055.05585262 / 0.45359237
// A step of 1 °F is 5/9 K, so an amount per °F is 9/5 as much per K: 2326 * 9/5 = 4186.8.
constexpr double entropy_per_btu_per_lb_F = 4186.8;               // 2326 * 9/5
constexpr double kg_per_m3_per_lb_per_ft3 = 16.018463373960138;   // 0.45359237 / 0.3048^3
constexpr double m3_per_kg_per_ft3_per_lb = 0.06242796057614461;  // 0.3048^3 / 0.45359237
constexpr double metre_per_foot = 0.3048;
// Btu per hour becomes watts by the division by 3600, the foot becomes metres, and the 9/5 turns
// "per °F" into "per K".
constexpr double watt_per_btu_per_h_ft_F = 1.7307346663713912;      // 1055.05585262 / 3600 / 0.3048 * 9/5
constexpr double newton_per_m_per_lbf_per_ft = 14.593902937206364;  // 0.45359237 * 9.80665 / 0.3048
constexpr double square_metre_per_square_foot = 0.09290304;
constexpr double square_metre_per_s_per_square_foot_per_h = 2.58064e-05;  // 0.09290304 / 3600

// Shared by parse_quantity and in_unit for the gauge units only. The unit "atm" does not follow
// it: its factor is the constant standard_atmosphere. Values already converted keep the pressure
// they were converted with.
double atmosphere = standard_atmosphere;

// clang-format off
constexpr Unit units[] = {
    {"K", "K", Dimension::temperature, Scale::linear, 0, 1},
    {"C", "°C", Dimension::temperature, Scale::celsius, 0, 1},
    {"°C", "°C", Dimension::temperature, Scale::celsius, 0, 1},
    {"degC", "°C", Dimension::temperature, Scale::celsius, 0, 1},
    {"F", "°F", Dimension::temperature, Scale::fahrenheit, 0, 1},
    {"°F", "°F", Dimension::temperature, Scale::fahrenheit, 0, 1},
    {"degF", "°F", Dimension::temperature, Scale::fahrenheit, 0, 1},
    {"Pa", "Pa", Dimension::pressure, Scale::linear, 0, 1},
    {"hPa", "hPa", Dimension::pressure, Scale::linear, 2, 1},
    {"kPa", "kPa", Dimension::pressure, Scale::linear, 3, 1},
    {"MPa", "MPa", Dimension::pressure, Scale::linear, 6, 1},
    {"mbar", "mbar", Dimension::pressure, Scale::linear, 2, 1},
    {"bar", "bar", Dimension::pressure, Scale::linear, 5, 1},
    {"atm", "atm", Dimension::pressure, Scale::linear, 0, standard_atmosphere},
    {"psi", "psi", Dimension::pressure, Scale::linear, 0, pascal_per_psi},
    {"psia", "psia", Dimension::pressure, Scale::linear, 0, pascal_per_psi},
    {"bara", "bar", Dimension::pressure, Scale::linear, 5, 1},
    {"barg", "barg", Dimension::pressure, Scale::gauge, 5, 1},
    {"kPag", "kPag", Dimension::pressure, Scale::gauge, 3, 1},
    {"psig", "psig", Dimension::pressure, Scale::gauge, 0, pascal_per_psi},
    {"J/kg", "J/kg", Dimension::energy, Scale::linear, 0, 1},
    {"kJ/kg", "kJ/kg", Dimension::energy, Scale::linear, 3, 1},
    {"MJ/kg", "MJ/kg", Dimension::energy, Scale::linear, 6, 1},
    {"Btu/lb", "Btu/lb", Dimension::energy, Scale::linear, 0, joule_per_kg_per_btu_per_lb},
    {"J/kgK", "J/(kg K)", Dimension::entropy, Scale::linear, 0, 1},
    {"kJ/kgK", "kJ/(kg K)", Dimension::entropy, Scale::linear, 3, 1},
    {"Btu/lb°F", "Btu/(lb °F)", Dimension::entropy, Scale::linear, 0, entropy_per_btu_per_lb_F},
    {"Btu/lbF", "Btu/(lb °F)", Dimension::entropy, Scale::linear, 0, entropy_per_btu_per_lb_F},
    {"Btu/lbdegF", "Btu/(lb °F)", Dimension::entropy, Scale::linear, 0, entropy_per_btu_per_lb_F},
    {"kg/m3", "kg/m3", Dimension::density, Scale::linear, 0, 1},
    {"kg/m^3", "kg/m3", Dimension::density, Scale::linear, 0, 1},
    {"kg/m³", "kg/m3", Dimension::density, Scale::linear, 0, 1},
    {"g/cm3", "g/cm3", Dimension::density, Scale::linear, 3, 1},
    {"lb/ft3", "lb/ft3", Dimension::density, Scale::linear, 0, kg_per_m3_per_lb_per_ft3},
    {"lb/ft^3", "lb/ft3", Dimension::density, Scale::linear, 0, kg_per_m3_per_lb_per_ft3},
    {"lb/ft³", "lb/ft3", Dimension::density, Scale::linear, 0, kg_per_m3_per_lb_per_ft3},
    {"m3/kg", "m3/kg", Dimension::volume, Scale::linear, 0, 1},
    {"m^3/kg", "m3/kg", Dimension::volume, Scale::linear, 0, 1},
    {"m³/kg", "m3/kg", Dimension::volume, Scale::linear, 0, 1},
    {"dm3/kg", "dm3/kg", Dimension::volume, Scale::linear, -3, 1},
    {"L/kg", "L/kg", Dimension::volume, Scale::linear, -3, 1},
    {"ft3/lb", "ft3/lb", Dimension::volume, Scale::linear, 0, m3_per_kg_per_ft3_per_lb},
    {"ft^3/lb", "ft3/lb", Dimension::volume, Scale::linear, 0, m3_per_kg_per_ft3_per_lb},
    {"ft³/lb", "ft3/lb", Dimension::volume, Scale::linear, 0, m3_per_kg_per_ft3_per_lb},
    {"m/s", "m/s", Dimension::speed, Scale::linear, 0, 1},
    {"ft/s", "ft/s", Dimension::speed, Scale::linear, 0, metre_per_foot},
    {"Pas", "Pa s", Dimension::viscosity, Scale::linear, 0, 1},
    {"mPas", "mPa s", Dimension::viscosity, Scale::linear, -3, 1},
    {"uPas", "µPa s", Dimension::viscosity, Scale::linear, -6, 1},
    {"µPas", "µPa s", Dimension::viscosity, Scale::linear, -6, 1},
    {"cP", "cP", Dimension::viscosity, Scale::linear, -3, 1},
    {"W/mK", "W/(m K)", Dimension::conductivity, Scale::linear, 0, 1},
    {"mW/mK", "mW/(m K)", Dimension::conductivity, Scale::linear, -3, 1},
    {"Btu/hft°F", "Btu/(h ft °F)", Dimension::conductivity, Scale::linear, 0, watt_per_btu_per_h_ft_F},
    {"Btu/hftF", "Btu/(h ft °F)", Dimension::conductivity, Scale::linear, 0, watt_per_btu_per_h_ft_F},
    {"N/m", "N/m", Dimension::surface_tension, Scale::linear, 0, 1},
    {"mN/m", "mN/m", Dimension::surface_tension, Scale::linear, -3, 1},
    {"lbf/ft", "lbf/ft", Dimension::surface_tension, Scale::linear, 0, newton_per_m_per_lbf_per_ft},
    {"%", "%", Dimension::none, Scale::linear, -2, 1},
};
// clang-format on

const char* quantity_name(Dimension dimension) {
    // Without a default label, a compiler that checks switches over enums can report a Dimension
    // added later and left out here. The return after the switch serves a value outside the
    // enumerators.
    switch (dimension) {
        case Dimension::none: return "a number without unit";
        case Dimension::temperature: return "a temperature";
        case Dimension::temperature_difference: return "a temperature difference";
        case Dimension::pressure: return "a pressure";
        case Dimension::energy: return "a specific energy";
        case Dimension::entropy: return "a specific entropy or heat capacity";
        case Dimension::density: return "a density";
        case Dimension::volume: return "a specific volume";
        case Dimension::speed: return "a speed";
        case Dimension::viscosity: return "a viscosity";
        case Dimension::conductivity: return "a thermal conductivity";
        case Dimension::surface_tension: return "a surface tension";
        case Dimension::kinematic_viscosity: return "a kinematic viscosity";
        case Dimension::diffusivity: return "a thermal diffusivity";
        case Dimension::compressibility: return "a compressibility";
        case Dimension::expansion: return "an expansion coefficient";
        case Dimension::joule_thomson: return "a Joule-Thomson coefficient";
        case Dimension::other: return "a value";
    }
    return "a value";
}

// Replaces in place, from left to right. `from` must not be empty, or the search would match at
// every position and never end.
void replace_all(std::string& text, const char* from, const char* to) {
    const std::size_t n = std::strlen(from);
    // The search goes on behind the inserted text, so a replacement is not itself searched again.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + std::strlen(to)))
        text.replace(at, n, to);
}

// "kJ/(kg K)", "kJ/(kg*K)", "kJ/kg-K", "kJ/kg/K" and "kJ/kgK" are one spelling, as are "deg C"
// and "degC".
std::string normalised(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Dropping these characters joins the parts of a compound unit: "kJ/(kg K)" becomes
        // "kJ/kgK" and "Pa s" becomes "Pas". The case of letters is kept, since find_unit compares
        // exactly.
        if (c == ' ' || c == '\t' || c == '*' || c == '(' || c == ')' || c == '-') continue;
        // The dot is two bytes in UTF-8, so the extra step of `i` skips its second byte, which
        // would otherwise end up in the spelling and prevent a match.
        if (text.compare(i, 2, "\xC2\xB7") == 0) {  // the middle dot of "Pa·s"
            ++i;
            continue;
        }
        out += c;
    }
    // A second slash means the same as a product in the denominator. These run after the loop, so
    // that blanks or brackets between the parts no longer hide the pattern: "W/m/K" becomes
    // "W/mK".
    replace_all(out, "/kg/K", "/kgK");
    replace_all(out, "/m/K", "/mK");
    replace_all(out, "/lb/°F", "/lb°F");
    replace_all(out, "/lb/F", "/lbF");
    return out;
}

// Expects a normalised spelling and looks through all quantities, so the caller has to check the
// dimension of the result. The pointer leads into the constant table and stays valid for the whole
// run.
const Unit* find_unit(const std::string& spelling) {
    for (const Unit& unit : units)
        if (spelling == unit.spelling) return &unit;
    return nullptr;
}

// Changes ASCII letters only, independently of the locale, so the UTF-8 bytes of "°", "µ" and "³"
// pass through unchanged.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_ignoring_case(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    // Both texts must end together; a mere prefix, such as "ba" of "bar", is not a match.
    return i == a.size() && b[i] == '\0';
}

// The unit of `dimension` spelled so but for the case of its letters, where only one is ("kpa",
// "MPA", "BAR", "c", "k"); else null.
const Unit* find_unit_ignoring_case(const std::string& spelling, Dimension dimension) {
    const Unit* found = nullptr;
    for (const Unit& unit : units) {
        if (unit.dimension != dimension || !same_ignoring_case(spelling, unit.spelling)) continue;
        // The shown names are compared as text, so two rows that are spellings of one unit do not
        // count as ambiguous; only two different units do.
        if (found != nullptr && found->shown != std::string(unit.shown)) return nullptr;  // ambiguous
        found = &unit;
    }
    return found;
}

// The unit of `dimension` nearest a spelling that is none (at most two letters off), for a
// "did you mean"; null where none is near.
const Unit* nearest_unit(const std::string& spelling, Dimension dimension) {
    const Unit* best = nullptr;
    // One more than the largest distance accepted: the strict comparison below lets through 2 and
    // less. It also means that the earlier row of the table wins a tie.
    std::size_t best_distance = 3;
    for (const Unit& unit : units) {
        if (unit.dimension != dimension) continue;
        std::string a = spelling, b = unit.spelling;
        // Both sides are lowered first, so that a difference in case does not use up any of the
        // permitted distance.
        for (char& c : a) c = lower(c);
        for (char& c : b) c = lower(c);
        const std::size_t d = edit_distance(a, b);
        if (d < best_distance) {
            best = &unit;
            best_distance = d;
        }
    }
    return best;
}

// Applied by parse_quantity to numbers written without a unit. from_si, to_si and the chart
// functions take their system as an argument and do not look at it.
UnitSystem input_units = UnitSystem::si;

// Searches by the usual spelling, not the normalised one: "J/(kg K)" is found here, "J/kgK" is
// not.
const Unit* find_shown(const std::string& shown) {
    for (const Unit& unit : units)
        if (shown == unit.shown) return &unit;
    return nullptr;
}

// The decimal exponent written after the mantissa ("e-5" in "2.5e-5"), with `shift` added, as
// strtod would read it: an exponent beyond the range of long is still one beyond every double.
long long shifted_exponent(const char* text, int shift, bool& huge) {
    // strtoll sets errno only on failure, so an old ERANGE has to be cleared before the test
    // below.
    errno = 0;
    const long long written = std::strtoll(text, nullptr, 10);
    // Keeping to half the range leaves room to add `shift` without signed overflow.
    huge = errno == ERANGE || written > LLONG_MAX / 2 || written < LLONG_MIN / 2;
    // On overflow strtoll returns the limit of the matching sign, so the sign of `written` still
    // tells a gigantic exponent from a vanishing one.
    return huge ? (written > 0 ? 100000 : -100000) : written + shift;
}

// `number` * 10^exponent, read back from its decimal text so that "0.1" with MPa is exactly the
// double nearest 100000, not the product of two rounded numbers.
double scaled_decimal(const std::string& number, int exponent) {
    if (exponent == 0) return std::strtod(number.c_str(), nullptr);
    const auto e = number.find_first_of("eE");
    const bool hexadecimal = number.find_first_of("xX") != std::string::npos;
    // In hexadecimal an "e" can be a digit, and nan and inf have no place for an exponent, so
    // these forms are multiplied instead: "0x1E" with kPa is 30 * 1000.
    if (hexadecimal || number.find_first_of("nN") != std::string::npos)  // hex, nan, inf
        return std::strtod(number.c_str(), nullptr) * std::pow(10.0, exponent);
    bool huge = false;
    long long written = exponent;
    if (e != std::string::npos) written = shifted_exponent(number.c_str() + e + 1, exponent, huge);
    if (written > 100000) written = 100000;  // beyond every double either way
    if (written < -100000) written = -100000;
    // With no exponent `e` is npos and substr takes the whole text. For "2.5e-5" with MPa the
    // exponent is -5 + 6 = 1, so "2.5e1" is read and gives 25 Pa.
    const std::string text = number.substr(0, e) + "e" + std::to_string(written);
    return std::strtod(text.c_str(), nullptr);
}

// The number of digits after the decimal point of a plain decimal text, or -1 for any other form.
int decimals(const std::string& number) {
    // An exponent, a hexadecimal number, nan or inf gives -1, which makes tidy_kelvin leave its
    // value alone. "550" gives 0 and "99.97" gives 2.
    if (number.find_first_not_of("+-0123456789.") != std::string::npos) return -1;
    const auto point = number.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(number.size() - point - 1);
}

// `kelvin` computed from a plain decimal text in °C, read back as the decimal it stands for when
// that has few enough digits ("550" °C is the double nearest 823.15).
double tidy_kelvin(double kelvin, int places) {
    // Beyond these limits the value is returned as computed. They also bound the printed length,
    // at most 7 digits, a point and 10 decimals with a sign, well within the buffer.
    if (places < 0 || places > 10 || !std::isfinite(kelvin) || std::fabs(kelvin) >= 1e7) return kelvin;
    char text[64];
    // 273.15 has two decimals, so the exact sum needs two or as many as the input has, whichever
    // is more: "20.125" °C is printed as 293.275 and read back as the double nearest to that.
    std::snprintf(text, sizeof text, "%.*f", places < 2 ? 2 : places, kelvin);
    return std::strtod(text, nullptr);
}

// °F to K has no finite decimal in general: 12 significant digits, so that 212 °F is 373.15 K.
double twelve_digits(double kelvin) {
    if (!std::isfinite(kelvin)) return kelvin;
    char text[64];
    // At a few hundred kelvin twelve significant digits leave nine decimals, enough to drop the
    // rounding error of the sum and the 5/9 while keeping the digits a user types.
    std::snprintf(text, sizeof text, "%.12g", kelvin);
    return std::strtod(text, nullptr);
}

double power_of_ten(int exponent) { return std::pow(10.0, exponent); }

}  // namespace

void set_atmospheric_pressure(double pascal) { atmosphere = pascal; }
void set_input_units(UnitSystem system) { input_units = system; }
UnitSystem input_unit_system() { return input_units; }
double atmospheric_pressure() { return atmosphere; }

// The comparison respects case. A symbol not listed gives Dimension::other, for which
// parse_quantity leaves a bare number unconverted whatever the input system.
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
    // The last ", " is taken, so commas earlier in the description do no harm. A text without one
    // has no unit and ends as Dimension::other.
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
    if (unit == "N/m") return Dimension::surface_tension;
    if (unit == "1") return Dimension::none;
    return Dimension::other;
}

// Works in order: trim, read the number, reject a decimal comma, find the unit, check its
// quantity, convert. On failure only `error` is written, while `value` and `unit_shown` keep what
// they held; on success `error` is left untouched. `unit_shown` may be null.
bool parse_quantity(const std::string& raw, Dimension dimension, double& value, std::string& error,
                    std::string* unit_shown) {
    const auto first = raw.find_first_not_of(" \t");
    if (first == std::string::npos) {
        error = "an empty value";
        return false;
    }
    // Trimming the end as well guarantees that whatever follows the number contains a character
    // that is not a blank, which the search for the unit below relies on.
    const std::string text = raw.substr(first, raw.find_last_not_of(" \t") - first + 1);
    // strtod leaves errno alone when it succeeds, so a stale ERANGE would make the range test
    // below misjudge a valid number.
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
    // The number is kept as the user wrote it, because scaled_decimal and decimals work on its
    // text, not on the double.
    const std::string digits = text.substr(0, static_cast<std::size_t>(end - text.c_str()));
    const std::string rest = text.substr(digits.size());
    // "10,5bar": a decimal comma.
    if (rest.size() > 1 && rest[0] == ',' && std::isdigit(static_cast<unsigned char>(rest[1]))) {
        std::string pointed = text;
        pointed[digits.size()] = '.';
        error = "'" + text + "': the decimal separator is a point: write " + pointed;
        return false;
    }
    std::string written = rest.empty() ? rest : rest.substr(rest.find_first_not_of(" \t"));
    // A bare number is in the units the values are printed in (SI base units by default).
    if (written.empty() && input_units != UnitSystem::si && dimension != Dimension::none &&
        dimension != Dimension::other)
        written = unit_name(dimension, input_units);
    // Still empty under the SI system and for the dimensions none and other. With engineering
    // units a bare "10" for a pressure has been given "bar" above, so it goes on to the lookup,
    // becomes 1000000 Pa and reports "bar" in `unit_shown`.
    if (written.empty()) {
        value = number;
        if (unit_shown) unit_shown->clear();
        return true;
    }
    const std::string spelling = normalised(written);
    const Unit* unit = spelling.empty() ? nullptr : find_unit(spelling);
    if (unit == nullptr || unit->dimension != dimension) {
        // The fallback runs also when the exact spelling belongs to another quantity. If it finds
        // nothing, that first match is kept, so that the message further down can name the
        // quantity the user wrote.
        if (const Unit* other = find_unit_ignoring_case(spelling, dimension)) unit = other;
    }
    if (unit == nullptr) {
        const Unit* near = nearest_unit(spelling, dimension);
        error = "'" + text + "': unknown unit '" + written + "' for " + quantity_name(dimension) +
                (near != nullptr ? std::string(": did you mean ") + near->shown + "?" : std::string()) + " (" +
                accepted_units(dimension) + ")";
        return false;
    }
    // "5 bar" where a temperature is wanted ends here: the unit is known, but its row is a
    // pressure.
    if (unit->dimension != dimension) {
        error = "'" + text + "' is " + quantity_name(unit->dimension) + ", where " + quantity_name(dimension) +
                " is wanted (" + accepted_units(dimension) + ")";
        return false;
    }
    switch (unit->scale) {
        case Scale::fahrenheit: value = twelve_digits((number + fahrenheit_offset) * 5.0 / 9.0); break;
        // The digits are counted in the original text, because the double no longer shows how many
        // decimals were typed.
        case Scale::celsius: value = tidy_kelvin(number + celsius_offset, decimals(digits)); break;
        // "0.1 MPa" is read as "0.1e6" and multiplied by 1; "50%" is read as "50e-2", which gives
        // 0.5.
        case Scale::linear: value = scaled_decimal(digits, unit->decimal_exponent) * unit->factor; break;
        case Scale::gauge: value = scaled_decimal(digits, unit->decimal_exponent) * unit->factor + atmosphere; break;
    }
    if (unit_shown) *unit_shown = unit->shown;
    return true;
}

// The reverse of the switch in parse_quantity, in plain arithmetic without its rounding. An empty
// or unlisted `shown` returns the SI value unchanged.
double in_unit(double value_si, const std::string& shown) {
    const Unit* unit = shown.empty() ? nullptr : find_shown(shown);
    if (unit == nullptr) return value_si;
    switch (unit->scale) {
        case Scale::fahrenheit: return value_si * 9.0 / 5.0 - fahrenheit_offset;
        case Scale::celsius: return value_si - celsius_offset;
        case Scale::linear: return value_si / unit->factor / power_of_ten(unit->decimal_exponent);
        // The atmosphere comes off first, while the value is still in pascal. This undoes a parsed
        // gauge value only if `atmosphere` has not been changed in between.
        case Scale::gauge: return (value_si - atmosphere) / unit->factor / power_of_ten(unit->decimal_exponent);
    }
    return value_si;
}

// Quoted by parse_quantity in its error messages. The texts are written by hand, not built from
// `units`, so a new row there has to be added here too.
const char* accepted_units(Dimension dimension) {
    switch (dimension) {
        case Dimension::none: return "no unit, or %";
        case Dimension::temperature: return "K; C, °C, degC or deg C; F, °F or degF";
        case Dimension::pressure: return "Pa, hPa, kPa, MPa, mbar, bar, atm, psi or psia; gauge: barg, kPag, psig";
        case Dimension::energy: return "J/kg, kJ/kg, MJ/kg, Btu/lb";
        case Dimension::entropy: return "J/(kg K), kJ/(kg K) (or kJ/kgK, kJ/kg-K, kJ/kg/K), Btu/(lb °F)";
        case Dimension::density: return "kg/m3, g/cm3, lb/ft3";
        case Dimension::volume: return "m3/kg, dm3/kg, L/kg, ft3/lb";
        case Dimension::speed: return "m/s, ft/s";
        case Dimension::viscosity: return "Pa s, mPa s, µPa s, cP";
        case Dimension::conductivity: return "W/(m K), mW/(m K), Btu/(h ft °F)";
        case Dimension::surface_tension: return "N/m, mN/m, lbf/ft";
        case Dimension::temperature_difference:
        case Dimension::kinematic_viscosity:
        case Dimension::diffusivity:
        case Dimension::compressibility:
        case Dimension::expansion:
        case Dimension::joule_thomson:
        case Dimension::other: return "SI units";
    }
    return "SI units";
}

// Has to stay in step with from_si and to_si, which hold the matching numbers. parse_quantity also
// looks this name up for bare numbers, so where it reads a dimension that way the normalised name
// must be in `units`: "Btu/(lb °F)" is found as "Btu/lb°F".
const char* unit_name(Dimension dimension, UnitSystem system) {
    const bool engineering = system == UnitSystem::engineering;
    const bool us = system == UnitSystem::us;
    switch (dimension) {
        case Dimension::none: return "";
        case Dimension::temperature: return us ? "°F" : engineering ? "°C" : "K";
        // A difference in °C is the same number in K, so only the US system has a name and a
        // factor of its own.
        case Dimension::temperature_difference: return us ? "°F" : "K";
        case Dimension::pressure: return us ? "psia" : engineering ? "bar" : "Pa";
        case Dimension::energy: return us ? "Btu/lb" : engineering ? "kJ/kg" : "J/kg";
        case Dimension::entropy: return us ? "Btu/(lb °F)" : engineering ? "kJ/(kg K)" : "J/(kg K)";
        case Dimension::density: return us ? "lb/ft3" : "kg/m3";
        case Dimension::volume: return us ? "ft3/lb" : "m3/kg";
        case Dimension::speed: return us ? "ft/s" : "m/s";
        case Dimension::viscosity: return us ? "cP" : "Pa s";
        case Dimension::conductivity: return us ? "Btu/(h ft °F)" : "W/(m K)";
        case Dimension::surface_tension: return us ? "lbf/ft" : "N/m";
        case Dimension::kinematic_viscosity: return us ? "ft2/s" : "m2/s";
        // Per hour, unlike the kinematic viscosity above, so the two need different factors in
        // us_factor although both are m2/s in SI.
        case Dimension::diffusivity: return us ? "ft2/h" : "m2/s";
        case Dimension::compressibility: return us ? "1/psi" : engineering ? "1/bar" : "1/Pa";
        case Dimension::expansion: return us ? "1/°F" : "1/K";
        case Dimension::joule_thomson: return us ? "°F/psi" : engineering ? "K/bar" : "K/Pa";
        case Dimension::other: return "";
    }
    return "";
}

namespace {

// The factor a value in SI base units is divided by in the US customary units (°F apart).
double us_factor(Dimension dimension) {
    // from_si divides by this and to_si multiplies by it, so one entry serves both directions.
    switch (dimension) {
        case Dimension::temperature_difference: return 5.0 / 9.0;
        case Dimension::pressure: return pascal_per_psi;
        case Dimension::energy: return joule_per_kg_per_btu_per_lb;
        case Dimension::entropy: return entropy_per_btu_per_lb_F;
        case Dimension::density: return kg_per_m3_per_lb_per_ft3;
        case Dimension::volume: return m3_per_kg_per_ft3_per_lb;
        case Dimension::speed: return metre_per_foot;
        case Dimension::viscosity: return 1e-3;
        case Dimension::conductivity: return watt_per_btu_per_h_ft_F;
        case Dimension::surface_tension: return newton_per_m_per_lbf_per_ft;
        case Dimension::kinematic_viscosity: return square_metre_per_square_foot;
        case Dimension::diffusivity: return square_metre_per_s_per_square_foot_per_h;
        case Dimension::compressibility: return 1 / pascal_per_psi;
        // A coefficient per K is smaller per °F, the smaller step: 0.0018 1/K divided by 9/5 is
        // 0.001 1/°F.
        case Dimension::expansion: return 9.0 / 5.0;
        // One unit of °F/psi expressed in K/Pa: 5/9 K for each 6894.757 Pa.
        case Dimension::joule_thomson: return 5.0 / 9.0 / pascal_per_psi;
        // Reached for plain numbers and for the dimension other, which stay as they are. A
        // temperature needs an offset as well, so both callers treat it before they come here.
        default: return 1;
    }
}

}  // namespace

// A temperature is shifted as well as scaled, a difference only scaled: 373.15 K is 212 °F, but a
// difference of 10 K is 18 °F.
double from_si(double value, Dimension dimension, UnitSystem system) {
    if (system == UnitSystem::us) {
        if (dimension == Dimension::temperature) return value * 9.0 / 5.0 - fahrenheit_offset;
        if (dimension == Dimension::temperature_difference) return value * 9.0 / 5.0;
        return value / us_factor(dimension);
    }
    if (system == UnitSystem::si) return value;
    switch (dimension) {
        case Dimension::temperature: return value - celsius_offset;
        case Dimension::pressure: return value / 1e5;
        case Dimension::energy:
        case Dimension::entropy: return value / 1e3;
        case Dimension::compressibility:
        // These are per pascal, so the number per bar is larger: 4e-10 1/Pa is 4e-5 1/bar.
        case Dimension::joule_thomson: return value * 1e5;
        // The other quantities have the same unit in the engineering system as in SI, as unit_name
        // shows.
        default: return value;
    }
}

// The inverse of from_si, case by case; a change to one needs the same change in the other, or
// values will not survive the way there and back.
double to_si(double value, Dimension dimension, UnitSystem system) {
    if (system == UnitSystem::us) {
        if (dimension == Dimension::temperature) return (value + fahrenheit_offset) * 5.0 / 9.0;
        if (dimension == Dimension::temperature_difference) return value * 5.0 / 9.0;
        return value * us_factor(dimension);
    }
    if (system == UnitSystem::si) return value;
    switch (dimension) {
        case Dimension::temperature: return value + celsius_offset;
        case Dimension::pressure: return value * 1e5;
        case Dimension::energy:
        case Dimension::entropy: return value * 1e3;
        case Dimension::compressibility:
        case Dimension::joule_thomson: return value / 1e5;
        default: return value;
    }
}

// Only the SI system differs from unit_name, and only for these three dimensions. The powers of
// ten in chart_from_si and chart_to_si belong to these names, so all three functions change
// together.
const char* chart_unit_name(Dimension dimension, UnitSystem system) {
    if (system != UnitSystem::si) return unit_name(dimension, system);
    switch (dimension) {
        case Dimension::pressure: return "MPa";
        case Dimension::energy: return "kJ/kg";
        case Dimension::entropy: return "kJ/(kg K)";
        default: return unit_name(dimension, system);
    }
}

// In the SI system 25000000 Pa is drawn as 25, to go with the axis label "MPa".
double chart_from_si(double value, Dimension dimension, UnitSystem system) {
    if (system != UnitSystem::si) return from_si(value, dimension, system);
    switch (dimension) {
        case Dimension::pressure: return value / 1e6;
        case Dimension::energy:
        case Dimension::entropy: return value / 1e3;
        default: return value;
    }
}

// Takes a position read off an axis back to SI base units: 25 on a pressure axis in the SI system
// is 25000000 Pa.
double chart_to_si(double value, Dimension dimension, UnitSystem system) {
    if (system != UnitSystem::si) return to_si(value, dimension, system);
    switch (dimension) {
        case Dimension::pressure: return value * 1e6;
        case Dimension::energy:
        case Dimension::entropy: return value * 1e3;
        default: return value;
    }
}

}  // namespace ombrix
