// Which of the 26 subregions of Region 3 holds a state (T, p), and its specific volume: the
// pressure bands and dividing lines T(p) of [SR5-05] Section 3. T in K, p in Pa, v in m3/kg.
#pragma once

#include <cstdint>
#include <vector>

namespace IF97::Region3Backwards {

// Subregion letters 'A' to 'Z' name subregions 3a to 3z; no_subregion means none was found.
inline constexpr char no_subregion = '?';

// One term of a dividing line: exponent I, coefficient n.
struct Region3DivisionRow {
    std::int32_t I;
    double n;
};

// A dividing line T(p) = sum n pi^I (polynomial form), pi = p / 1 MPa, T in K.
class Region3RegionDivision {
public:
    virtual double line_temperature(double p) const;

protected:
    Region3RegionDivision(const Region3DivisionRow* rows, std::uint32_t count);
    Region3RegionDivision(const Region3RegionDivision&) = default;
    ~Region3RegionDivision() = default;

    // sum n x^I in table order.
    double sum_of_powers(double x) const;

    std::uint32_t term_count = 0;
    std::vector<std::int32_t> I;
    std::vector<double> n;
};

// The lines of polynomial form.
class CDline final : public Region3RegionDivision {
public:
    CDline();
};

class GHline final : public Region3RegionDivision {
public:
    GHline();
};

class IJline final : public Region3RegionDivision {
public:
    IJline();
};

class JKline final : public Region3RegionDivision {
public:
    JKline();
};

class MNline final : public Region3RegionDivision {
public:
    MNline();
};

class QUline final : public Region3RegionDivision {
public:
    QUline();
};

class RXline final : public Region3RegionDivision {
public:
    RXline();
};

class UVline final : public Region3RegionDivision {
public:
    UVline();
};

// The lines of logarithmic form: T(p) = sum n (ln pi)^I.
class ABline final : public Region3RegionDivision {
public:
    ABline();
    double line_temperature(double p) const override;
};

class OPline final : public Region3RegionDivision {
public:
    OPline();
    double line_temperature(double p) const override;
};

class WXline final : public Region3RegionDivision {
public:
    WXline();
    double line_temperature(double p) const override;
};

// The straight line between subregions 3e and 3f.
class EFline final {
public:
    double line_temperature(double p) const;
};

enum DividingLine : std::uint32_t {
    line_AB = 0,
    line_CD = 1,
    line_EF = 2,
    line_GH = 3,
    line_IJ = 4,
    line_JK = 5,
    line_MN = 6,
    line_OP = 7,
    line_QU = 8,
    line_RX = 9,
    line_UV = 10,
    line_WX = 11,
};

// Temperature of `line` at p. Throws out_of_range "Unable to match dividing line" past line_WX.
double dividing_line_T(std::uint32_t line, double p);

// The subregion letter of (T, p). Throws out_of_range "pressure out of range" above 100 MPa;
// no_subregion at or below 16529164.25260448 Pa (or for a pressure that is not a number).
char choose_subregion(double T, double p);

// The near-critical part of the 21.04336732 to 22.5 MPa band between the lines QU and RX.
// Throws out_of_range "Out of range" above 22.5 MPa.
char choose_subregion_near_critical(double T, double p);

// On the liquid (side 1) or vapour (side 2) side, replaces a letter of the other side of the
// saturation line by its neighbour on the requested side; any other side leaves it.
char adjust_subregion_for_side(std::int32_t side, double p, char letter);

// v(T, p) of the subregion named by `letter`. Throws out_of_range "Unable to match region" for
// any character other than 'A' to 'Z'.
double subregion_volume(char letter, double T, double p);

}  // namespace IF97::Region3Backwards
