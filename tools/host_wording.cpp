#include "tools/host_wording.hpp"

#include <algorithm>
#include <cmath>

#include "tools/host_water.hpp"

namespace ombrix {

// A value in the unit the user wrote it in (SI base units for a bare number), as text with its unit.
std::string in_given_unit(double value_si, const std::string& unit, Dimension dimension) {
    const double v = in_unit(value_si, unit);
    const std::string text = unit.empty() ? format_shortest(v) : format_significant(v, 10);
    const std::string name = unit.empty() ? unit_name(dimension, UnitSystem::si) : unit;
    return name.empty() ? text : text + " " + name;
}

namespace {

// The range of one given value in a pair, in SI units; NaN where it has no simple one.
struct Range {
    double low = no_value, high = no_value;
    std::string remark;  // a condition on the other value, in its own unit
};

// The extremes of h or s (`symbol`) of the mixture of quality Q along the saturation line from
// 273.15 K to Tc, with the temperatures of each: the line sampled, each extreme between samples
// refined by golden-section search. False where the saturated states fail.
bool line_extremes(const HostSession& session, const Water& w, const std::string& symbol, double Q, double& low,
                   double& high) {
    const auto value = [&](double T, bool& ok) {
        const StateCall l = session.saturated_T(T, IF97_SIDE_LIQUID), v = session.saturated_T(T, IF97_SIDE_VAPOUR);
        ok = ok && l.ok && v.ok;
        const double a = symbol == "h" ? l.state.h : l.state.s, b = symbol == "h" ? v.state.h : v.state.s;
        return a + Q * (b - a);
    };
    bool ok = true;
    constexpr int samples = 96;
    std::vector<double> Ts, xs;
    for (int i = 0; i <= samples; ++i) {
        Ts.push_back(w.T_minimum + (w.T_critical - w.T_minimum) * i / samples);
        xs.push_back(value(Ts.back(), ok));
    }
    if (!ok) return false;
    low = *std::min_element(xs.begin(), xs.end());
    high = *std::max_element(xs.begin(), xs.end());
    // An interior extreme: the sample's neighbourhood searched for the true one.
    for (int i = 1; i < samples; ++i) {
        const bool maximum = xs[i] >= xs[i - 1] && xs[i] >= xs[i + 1],
                   minimum = xs[i] <= xs[i - 1] && xs[i] <= xs[i + 1];
        if (!maximum && !minimum) continue;
        double a = Ts[i - 1], b = Ts[i + 1];
        const double ratio = 0.6180339887498949;
        for (int k = 0; k < 60; ++k) {
            const double c = b - ratio * (b - a), d = a + ratio * (b - a);
            const double fc = value(c, ok), fd = value(d, ok);
            if (maximum ? fc > fd : fc < fd)
                b = d;
            else
                a = c;
        }
        const double extreme = value((a + b) / 2, ok);
        if (maximum) high = std::max(high, extreme);
        if (minimum) low = std::min(low, extreme);
    }
    return ok;
}

Range range_of(const HostSession& session, const Water& w, bool exact, const Given& g, const Given* T, const Given* p,
               const Given* h, const Given* s, const Given* Q) {
    Range r;
    // In the unit of the given value, or the units the values print in where it is not given.
    const auto pressure_text = [&](double value) {
        return in_given_unit(value, p ? p->unit : unit_name(Dimension::pressure, input_unit_system()),
                             Dimension::pressure);
    };
    const auto temperature_text = [&](double value) {
        return in_given_unit(value, T ? T->unit : unit_name(Dimension::temperature, input_unit_system()),
                             Dimension::temperature);
    };
    if (g.symbol == "Q") return {0, 1, ""};
    if (g.symbol == "T" && p) {
        r.low = w.T_minimum;
        r.high = p->value > p_region5_maximum ? w.T_maximum : T_region5_maximum;
        r.remark = p->value > p_region5_maximum
                       ? "above " + pressure_text(p_region5_maximum)
                       : "above " + temperature_text(w.T_maximum) + " only up to " + pressure_text(p_region5_maximum);
        return r;
    }
    if (g.symbol == "T") return {w.T_minimum, w.T_critical, "where water has a saturation pressure"};
    if (g.symbol == "p" && T)
        return {0, T->value > w.T_maximum ? p_region5_maximum : w.p_maximum,
                T->value > w.T_maximum ? "above " + temperature_text(w.T_maximum) : ""};
    if (g.symbol == "p" && (h || s)) return {exact ? 0.0 : w.p_minimum, w.p_maximum, ""};
    // The exact saturated states reach down to 273.15 K, the catalogue's (p,Q) functions to the triple point.
    if (g.symbol == "p") {
        const double low = exact ? w.p_minimum : w.p_triple;
        return {low, w.p_critical,
                g.value < low ? "below the triple point no liquid and vapour coexist: no wet state exists there"
                              : "where water has a saturation temperature"};
    }
    if (exact && (g.symbol == "h" || g.symbol == "s") && p && p->value > 0 && p->value <= w.p_maximum) {
        // The isobar's coldest and hottest states: liquid (vapour below 611.213 Pa) at 273.15 K,
        // and 2273.15 K up to 50 MPa, 1073.15 K above.
        const double T_high = p->value <= p_region5_maximum ? T_region5_maximum : w.T_maximum;
        const StateCall low = session.state_pair(IF97_PAIR_TP, w.T_minimum, p->value,
                                                 p->value < w.p_minimum ? IF97_SIDE_VAPOUR : IF97_SIDE_LIQUID);
        const StateCall high = session.state_pair(IF97_PAIR_TP, T_high, p->value);
        if (low.ok && high.ok)
            return {g.symbol == "h" ? low.state.h : low.state.s, g.symbol == "h" ? high.state.h : high.state.s,
                    "at p = " + pressure_text(p->value) + ", from " + temperature_text(w.T_minimum) + " to " +
                        temperature_text(T_high)};
    }
    if (exact && (g.symbol == "h" || g.symbol == "s") && T && !p && T->value >= w.T_minimum &&
        T->value <= T_region5_maximum) {
        // The isotherm from 100 MPa (50 MPa above 1073.15 K) to 1e-3 Pa, the lowest pressure of
        // the pairs; h and s fall with p along it but for a liquid's h below some 280 K and the
        // turn of a liquid's h where T alpha_v = 1 (taken in by the saturated liquid's).
        const double p_top = T->value <= w.T_maximum ? w.p_maximum : p_region5_maximum, p_bottom = 1e-3;
        const StateCall top = session.state_pair(IF97_PAIR_TP, T->value, p_top);
        const StateCall bottom = session.state_pair(IF97_PAIR_TP, T->value, p_bottom);
        if (top.ok && bottom.ok) {
            double low = g.symbol == "h" ? top.state.h : top.state.s,
                   high = g.symbol == "h" ? bottom.state.h : bottom.state.s;
            if (T->value <= w.T_critical) {
                const StateCall liquid = session.saturated_T(T->value, IF97_SIDE_LIQUID);
                if (liquid.ok) low = std::min(low, g.symbol == "h" ? liquid.state.h : liquid.state.s);
            }
            return {low, high,
                    "at T = " + temperature_text(T->value) + ", from " + pressure_text(p_top) + " down to " +
                        pressure_text(p_bottom)};
        }
    }
    if (exact && (g.symbol == "h" || g.symbol == "s") && Q && !T && !p && Q->value >= 0 && Q->value <= 1) {
        double low, high;
        if (line_extremes(session, w, g.symbol, Q->value, low, high))
            return {low, high,
                    "at Q = " + format_significant(Q->value, 7) + " along the saturation line from " +
                        temperature_text(w.T_minimum) + " to " + temperature_text(w.T_critical)};
    }
    if (!exact && (g.symbol == "h" || g.symbol == "s") && p && p->value >= w.p_minimum && p->value <= w.p_maximum) {
        const std::string function = g.symbol == "h" ? "hmass_Tp" : "smass_Tp";
        const Evaluation low = session.evaluate(find_function(session, function), {w.T_minimum, p->value});
        const Evaluation high = session.evaluate(find_function(session, function), {w.T_maximum, p->value});
        if (low.ok && high.ok)
            return {low.value, high.value,
                    "at p = " + pressure_text(p->value) + ", from " + temperature_text(w.T_minimum) + " to " +
                        temperature_text(w.T_maximum)};
    }
    return r;
}

// Which quantity a failure of the plug-in speaks of, by its text ("Pressure out of range": p).
std::string quantity_of(const std::string& text) {
    const std::pair<const char*, const char*> texts[] = {{"Temperature out of range", "T"},
                                                         {"Pressure out of range", "p"},
                                                         {"Enthalpy out of range", "h"},
                                                         {"Entropy out of range", "s"},
                                                         {"Quality out of range", "Q"}};
    for (const auto& t : texts)
        if (text == t.first) return t.second;
    return "";
}

// A bare number that is out of range where it would not be with the unit people mostly mean:
// "a bare number is in SI base units" and how to write it so.
std::string bare_hint(const Given& g, const Range& range) {
    const Dimension d = dimension_of_symbol(g.symbol);
    if (!g.unit.empty() || std::isnan(range.low) || d == Dimension::none) return "";
    if (g.symbol == "T") return celsius_hint(g.value);
    const struct {
        Dimension dimension;
        const char* unit;
        double factor;
    } meant[] = {{Dimension::pressure, "bar", 1e5}, {Dimension::pressure, "MPa", 1e6},
                 {Dimension::pressure, "kPa", 1e3}, {Dimension::energy, "kJ/kg", 1e3},
                 {Dimension::energy, "MJ/kg", 1e6}, {Dimension::entropy, "kJ/(kg K)", 1e3}};
    std::string hint =
        "  a bare number is in SI base units: " + g.symbol + " = " + in_given_unit(g.value, "", d) + "\n";
    for (const auto& m : meant) {
        const double value = g.value * m.factor;
        if (m.dimension != d || !(value >= range.low && value <= range.high)) continue;
        const std::string number = format_shortest(g.value);
        return hint + "  if you meant " + number + " " + m.unit + ", write " + g.symbol + "=" + number + m.unit + "\n";
    }
    return hint;
}

std::string given_list(const std::vector<Given>& given) {
    std::string text;
    for (const Given& g : given)
        text += (text.empty() ? "" : ", ") + g.symbol + " = " +
                in_given_unit(g.value, g.unit, dimension_of_symbol(g.symbol));
    return text;
}

}  // namespace

// The failure of a state told in the user's terms: which given value is out of which range, in
// the unit it was written in; or, where no single value is to blame, the pair and the plug-in's text.
EvaluationError explain(const HostSession& session, bool exact, const std::vector<Given>& given,
                        const EvaluationError& error) {
    const Water w = water(session);
    const auto find = [&](const char* symbol) -> const Given* {
        for (const Given& g : given)
            if (g.symbol == symbol) return &g;
        return nullptr;
    };
    const std::string symbol = quantity_of(error.text());
    const Given* culprit = symbol.empty() ? nullptr : find(symbol.c_str());
    if (culprit == nullptr)
        return error.explained(
            "no state of water at " + given_list(given) + ": " + error.text() + " (in " + error.function() + ")",
            error.details());
    // The ranges below are IF97's; an IAPWS-95 state's failure names the value alone.
    const Range range = session.formulation() == 1 ? Range{}
                                                   : range_of(session, w, exact, *culprit, find("T"), find("p"),
                                                              find("h"), find("s"), find("Q"));
    const Dimension d = dimension_of_symbol(culprit->symbol);
    std::string message =
        culprit->symbol + " = " + in_given_unit(culprit->value, culprit->unit, d) + " is out of range";
    if (!std::isnan(range.low)) {
        message += ": " + in_given_unit(range.low, culprit->unit, d) + " <= " + culprit->symbol +
                   " <= " + in_given_unit(range.high, culprit->unit, d);
        if (!range.remark.empty()) message += " (" + range.remark + ")";
    } else if (given.size() == 2) {
        message += " with " + given_list({given[0].symbol == culprit->symbol ? given[1] : given[0]});
    }
    std::string details = bare_hint(*culprit, range);
    if (std::isnan(range.low)) details = error.details() + details;
    // A bare number beside it that would make sense with the unit people mostly mean.
    for (const Given& other : given) {
        if (other.symbol == culprit->symbol) continue;
        const std::string hint =
            bare_hint(other, range_of(session, w, exact, other, find("T"), find("p"), find("h"), find("s"), find("Q")));
        if (hint.find("if you meant") != std::string::npos) details += hint;
    }
    return error.explained(message, details);
}

}  // namespace ombrix
