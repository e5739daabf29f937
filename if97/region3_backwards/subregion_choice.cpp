/*
 * Finds which of the 26 backward volume equations covers a state of temperature T (K) and pressure
 * p (Pa), and evaluates it. choose_subregion picks a pressure band, then compares T with boundary
 * temperatures that dividing_line_T computes from p; close to the critical point it hands over to
 * choose_subregion_near_critical. For a saturated state, adjust_subregion_for_side can then move
 * the letter to the liquid or vapour side, and subregion_volume turns the letter into a volume.
 * The boundary lines and the equations are constant objects built on first use and shared by later
 * calls.
 */
#include "if97/region3_backwards/subregion_choice.hpp"

#include <array>
#include <cmath>

#include "if97/errors.hpp"
#include "if97/power.hpp"
#include "if97/properties.hpp"
#include "if97/region3_backwards/subregions.hpp"

namespace IF97::Region3Backwards {

namespace {

// [SR5-05]: coefficients of the equations for the subregion boundaries T(p), I: n.
constexpr std::array<Region3DivisionRow, 5> ABline_terms{{
    {0, 1547.93642129415},
    {1, -187.661219490113},
    {2, 21.3144632222113},
    {-1, -1918.87498864292},
    {-2, 918.419702359447},
}};

// A polynomial in p itself, in MPa; at 25 MPa its four terms add up to about 649.366 K.
constexpr std::array<Region3DivisionRow, 4> CDline_terms{{
    {0, 585.276966696349},
    {1, 2.78233532206915},
    {2, -0.0127283549295878},
    {3, 0.000159090746562729},
}};

constexpr std::array<Region3DivisionRow, 5> GHline_terms{{
    {0, -24928.4240900418},
    {1, 4281.43584791546},
    {2, -269.02917314013},
    {3, 7.51608051114157},
    {4, -0.0787105249910383},
}};

constexpr std::array<Region3DivisionRow, 5> IJline_terms{{
    {0, 584.814781649163},
    {1, -0.616179320924617},
    {2, 0.260763050899562},
    {3, -0.00587071076864459},
    {4, 5.15308185433082e-05},
}};

constexpr std::array<Region3DivisionRow, 5> JKline_terms{{
    {0, 617.229772068439},
    {1, -7.70600270141675},
    {2, 0.697072596851896},
    {3, -0.0157391839848015},
    {4, 0.000137897492684194},
}};

constexpr std::array<Region3DivisionRow, 4> MNline_terms{{
    {0, 535.339483742384},
    {1, 7.61978122720128},
    {2, -0.158365725441648},
    {3, 0.00192871054508108},
}};

// Powers of ln(p), with p in MPa, as the negative exponents of this row set and the overriding
// line_temperature show; AB and WX use the same form.
constexpr std::array<Region3DivisionRow, 5> OPline_terms{{
    {0, 969.461372400213},
    {1, -332.500170441278},
    {2, 64.2859598466067},
    {-1, 773.845935768222},
    {-2, -1523.13732937084},
}};

constexpr std::array<Region3DivisionRow, 4> QUline_terms{{
    {0, 565.603648239126},
    {1, 5.29062258221222},
    {2, -0.102020639611016},
    {3, 0.00122240301070145},
}};

constexpr std::array<Region3DivisionRow, 4> RXline_terms{{
    {0, 584.561202520006},
    {1, -1.02961025163669},
    {2, 0.243293362700452},
    {3, -0.00294905044740799},
}};

constexpr std::array<Region3DivisionRow, 4> UVline_terms{{
    {0, 528.199646263062},
    {1, 8.90579602135307},
    {2, -0.222814134903755},
    {3, 0.00286791682263697},
}};

constexpr std::array<Region3DivisionRow, 5> WXline_terms{{
    {0, 7.2805260914538},
    {1, 97.3505869861952},
    {2, 14.7370491183191},
    {-1, 329.196213998375},
    {-2, 873.371668682417},
}};

}  // namespace

Region3RegionDivision::Region3RegionDivision(const Region3DivisionRow* rows, std::uint32_t count)
    : term_count(count) {
    for (std::uint32_t i = 0; i < count; ++i) {
        I.push_back(rows[i].I);
        n.push_back(rows[i].n);
    }
}

double Region3RegionDivision::sum_of_powers(double x) const {
    double sum = 0;
    // Terms are added in table order, so reordering the rows can change the last bits of a
    // temperature and move a state lying on a boundary.
    for (std::uint32_t i = 0; i < term_count; ++i) sum = integer_power(x, I[i]) * n[i] + sum;
    return sum;
}

// The coefficients expect MPa, hence the division; the result is in K.
double Region3RegionDivision::line_temperature(double p) const { return sum_of_powers(p / 1000000) * 1; }

ABline::ABline() : Region3RegionDivision(ABline_terms.data(), ABline_terms.size()) {}
CDline::CDline() : Region3RegionDivision(CDline_terms.data(), CDline_terms.size()) {}
GHline::GHline() : Region3RegionDivision(GHline_terms.data(), GHline_terms.size()) {}
IJline::IJline() : Region3RegionDivision(IJline_terms.data(), IJline_terms.size()) {}
JKline::JKline() : Region3RegionDivision(JKline_terms.data(), JKline_terms.size()) {}
MNline::MNline() : Region3RegionDivision(MNline_terms.data(), MNline_terms.size()) {}
OPline::OPline() : Region3RegionDivision(OPline_terms.data(), OPline_terms.size()) {}
QUline::QUline() : Region3RegionDivision(QUline_terms.data(), QUline_terms.size()) {}
RXline::RXline() : Region3RegionDivision(RXline_terms.data(), RXline_terms.size()) {}
UVline::UVline() : Region3RegionDivision(UVline_terms.data(), UVline_terms.size()) {}
WXline::WXline() : Region3RegionDivision(WXline_terms.data(), WXline_terms.size()) {}

// The sum runs over ln(p in MPa): at 40 MPa, ln 40 = 3.689 and the line lies near 693.03 K. The
// negative powers need ln(p) nonzero, so p must not be 1 MPa.
double ABline::line_temperature(double p) const { return sum_of_powers(std::log(p / 1000000)) * 1; }
double OPline::line_temperature(double p) const { return sum_of_powers(std::log(p / 1000000)) * 1; }
double WXline::line_temperature(double p) const { return sum_of_powers(std::log(p / 1000000)) * 1; }

// A straight line through the critical point: 22.064 MPa gives exactly 647.096 K, and each further
// MPa adds about 3.73 K.
double EFline::line_temperature(double p) const { return (p / 1000000 - 22.064) * 3.727888004 + 647.096; }

namespace {

// Holds each line by its concrete type, so AB, OP, WX and EF use their own line_temperature.
struct DividingLines {
    ABline ab;
    CDline cd;
    GHline gh;
    IJline ij;
    JKline jk;
    MNline mn;
    OPline op;
    QUline qu;
    RXline rx;
    UVline uv;
    WXline wx;
    EFline ef;
};

}  // namespace

double dividing_line_T(std::uint32_t line, double p) {
    static const DividingLines lines;
    switch (line) {
        case line_AB: return lines.ab.line_temperature(p);
        case line_CD: return lines.cd.line_temperature(p);
        case line_EF: return lines.ef.line_temperature(p);
        case line_GH: return lines.gh.line_temperature(p);
        case line_IJ: return lines.ij.line_temperature(p);
        case line_JK: return lines.jk.line_temperature(p);
        case line_MN: return lines.mn.line_temperature(p);
        case line_OP: return lines.op.line_temperature(p);
        case line_QU: return lines.qu.line_temperature(p);
        case line_RX: return lines.rx.line_temperature(p);
        case line_UV: return lines.uv.line_temperature(p);
        case line_WX: return lines.wx.line_temperature(p);
        default: errors::raise_out_of_range(errors::unmatched_dividing_line);
    }
}

// Bands are tested from high pressure down and lines from cold to hot, so each return relies on
// the earlier tests having failed. A pressure equal to a limit belongs to the band below, and a
// temperature equal to a line to the colder side. At exactly 25 MPa the 23.5 MPa band applies: 649
// K is below CD (649.37 K) and gives C, while 650 K is below GH (656.70 K) and gives G.
char choose_subregion(double T, double p) {
    const auto line = [p](DividingLine which) { return dividing_line_T(which, p); };
    if (p > 100000000) errors::raise_out_of_range(errors::subregion_pressure_out_of_range);
    if (p > 40000000) return T <= line(line_AB) ? 'A' : 'B';
    if (p > 25000000) {
        if (T <= line(line_CD)) return 'C';
        if (T <= line(line_AB)) return 'D';
        if (T <= line(line_EF)) return 'E';
        return 'F';
    }
    if (p > 23500000) {
        if (T <= line(line_CD)) return 'C';
        if (T <= line(line_GH)) return 'G';
        if (T <= line(line_EF)) return 'H';
        if (T <= line(line_IJ)) return 'I';
        if (T <= line(line_JK)) return 'J';
        return 'K';
    }
    if (p > 23000000) {
        if (T <= line(line_CD)) return 'C';
        if (T <= line(line_GH)) return 'L';
        if (T <= line(line_EF)) return 'H';
        if (T <= line(line_IJ)) return 'I';
        if (T <= line(line_JK)) return 'J';
        return 'K';
    }
    if (p > 22500000) {
        if (T <= line(line_CD)) return 'C';
        if (T <= line(line_GH)) return 'L';
        if (T <= line(line_MN)) return 'M';
        if (T <= line(line_EF)) return 'N';
        if (T <= line(line_OP)) return 'O';
        if (T <= line(line_IJ)) return 'P';
        if (T <= line(line_JK)) return 'J';
        return 'K';
    }
    if (p > 21043367.32) {
        if (T <= line(line_CD)) return 'C';
        if (T <= line(line_QU)) return 'Q';
        const double jk = line(line_JK);
        // R and K are taken out first, which leaves the temperatures above QU and up to RX for the
        // near-critical choice. This band ends at 22.5 MPa, the highest pressure that function
        // accepts.
        if (line(line_RX) < T && T <= jk) return 'R';
        if (T > jk) return 'K';
        return choose_subregion_near_critical(T, p);
    }
    if (p > 20500000) {
        if (T <= line(line_CD)) return 'C';
        // Below the critical pressure the saturation temperature separates liquid-side S from
        // vapour-side R or T.
        if (T <= Tsat97(p)) return 'S';
        if (T <= line(line_JK)) return 'R';
        return 'K';
    }
    if (p > 19008811.891739286) {
        if (T <= line(line_CD)) return 'C';
        if (T <= Tsat97(p)) return 'S';
        return 'T';
    }
    if (p > 16529164.25260448) return T <= Tsat97(p) ? 'C' : 'T';
    return no_subregion;
}

// Expects T above QU and not above RX, as choose_subregion ensures; some returns below do not
// check these limits again.
char choose_subregion_near_critical(double T, double p) {
    const auto line = [p](DividingLine which) { return dividing_line_T(which, p); };
    // Open below and closed above, so adjoining intervals share no temperature.
    const auto between = [T](double low, double high) { return low < T && T <= high; };
    if (p > 22500000) errors::raise_out_of_range(errors::near_critical_out_of_range);
    if (p > 22110000) {
        if (between(line(line_QU), line(line_UV))) return 'U';
        if (between(line(line_UV), line(line_EF))) return 'V';
        if (between(line(line_EF), line(line_WX))) return 'W';
        if (between(line(line_WX), line(line_RX))) return 'X';
        return no_subregion;
    }
    if (p > 22064000) {
        if (between(line(line_QU), line(line_UV))) return 'U';
        if (between(line(line_UV), line(line_EF))) return 'Y';
        if (between(line(line_EF), line(line_WX))) return 'Z';
        if (between(line(line_WX), line(line_RX))) return 'X';
        return no_subregion;
    }
    // Up to the critical pressure, 22.064 MPa, the saturation line replaces EF as the divider.
    // Liquid is U, or Y above 21931615.51 Pa; vapour is X, or Z above 21900962.65 Pa. At 21.92
    // MPa, between the two limits, liquid is therefore U while vapour can still be Z.
    if (T <= Tsat97(p)) {
        if (p <= 21931615.51) return 'U';
        if (between(line(line_QU), line(line_UV))) return 'U';
        if (T > line(line_UV)) return 'Y';
        return no_subregion;
    }
    if (p <= 21900962.65) return 'X';
    if (T <= line(line_WX)) return 'Z';
    if (between(line(line_WX), line(line_RX))) return 'X';
    return no_subregion;
}

// At saturation T alone cannot tell the phases apart: T equal to Tsat97(p) counts as liquid in
// choose_subregion. At 20 MPa that gives S, which side 2 turns into T and side 1 keeps. Other side
// values leave the letter unchanged.
char adjust_subregion_for_side(std::int32_t side, double p, char letter) {
    if (side == 1) {  // liquid
        switch (letter) {
            case 'Z': return p > 21931615.51 ? 'Y' : 'U';
            case 'X': return 'U';
            case 'R':
            case 'K': return 'S';
            // The limit matches the band in choose_subregion below which C, not S, reaches up to
            // the saturation line.
            case 'T': return p > 19008811.891739286 ? 'S' : 'C';
            default: return letter;
        }
    }
    if (side == 2) {  // vapour
        switch (letter) {
            case 'C': return 'T';
            case 'S': return p < 20500000 ? 'T' : 'R';
            case 'U': return p < 21900962.65 ? 'X' : 'Z';
            case 'Y': return 'Z';
            default: return letter;
        }
    }
    return letter;
}

namespace {

// The 26 subregion equations, built together in alphabetical order.
struct Subregions {
    Region3a a;
    Region3b b;
    Region3c c;
    Region3d d;
    Region3e e;
    Region3f f;
    Region3g g;
    Region3h h;
    Region3i i;
    Region3j j;
    Region3k k;
    Region3l l;
    Region3m m;
    Region3n n;
    Region3o o;
    Region3p p;
    Region3q q;
    Region3r r;
    Region3s s;
    Region3t t;
    Region3u u;
    Region3v v;
    Region3w w;
    Region3x x;
    Region3y y;
    Region3z z;
    // Must stay in alphabetical order, since subregion_volume indexes it by letter. The pointers
    // refer to this object's own members, so a copy would still point into the original.
    const Region3BackwardsRegion* by_index[26] = {&a, &b, &c, &d, &e, &f, &g, &h, &i, &j, &k, &l, &m,
                                                  &n, &o, &p, &q, &r, &s, &t, &u, &v, &w, &x, &y, &z};
};

}  // namespace

double subregion_volume(char letter, double T, double p) {
    static const Subregions subregions;
    // 'A' to 'Z' become 0 to 25; anything else, such as 'a' with 32, raises before the table is
    // read.
    const int index = static_cast<signed char>(letter) - 'A';
    if (index < 0 || index > 25) errors::raise_out_of_range(errors::unmatched_region);
    return subregions.by_index[index]->v_Tp(T, p);
}

}  // namespace IF97::Region3Backwards
