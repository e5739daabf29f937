#include "tools/function_reference.hpp"

#include <utility>
#include <vector>

namespace ombrix {

namespace {

bool ends_with(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool starts_with(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }

// The quantity a name's first part stands for.
std::string quantity(const std::string& stem) {
    static const std::vector<std::pair<std::string, std::string>> quantities = {
        {"rhomass", "density, kg/m3"},
        {"rho", "density, kg/m3"},
        {"hmass", "specific enthalpy, J/kg"},
        {"h", "specific enthalpy, J/kg"},
        {"smass", "specific entropy, J/(kg K)"},
        {"s", "specific entropy, J/(kg K)"},
        {"umass", "specific internal energy, J/kg"},
        {"u", "specific internal energy, J/kg"},
        {"cpmass", "isobaric heat capacity, J/(kg K)"},
        {"cp", "isobaric heat capacity, J/(kg K)"},
        {"cvmass", "isochoric heat capacity, J/(kg K)"},
        {"cv", "isochoric heat capacity, J/(kg K)"},
        {"speed_sound", "speed of sound, m/s"},
        {"drhodp", "derivative of density by pressure at constant T, kg/(m3 Pa)"},
        {"visc", "dynamic viscosity, Pa s"},
        {"tcond", "thermal conductivity, W/(m K)"},
        {"prandtl", "Prandtl number, 1"},
        {"v", "specific volume, m3/kg"},
        {"T", "temperature, K"},
        {"p", "pressure, Pa"},
        {"Q", "vapour quality (mass fraction of vapour), 1"},
    };
    for (const auto& [name, text] : quantities)
        if (name == stem) return text;
    return stem;
}

std::string symbol_unit(char symbol) {
    switch (symbol) {
        case 'T': return "T: temperature, K";
        case 'p': return "p: pressure, Pa";
        case 'h': return "h: specific enthalpy, J/kg";
        case 's': return "s: specific entropy, J/(kg K)";
        case 'u': return "u: specific internal energy, J/kg";
        case 'v': return "v: specific volume, m3/kg";
        case 'Q': return "Q: vapour quality, 0 to 1";
        default: return std::string(1, symbol);
    }
}

// The symbols of the argument text, "{T} , {p}" -> "T: ..., K; p: ..., Pa".
std::string inputs_of(const std::string& argument_text) {
    std::string result;
    for (std::size_t open = argument_text.find('{'); open != std::string::npos;
         open = argument_text.find('{', open + 1)) {
        const std::size_t close = argument_text.find('}', open);
        const std::string symbol = argument_text.substr(open + 1, close - open - 1);
        if (!result.empty()) result += "; ";
        result += symbol == "rho" ? "rho: density, kg/m3" : symbol_unit(symbol[0]);
    }
    return result.empty() ? "none" : result;
}

const char* const range_Tp =
    "273.15 K <= T <= 1073.15 K with p <= 100 MPa; 1073.15 K < T <= 2273.15 K with p <= 50 MPa; p >= 0";
const char* const errors_Tp =
    "Temperature out of range; Pressure out of range; Cannot use Region 4 with T and p as inputs; "
    "No finite result for these inputs (at p = 0 for all but density, enthalpy, viscosity)";
const char* const range_saturation_p = "611.213 Pa <= p <= 22.064 MPa";
const char* const range_backward =
    "611.213 Pa <= p <= 100 MPa; x from its Region 1 value at 273.15 K to its Region 2 value at 1073.15 K";

}  // namespace

FunctionReference describe(const FunctionInfo& f) {
    FunctionReference r;
    r.inputs = inputs_of(f.argument_text);
    const std::string& name = f.name;
    const std::string stem = name.substr(0, name.find('_'));
    if (starts_with(name, "get_")) {
        static const std::vector<std::pair<std::string, std::string>> constants = {
            {"get_Ttrip", "triple-point temperature, K"}, {"get_ptrip", "triple-point pressure, Pa"},
            {"get_Tcrit", "critical temperature, K"},     {"get_pcrit", "critical pressure, Pa"},
            {"get_rhocrit", "critical density, kg/m3"},   {"get_Tmin", "lowest temperature, K"},
            {"get_Pmin", "lowest pressure, Pa"},          {"get_Tmax", "highest temperature of Regions 1 to 3, K"},
            {"get_Pmax", "highest pressure, Pa"},         {"get_MW", "molar mass, kg/mol"},
            {"get_Rgas", "specific gas constant, J/(kg K)"}, {"get_Acentric", "acentric factor, 1"},
        };
        for (const auto& [constant, text] : constants)
            if (constant == name) r.result = text;
        r.range = "constant";
        r.errors = "none";
    } else if (name == "visc_TRho") {
        r.result = quantity("visc");
        r.range = "no range check (the formulation holds for the states of IF97)";
        r.errors = "No finite result for these inputs (T <= 0, say)";
    } else if (ends_with(name, "_Tp")) {
        r.result = quantity(name.substr(0, name.size() - 3));
        r.range = range_Tp;
        r.errors = errors_Tp;
    } else if (ends_with(name, "liq_p") || ends_with(name, "vap_p")) {
        const bool liquid = ends_with(name, "liq_p");
        r.result = std::string(liquid ? "saturated-liquid " : "saturated-vapour ") + quantity(name.substr(0, name.size() - 5));
        r.range = range_saturation_p;
        r.errors = "Pressure out of range";
    } else if (name == "Tsat97") {
        r.result = "saturation temperature, K";
        r.range = range_saturation_p;
        r.errors = "Pressure out of range";
    } else if (name == "psat97") {
        r.result = "saturation pressure, Pa";
        r.range = "273.15 K <= T <= 647.096 K";
        r.errors = "Temperature out of range";
    } else if (name == "sigma97") {
        r.result = "surface tension, N/m";
        r.range = "248.16 K <= T <= 647.096 K";
        r.errors = "Temperature out of range";
    } else if (name == "T_phmass" || name == "T_psmass" || name == "rhomass_phmass" || name == "rhomass_psmass" ||
               name == "Region_ph" || name == "Region_ps") {
        const bool enthalpy = name.back() == 'h' || name.find("phmass") != std::string::npos;
        r.result = stem == "Region" ? "IF97 region number: 1, 2, 3, or 4 for two-phase" : quantity(stem);
        r.range = range_backward;
        r.errors = std::string("Pressure out of range; ") + (enthalpy ? "Enthalpy" : "Entropy") + " out of range";
        if (stem == "rhomass") r.errors += "; above 50 MPa at the upper limit also Pressure out of range";
    } else if (name == "p_hsmass" || name == "T_hsmass") {
        r.result = quantity(stem);
        r.range = "0 <= s <= 11921.05 J/(kg K); h between the limits at 611.213 Pa and at 100 MPa or 1073.15 K";
        r.errors = "Entropy out of range; Enthalpy out of range";
        if (stem == "T") r.errors += "; Pressure out of range where p(h,s) leaves 611.213 Pa to 100 MPa";
    } else if (ends_with(name, "_pQ")) {
        r.result = std::string("mixture ") + quantity(stem);
        r.range = "611.657 Pa (triple point) <= p <= 22.064 MPa; 0 <= Q <= 1";
        r.errors = "Pressure out of range; Quality out of range";
    } else if (starts_with(name, "Q_p")) {
        r.result = quantity("Q");
        r.range = "611.213 Pa <= p <= 100 MPa (0 below the triple-point pressure); above 22.064 MPa for h and s only";
        r.errors = "Pressure out of range; Quality cannot be determined for these inputs.";
        if (name == "Q_phmass" || name == "Q_psmass")
            r.errors += "; Quality not defined in supercritical region.; the errors of T_phmass or T_psmass";
    } else {
        r.result = quantity(stem);
        r.range = "";
        r.errors = "";
    }
    return r;
}

}  // namespace ombrix
