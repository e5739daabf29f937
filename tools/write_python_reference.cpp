// if97-python-reference: writes python/if97_ombrix/_reference.py, the docstrings of the Python
// module's functions and their grouping, from the catalogue table (arguments, units, valid range,
// errors) and one example each, evaluated by the library, so that none of it can drift (a test
// compares the committed file with this program's output, and the module's tests run every
// example). usage: if97-python-reference > python/if97_ombrix/_reference.py
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "interface/catalogue.hpp"

namespace {

using ombrix::FunctionDescription;
namespace reference = ombrix::reference;

// The groups of help(if97_ombrix), in order.
enum Group { from_Tp, saturation, backward, two_phase, constants, group_count };

// clang-format off
const char* const group_titles[group_count] = {
    "Properties from temperature and pressure (and viscosity from T and density)",
    "Saturated liquid and vapour at a pressure, and the saturation line",
    "Backward functions: T and density from (p,h) or (p,s), p and T from (h,s), the region",
    "Two-phase functions: mixture properties from (p,Q), the quality from p and a second property",
    "Constants of the formulation",
};
// clang-format on

bool same(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

Group group_of(const FunctionDescription& f) {
    if (same(f.range, reference::range_constant)) return constants;
    if (same(f.range, reference::range_pQ) || same(f.range, reference::range_quality)) return two_phase;
    if (same(f.inputs, reference::in_p) || same(f.inputs, reference::in_T)) return saturation;
    if (same(f.inputs, reference::in_ph) || same(f.inputs, reference::in_ps) || same(f.inputs, reference::in_hs))
        return backward;
    return from_Tp;
}

// The arguments of one example call: in the region the function is for (wet states for the
// quality functions).
std::vector<double> example_arguments(const FunctionDescription& f) {
    const std::string name = f.name;
    if (name == "Q_phmass") return {1e5, 1.5e6};
    if (name == "Q_pumass") return {1e5, 1.4e6};
    if (name == "Q_psmass") return {1e5, 4000};
    if (name == "Q_prhomass") return {1e5, 1.2};
    if (name == "Q_pv") return {1e5, 0.8};
    if (same(f.inputs, reference::in_Tp)) return {300, 3e6};
    if (same(f.inputs, reference::in_Trho)) return {300, 997};
    if (same(f.inputs, reference::in_p)) return {1e5};
    if (same(f.inputs, reference::in_T)) return {373.15};
    if (same(f.inputs, reference::in_ph)) return {3e6, 5e5};
    if (same(f.inputs, reference::in_ps)) return {1e6, 6500};
    if (same(f.inputs, reference::in_hs)) return {2.8e6, 6500};
    if (same(f.inputs, reference::in_pQ)) return {1e5, 0.5};
    return {};
}

// A double as Python's repr() writes it: the shortest digits that read back as the same double,
// in positional notation from 1e-4 to below 1e16 (with ".0" for a whole number), else in
// scientific notation with at least two exponent digits.
std::string python_repr(double value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    const std::string text(buffer, end);  // "-d.ddde+XX"
    const auto e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string sign = text[0] == '-' ? "-" : "";
    std::string digits;
    for (std::size_t i = sign.size(); i < e; ++i)
        if (text[i] != '.') digits += text[i];
    if (exponent < -4 || exponent >= 16) {
        std::string mantissa = digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "");
        char power[16];
        std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
        return sign + mantissa + power;
    }
    if (exponent < 0) return sign + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) return sign + digits + std::string(whole - digits.size(), '0') + ".0";
    return sign + digits.substr(0, whole) + "." + digits.substr(whole);
}

// An example argument as a person writes it: 300, 1.2, 3e6, 2.8e6.
std::string argument_text(double value) {
    if (value >= 1e5 && value == static_cast<double>(static_cast<long long>(value))) {
        char buffer[64];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
        std::string text(buffer, end);  // "2.8e+06"
        const auto e = text.find('e');
        return text.substr(0, e) + "e" + std::to_string(std::atoi(text.c_str() + e + 1));
    }
    std::string text = python_repr(value);
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
    return text;
}

