// Quantities with units on the command line of the stand-in host, and the three ways it prints
// them: SI base units (K, Pa, J/kg), the engineer's (°C, bar, kJ/kg), or US customary units
// (°F, psia, Btu/lb).
#pragma once

#include <string>

namespace ombrix {

enum class Dimension {
    none,                    // a number without a unit (quality, Prandtl number, region code)
    temperature,             // K
    temperature_difference,  // K (a superheat, a subcooling)
    pressure,                // Pa
    energy,                  // specific enthalpy or internal energy, J/kg
    entropy,                 // specific entropy or heat capacity, J/(kg K)
    density,                 // kg/m3
    volume,                  // specific volume, m3/kg
    speed,                   // m/s
    viscosity,               // Pa s
    conductivity,            // W/(m K)
    surface_tension,         // N/m
    kinematic_viscosity,     // m2/s
    diffusivity,             // thermal diffusivity, m2/s
    compressibility,         // isothermal compressibility, 1/Pa
    expansion,               // isobaric expansion coefficient, 1/K
    joule_thomson,           // Joule-Thomson coefficient, K/Pa
    other,                   // any other unit: printed in SI as the catalogue gives it
};

enum class UnitSystem { si, engineering, us };

// The standard atmosphere, 101325 Pa: what a gauge pressure (barg, psig, kPag) is taken relative
// to unless set_atmospheric_pressure says otherwise.
constexpr double standard_atmosphere = 101325.0;
void set_atmospheric_pressure(double pascal);
double atmospheric_pressure();
// The units a bare number on the command line is read in: the system the values are printed in
// (SI base units unless --units says otherwise).
void set_input_units(UnitSystem system);
UnitSystem input_unit_system();

// The dimension of an argument symbol of the catalogue ("T", "p", "h", "u", "s", "rho", "v", "Q").
Dimension dimension_of_symbol(const std::string& symbol);

// The dimension of a catalogue result from the unit at the end of its reference text
// ("temperature, K" is a temperature).
Dimension dimension_of_result(const std::string& result_text);

// Parses a number with an optional unit of `dimension` ("550C", "10 bar", "2.8MJ/kg", "300") into
// SI base units; a bare number is in the units set by set_input_units (SI base units by default).
// A unit matches without regard to the case of its letters where only one unit of the dimension
// does so ("kpa", "BAR"); an unknown one is refused with the nearest as "did you mean". False, with `error` saying why,
// for a text that is no number or carries a unit of another quantity. Where `unit` is given it receives the unit as
// written in its usual spelling ("°C" for "degC"), or "" for a bare number.
bool parse_quantity(const std::string& text, Dimension dimension, double& value, std::string& error,
                    std::string* unit = nullptr);

// A value in SI base units expressed in `unit`, a usual spelling parse_quantity gives ("bar",
// "°C", "psig"); "" is the SI base unit.
double in_unit(double value_si, const std::string& unit);

// The units a value of `dimension` is printed in, and the conversion from SI base units.
const char* unit_name(Dimension dimension, UnitSystem system);
double from_si(double value, Dimension dimension, UnitSystem system);
double to_si(double value, Dimension dimension, UnitSystem system);

// The units the charts draw their axes in: the SI system's with kJ and MPa, which read better
// on an axis than J and Pa; the engineer's and the US customary units as they print.
const char* chart_unit_name(Dimension dimension, UnitSystem system);
double chart_from_si(double value, Dimension dimension, UnitSystem system);
double chart_to_si(double value, Dimension dimension, UnitSystem system);  // the inverse

// The units a user may write for `dimension`, as a hint ("K, C or °C, F or °F").
const char* accepted_units(Dimension dimension);

}  // namespace ombrix
