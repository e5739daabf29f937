/*
 * Finds which lettered subregion holds a state by picking the pressure band first and then
 * comparing T with boundary temperatures at that pressure, from cold to hot. One evaluator,
 * dividing_line_T, turns the coefficient tables into those temperatures for both choosers, and
 * below the critical pressure the saturation temperature is a further boundary. choose_subregion
 * passes the strip between QU and RX on to choose_subregion_near_critical.
 * adjust_subregion_for_side works on a subregion already chosen and compares with the same
 * pressure limits, so a changed limit has to suit all three functions.
 */
#include "if97/industrial/region3_backwards/subregion_choice.hpp"

#include <cmath>

#include "if97/common/constants.hpp"
#include "if97/elementary/elementary.hpp"
#include "if97/power/power.hpp"
#include "if97/industrial/saturation/saturation.hpp"

namespace IF97::Region3Backwards {

namespace {

// [SR5-05]: coefficients of the equations for the subregion boundaries T(p), I: n.
// clang-format off
constexpr LineTerm ABline_terms[] = {
    {0, 1547.93642129415},
    {1, -187.661219490113},
    {2, 21.3144632222113},
    {-1, -1918.87498864292},
    {-2, 918.419702359447},
};
// clang-format on

constexpr LineTerm CDline_terms[] = {
    {0, 585.276966696349},
    {1, 2.78233532206915},
    {2, -0.0127283549295878},
    {3, 0.000159090746562729},
};

// clang-format off
constexpr LineTerm GHline_terms[] = {
    {0, -24928.4240900418},
    {1, 4281.43584791546},
    {2, -269.02917314013},
    {3, 7.51608051114157},
    {4, -0.0787105249910383},
};
// clang-format on

// clang-format off
constexpr LineTerm IJline_terms[] = {
    {0, 584.814781649163},
    {1, -0.616179320924617},
    {2, 0.260763050899562},
    {3, -0.00587071076864459},
    {4, 5.15308185433082e-05},
};
// clang-format on

// clang-format off
constexpr LineTerm JKline_terms[] = {
    {0, 617.229772068439},
    {1, -7.70600270141675},
    {2, 0.697072596851896},
    {3, -0.0157391839848015},
    {4, 0.000137897492684194},
};
// clang-format on

constexpr LineTerm MNline_terms[] = {
    {0, 535.339483742384},
    {1, 7.61978122720128},
    {2, -0.158365725441648},
    {3, 0.00192871054508108},
};

// clang-format off
constexpr LineTerm OPline_terms[] = {
    {0, 969.461372400213},
    {1, -332.500170441278},
    {2, 64.2859598466067},
    {-1, 773.845935768222},
    {-2, -1523.13732937084},
};
// clang-format on

constexpr LineTerm QUline_terms[] = {
    {0, 565.603648239126},
    {1, 5.29062258221222},
    {2, -0.102020639611016},
    {3, 0.00122240301070145},
};

// At 22 MPa this gives about 648.26 K and QU about 645.64 K; the temperatures between them go to
// the near-critical choice.
constexpr LineTerm RXline_terms[] = {
    {0, 584.561202520006},
    {1, -1.02961025163669},
    {2, 0.243293362700452},
    {3, -0.00294905044740799},
};

// At 22 MPa this gives about 646.82 K, only some 0.035 K below EF, so shortened coefficients could
// swap the order of the two lines.
constexpr LineTerm UVline_terms[] = {
    {0, 528.199646263062},
    {1, 8.90579602135307},
    {2, -0.222814134903755},
    {3, 0.00286791682263697},
};

// clang-format off
constexpr LineTerm WXline_terms[] = {
    {0, 7.2805260914538},
    {1, 97.3505869861952},
    {2, 14.7370491183191},
    {-1, 329.196213998375},
    {-2, 873.371668682417},
};
// clang-format on

// The lines in the order of DividingLine; EF is a straight line of its own and has no table.
struct LineEquation {
    Table<LineTerm> terms;
    bool logarithmic;  // T = sum n (ln pi)^I instead of sum n pi^I
};

// Indexed by the enumerator's value, so a new or moved DividingLine needs the same change here.
// The empty third entry only keeps the later lines at their index.
constexpr LineEquation lines[] = {
    {ABline_terms, true},  {CDline_terms, false}, {},
    {GHline_terms, false}, {IJline_terms, false}, {JKline_terms, false},
    {MNline_terms, false}, {OPline_terms, true},  {QUline_terms, false},
    {RXline_terms, false}, {UVline_terms, false}, {WXline_terms, true},
};

// The saturation temperature where the choice compares with it: always inside its range there.
double saturation_temperature(double p) { return Tsat97(p).value(); }

}  // namespace

// Expects a positive p, since three of the lines take its logarithm. The result is not limited to
// the band where a line is used; choosing a suitable line is up to the caller.
double dividing_line_T(DividingLine line, double p) {
    // Must return before the table lookup, because EF's empty table would sum to 0 K. At 25 MPa:
    // (25 - 22.064) * 3.727888004 + 647.096 = 658.04 K.
    if (line == DividingLine::EF) return (p / 1000000 - 22.064) * 3.727888004 + 647.096;
    const LineEquation& eq = lines[static_cast<int>(line)];
    const double x = eq.logarithmic ? elementary::log(p / 1000000) : p / 1000000;
    double sum = 0;
    // Adds the terms in table order; reordering them can change the last bits of the sum and so
    // the side on which a state close to a line falls.
    for (const LineTerm& t : eq.terms) sum = integer_power(x, t.I) * t.n + sum;
    return sum * 1;
}

// The pressure bands of the subregion choice, [SR5-05] Tables 2 and 3 (Pa), each where the
// choice changes its dividing lines.
constexpr double p_band_ab = 40000000;                // 3a/3b above
constexpr double p_band_cdef = 25000000;              // 3c to 3f above
constexpr double p_band_ghijk = 23500000;             // 3g to 3k above
constexpr double p_band_lhijk = 23000000;             // 3l, 3h to 3k above
constexpr double p_band_lmnop = 22500000;             // 3l to 3p above; the near-critical band below
constexpr double p_band_near_critical = 21043367.32;  // psat(643.15 K): the near-critical band above
constexpr double p_band_crsk = 20500000;              // 3c, 3s, 3r, 3k above
constexpr double p_band_cst = 19008811.891739286;     // 3c, 3s, 3t above (the 3ab line's pressure at psat)
constexpr double p_band_uvwx = 22110000;              // 3u to 3x above, in the near-critical band
// Between this limit and the next, 21.90 to 21.93 MPa, the liquid side is 3u alone while the
// vapour side is still split into 3z and 3x.
constexpr double p_band_uy = 21931615.51;             // 3u alone below, left of the saturation line
constexpr double p_band_xz = 21900962.65;             // 3x alone below, right of it

// The bands are tested from the highest pressure down, so each test relies on the ones above
// having failed, and a limit itself belongs to the band below: exactly 25 MPa is handled by the 3g
// to 3k band. A temperature equal to a line belongs to the colder subregion. T itself is not range
// checked.
Result<Subregion> choose_subregion(double T, double p) {
    const auto line = [p](DividingLine which) { return dividing_line_T(which, p); };
    if (p > 100000000) return Error::subregion_pressure_out_of_range;
    if (p > p_band_ab) return T <= line(DividingLine::AB) ? Subregion::a : Subregion::b;
    if (p > p_band_cdef) {
        if (T <= line(DividingLine::CD)) return Subregion::c;
        if (T <= line(DividingLine::AB)) return Subregion::d;
        if (T <= line(DividingLine::EF)) return Subregion::e;
        return Subregion::f;
    }
    if (p > p_band_ghijk) {
        if (T <= line(DividingLine::CD)) return Subregion::c;
        if (T <= line(DividingLine::GH)) return Subregion::g;
        if (T <= line(DividingLine::EF)) return Subregion::h;
        if (T <= line(DividingLine::IJ)) return Subregion::i;
        if (T <= line(DividingLine::JK)) return Subregion::j;
        return Subregion::k;
    }
    // Same lines as the band above; only the subregion between CD and GH changes, from 3g to 3l.
    if (p > p_band_lhijk) {
        if (T <= line(DividingLine::CD)) return Subregion::c;
        if (T <= line(DividingLine::GH)) return Subregion::l;
        if (T <= line(DividingLine::EF)) return Subregion::h;
        if (T <= line(DividingLine::IJ)) return Subregion::i;
        if (T <= line(DividingLine::JK)) return Subregion::j;
        return Subregion::k;
    }
    if (p > p_band_lmnop) {
        if (T <= line(DividingLine::CD)) return Subregion::c;
        if (T <= line(DividingLine::GH)) return Subregion::l;
        if (T <= line(DividingLine::MN)) return Subregion::m;
        if (T <= line(DividingLine::EF)) return Subregion::n;
        if (T <= line(DividingLine::OP)) return Subregion::o;
        if (T <= line(DividingLine::IJ)) return Subregion::p;
        if (T <= line(DividingLine::JK)) return Subregion::j;
        return Subregion::k;
    }
    if (p > p_band_near_critical) {
        if (T <= line(DividingLine::CD)) return Subregion::c;
        if (T <= line(DividingLine::QU)) return Subregion::q;
        // Kept in a variable because both tests below need it.
        const double jk = line(DividingLine::JK);
        if (line(DividingLine::RX) < T && T <= jk) return Subregion::r;
        if (T > jk) return Subregion::k;
        // What remains is T above QU and at or below RX, the range the near-critical choice
        // divides.
        return choose_subregion_near_critical(T, p);
    }
    if (p > p_band_crsk) {
        if (T <= line(DividingLine::CD)) return Subregion::c;
        if (T <= saturation_temperature(p)) return Subregion::s;
        if (T <= line(DividingLine::JK)) return Subregion::r;
        return Subregion::k;
    }
    if (p > p_band_cst) {
        if (T <= line(DividingLine::CD)) return Subregion::c;
        if (T <= saturation_temperature(p)) return Subregion::s;
        return Subregion::t;
    }
    if (p > p_623_subregions) return T <= saturation_temperature(p) ? Subregion::c : Subregion::t;
    // A NaN pressure also ends here, since it fails every comparison above.
    return Error::unmatched_region;
}

// Rejects only pressures above its band; the lower pressure limit is left to the caller.
Result<Subregion> choose_subregion_near_critical(double T, double p) {
    const auto line = [p](DividingLine which) { return dividing_line_T(which, p); };
    // Open below and closed above, so neighbouring intervals share no temperature and leave no
    // gap.
    const auto between = [T](double low, double high) { return low < T && T <= high; };
    if (p > p_band_lmnop) return Error::near_critical_out_of_range;
    if (p > p_band_uvwx) {
        if (between(line(DividingLine::QU), line(DividingLine::UV))) return Subregion::u;
        if (between(line(DividingLine::UV), line(DividingLine::EF))) return Subregion::v;
        if (between(line(DividingLine::EF), line(DividingLine::WX))) return Subregion::w;
        if (between(line(DividingLine::WX), line(DividingLine::RX))) return Subregion::x;
        return Error::unmatched_region;
    }
    // Same four lines as above 22.11 MPa, but the two middle intervals are now 3y and 3z instead
    // of 3v and 3w.
    if (p > p_critical) {
        if (between(line(DividingLine::QU), line(DividingLine::UV))) return Subregion::u;
        if (between(line(DividingLine::UV), line(DividingLine::EF))) return Subregion::y;
        if (between(line(DividingLine::EF), line(DividingLine::WX))) return Subregion::z;
        if (between(line(DividingLine::WX), line(DividingLine::RX))) return Subregion::x;
        return Error::unmatched_region;
    }
    // Reached only once p is known not to exceed the critical pressure, above which there is no
    // saturation temperature to compare with. At 22 MPa, 646 K is on the liquid side between QU
    // and UV, giving 3u; 647.5 K is on the vapour side between WX and RX, giving 3x.
    if (T <= saturation_temperature(p)) {
        if (p <= p_band_uy) return Subregion::u;
        if (between(line(DividingLine::QU), line(DividingLine::UV))) return Subregion::u;
        if (T > line(DividingLine::UV)) return Subregion::y;
        // Left for a T at or below QU, which choose_subregion has already assigned to 3c or 3q.
        return Error::unmatched_region;
    }
    if (p <= p_band_xz) return Subregion::x;
    if (T <= line(DividingLine::WX)) return Subregion::z;
    if (between(line(DividingLine::WX), line(DividingLine::RX))) return Subregion::x;
    return Error::unmatched_region;
}

// A state exactly at the saturation temperature is chosen as liquid by the T <= Tsat tests, so a
// saturated vapour needs this step to reach its own equation. Subregions not listed for a side
// come back unchanged.
Subregion adjust_subregion_for_side(Side side, double p, Subregion subregion) {
    if (side == Side::liquid) {
        switch (subregion) {
            case Subregion::z: return p > p_band_uy ? Subregion::y : Subregion::u;
            case Subregion::x: return Subregion::u;
            case Subregion::r:
            case Subregion::k: return Subregion::s;
            // 3s borders the saturation line only above this limit, 3c below it: 3t becomes 3s at
            // 20 MPa and 3c at 18 MPa.
            case Subregion::t: return p > p_band_cst ? Subregion::s : Subregion::c;
            default: return subregion;
        }
    }
    if (side == Side::vapour) {
        switch (subregion) {
            case Subregion::c: return Subregion::t;
            case Subregion::s: return p < p_band_crsk ? Subregion::t : Subregion::r;
            // 3z reaches down only to this limit: 3u becomes 3x at 21.5 MPa and 3z at 22 MPa.
            case Subregion::u: return p < p_band_xz ? Subregion::x : Subregion::z;
            case Subregion::y: return Subregion::z;
            default: return subregion;
        }
    }
    return subregion;
}

}  // namespace IF97::Region3Backwards