// The argument symbols of an argument text: "T, p" for " {T} , {p} ".
std::vector<std::string> symbols(const char* argument_text) {
    std::vector<std::string> out;
    for (const char* c = std::strchr(argument_text, '{'); c; c = std::strchr(c + 1, '{')) {
        const char* close = std::strchr(c, '}');
        out.push_back(std::string(c + 1, static_cast<std::size_t>(close - c - 1)));
    }
    return out;
}

std::string joined(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    for (const std::string& p : parts) text += (text.empty() ? "" : separator) + p;
    return text;
}

// A text inside a Python string literal in double quotes.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

std::string docstring(const FunctionDescription& f) {
    const std::vector<std::string> args = symbols(f.argument_text);
    std::string doc =
        std::string(f.name) + "(" + joined(args, ", ") + (args.empty() ? "" : ", ") + "errors=\"raise\")\n\n";
    doc += "Catalogue function " + std::to_string(f.number) + ": " + f.result + ".\n";
    if (!args.empty()) doc += "\nArguments: " + std::string(f.inputs) + ".\n";
    doc += "Valid range: " + std::string(f.range) + ".\n";
    if (std::string(f.errors) != "none")
        doc += "Errors (ValueError, or as `errors` says): " + std::string(f.errors) + ".\n";
    const std::vector<double> arguments = example_arguments(f);
    double val[2] = {arguments.size() > 0 ? arguments[0] : 0.0, arguments.size() > 1 ? arguments[1] : 0.0};
    const ombrix::Outcome outcome = ombrix::evaluate_catalogue_function(static_cast<std::uint32_t>(f.number), val);
    if (outcome.error == nullptr) {
        std::vector<std::string> texts;
        for (double a : arguments) texts.push_back(argument_text(a));
        doc += "\nExample:\n\n>>> " + std::string(f.name) + "(" + joined(texts, ", ") + ")\n" +
               python_repr(outcome.value) + "\n";
    }
    return doc;
}

}  // namespace

int main() {
    std::printf(
        "# Generated by if97-python-reference from the catalogue of the plug-in; a test keeps it equal to\n"
        "# that output. The docstrings of the module's functions and their groups in help(if97_ombrix).\n"
        "\n"
        "GROUPS = [\n");
    for (int g = 0; g < group_count; ++g) {
        std::printf("    (%s, [\n", quoted(group_titles[g]).c_str());
        for (const FunctionDescription& f : reference::catalogue)
            if (group_of(f) == g) std::printf("        \"%s\",\n", f.name);
        std::printf("    ]),\n");
    }
    std::printf("]\n\nDOCS = {\n");
    for (const FunctionDescription& f : reference::catalogue)
        std::printf("    \"%s\": %s,\n", f.name, quoted(docstring(f)).c_str());
    std::printf("}\n");
    // The C structs of the state calls, field by field: (C type, name, count, unit, what).
    std::printf("\nSTATE_FIELDS = [\n");
#define IF97_STATE_FIELD(type, name, count, unit, what)                                             \
    std::printf("    (%s, %s, %d, %s, %s),\n", quoted(#type).c_str(), quoted(#name).c_str(), count, \
                quoted(unit).c_str(), quoted(what).c_str());
#define IF97_OPTIONS_FIELD(type, name, what)
#include "interface/state_fields.inc"
#undef IF97_STATE_FIELD
#undef IF97_OPTIONS_FIELD
    std::printf("]\n\nOPTIONS_FIELDS = [\n");
#define IF97_STATE_FIELD(type, name, count, unit, what)
#define IF97_OPTIONS_FIELD(type, name, what) \
    std::printf("    (%s, %s, 1, \"\", %s),\n", quoted(#type).c_str(), quoted(#name).c_str(), quoted(what).c_str());
#include "interface/state_fields.inc"
#undef IF97_STATE_FIELD
#undef IF97_OPTIONS_FIELD
    std::printf("]\n");
    return 0;
}
