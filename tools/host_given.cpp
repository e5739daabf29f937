/*
 * Turns the user's NAME=VALUE words into a SteamState. parse_given() splits one word, settles the
 * spelling of its symbol and leaves number and unit to parse_value(). state_from_text() and
 * given_state() each bring two such values together, from one comma-separated text or from a
 * command's words, and pass them to compute_state() in the order given. Text of the wrong form
 * ends in a UsageError that carries the caller's hint.
 */
#include "tools/host_given.hpp"

#include <cctype>
#include <vector>

#include "tools/host_units.hpp"

namespace ombrix {

Given shown_given(const std::string& symbol, double value_si, const Options& options) {
    return {symbol, value_si, unit_name(dimension_of_symbol(symbol), options.units)};
}

Given parse_given(const std::string& text, const std::string& hint) {
    // The first "=" splits name from value. "=5" has no name and is refused here, while "T="
    // passes and hands parse_value() an empty text.
    const auto equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
        throw UsageError("'" + text + "' is not NAME=VALUE (T=550C, p=10bar, h=2.8MJ/kg, s=6.5kJ/(kg K), Q=0.9)", hint);
    std::string symbol = text.substr(0, equals);
    // Only the spellings listed here are folded, so "Rho" becomes "rho" but "RHO" is refused below
    // as unknown.
    if (symbol == "t") symbol = "T";
    if (symbol == "P") symbol = "p";
    if (symbol == "H") symbol = "h";
    if (symbol == "S") symbol = "s";
    if (symbol == "x" || symbol == "q") symbol = "Q";
    if (symbol == "U") symbol = "u";
    if (symbol == "V") symbol = "v";
    if (symbol == "d" || symbol == "D" || symbol == "Rho") symbol = "rho";
    if (symbol != "T" && symbol != "p" && symbol != "h" && symbol != "s" && symbol != "Q" && symbol != "u" &&
        symbol != "v" && symbol != "rho")
        throw UsageError("unknown quantity '" + symbol + "' in '" + text + "': T, p, h, s, u, v, rho or Q", hint);
    Given given{symbol, 0, ""};
    given.value = parse_value(symbol, text.substr(equals + 1), dimension_of_symbol(symbol), hint, &given.unit);
    return given;
}

SteamState state_from_text(const HostSession& session, const Options& options, const std::string& text,
                           const std::string& hint) {
    const auto comma = text.find(',');
    if (comma == std::string::npos)
        throw UsageError("a state is NAME=VALUE,NAME=VALUE (p=10MPa,T=550C), not '" + text + "'", hint);
    // In the example the first comma leaves "5bar,T=300C" as the second half. That does contain
    // "=", so only the digits on both sides of the comma give it away; without that test
    // parse_given() would complain of an unknown quantity "5bar,T".
    const std::string second = text.substr(comma + 1);
    // "p=10,5bar,T=300C": a decimal comma.
    if (second.find('=') == std::string::npos ||
        (!second.empty() && std::isdigit(static_cast<unsigned char>(second[0])) && comma > 0 &&
         std::isdigit(static_cast<unsigned char>(text[comma - 1]))))
        throw UsageError("'" + text +
                             "': a state is NAME=VALUE,NAME=VALUE, and the decimal separator is a point "
                             "(p=10.5bar,T=300C)",
                         hint);
    return compute_state(session, options, parse_given(text.substr(0, comma), hint), parse_given(second, hint), hint);
}

SteamState given_state(const HostSession& session, const Options& options, Arguments& args, const std::string& command,
                       const std::string& hint) {
    // "T=200 C": a unit written apart from its number (a word of its own without "=") joins it.
    std::vector<std::string> pair;
    // A word that begins with a digit, a sign or a point could be a number of its own, so it is
    // not joined and counts as a further value.
    for (const std::string& word : args.take_positionals()) {
        if (!pair.empty() && word.find('=') == std::string::npos && !word.empty() &&
            !std::isdigit(static_cast<unsigned char>(word[0])) && word[0] != '-' && word[0] != '+' && word[0] != '.')
            pair.back() += " " + word;
        else
            pair.push_back(word);
    }
    args.expect_empty(hint);
    if (pair.size() != 2) throw UsageError(command + " needs two values, NAME=VALUE NAME=VALUE (p=10bar T=550C)", hint);
    return compute_state(session, options, parse_given(pair[0], hint), parse_given(pair[1], hint), hint);
}

}  // namespace ombrix
