// The coefficients of IAPWS-95 ([R6-95] Tables 1 and 2) as the release prints them, shared by
// the double evaluation (helmholtz95.cpp) and the double-double one (helmholtz95_exact.cpp).
// Every coefficient is a decimal of at most 14 significant digits; the doubles here are those
// decimals rounded, and the double-double evaluation recovers the decimals from them.
#pragma once

namespace IF97::IAPWS95 {

// [R6-95] Table 1: n0_1 .. n0_8 and gamma0_4 .. gamma0_8 of the ideal-gas part.
constexpr double ideal_n[8] = {-8.3204464837497, 6.6832105275932, 3.00632, 0.012436, 0.97315, 1.2795, 0.96956, 0.24873};
constexpr double ideal_gamma[5] = {1.28728967, 3.53734222, 7.74073708, 9.24437796, 27.5075105};

struct PolynomialTerm {
    int d;
    double t, n;
};
struct ExponentialTerm {
    int c, d;
    double t, n;
};
struct GaussianTerm {
    int d;
    double t, n, alpha, beta, gamma, epsilon;
};
struct NonAnalyticTerm {
    double n, a, b, B, C, D, A, beta;
};

// clang-format off
// [R6-95] Table 2, terms 1 to 7: n delta^d tau^t.
constexpr PolynomialTerm polynomial_terms[] = {
    {1, -0.5, 0.12533547935523e-1},
    {1, 0.875, 0.78957634722828e1},
    {1, 1, -0.87803203303561e1},
    {2, 0.5, 0.31802509345418},
    {2, 0.75, -0.26145533859358},
    {3, 0.375, -0.78199751687981e-2},
    {4, 1, 0.88089493102134e-2},
};

// Terms 8 to 51: n delta^d tau^t exp(-delta^c).
constexpr ExponentialTerm exponential_terms[] = {
    {1, 1, 4, -0.66856572307965},
    {1, 1, 6, 0.20433810950965},
    {1, 1, 12, -0.66212605039687e-4},
    {1, 2, 1, -0.19232721156002},
    {1, 2, 5, -0.25709043003438},
    {1, 3, 4, 0.16074868486251},
    {1, 4, 2, -0.4009282892587e-1},
    {1, 4, 13, 0.39343422603254e-6},
    {1, 5, 9, -0.75941377088144e-5},
    {1, 7, 3, 0.56250979351888e-3},
    {1, 9, 4, -0.15608652257135e-4},
    {1, 10, 11, 0.11537996422951e-8},
    {1, 11, 4, 0.36582165144204e-6},
    {1, 13, 13, -0.13251180074668e-11},
    {1, 15, 1, -0.62639586912454e-9},
    {2, 1, 7, -0.10793600908932},
    {2, 2, 1, 0.17611491008752e-1},
    {2, 2, 9, 0.22132295167546},
    {2, 2, 10, -0.40247669763528},
    {2, 3, 10, 0.58083399985759},
    {2, 4, 3, 0.49969146990806e-2},
    {2, 4, 7, -0.31358700712549e-1},
    {2, 4, 10, -0.74315929710341},
    {2, 5, 10, 0.47807329915480},
    {2, 6, 6, 0.20527940895948e-1},
    {2, 6, 10, -0.13636435110343},
    {2, 7, 10, 0.14180634400617e-1},
    {2, 9, 1, 0.83326504880713e-2},
    {2, 9, 2, -0.29052336009585e-1},
    {2, 9, 3, 0.38615085574206e-1},
    {2, 9, 4, -0.20393486513704e-1},
    {2, 9, 8, -0.16554050063734e-2},
    {2, 10, 6, 0.19955571979541e-2},
    {2, 10, 9, 0.15870308324157e-3},
    {2, 12, 8, -0.16388568342530e-4},
    {3, 3, 16, 0.43613615723811e-1},
    {3, 4, 22, 0.34994005463765e-1},
    {3, 4, 23, -0.76788197844621e-1},
    {3, 5, 23, 0.22446277332006e-1},
    {4, 14, 10, -0.62689710414685e-4},
    {6, 3, 50, -0.55711118565645e-9},
    {6, 6, 44, -0.19905718354408},
    {6, 6, 46, 0.31777497330738},
    {6, 6, 50, -0.11841182425981},
};

// Terms 52 to 54: n delta^d tau^t exp(-alpha (delta - epsilon)^2 - beta (tau - gamma)^2).
constexpr GaussianTerm gaussian_terms[] = {
    {3, 0, -0.31306260323435e2, 20, 150, 1.21, 1},
    {3, 1, 0.31546140237781e2, 20, 150, 1.21, 1},
    {3, 4, -0.25213154341695e4, 20, 250, 1.25, 1},
};

// Terms 55 and 56: n Delta^b delta psi.
constexpr NonAnalyticTerm nonanalytic_terms[] = {
    {-0.14874640856724, 3.5, 0.85, 0.2, 28, 700, 0.32, 0.3},
    {0.31806110878444, 3.5, 0.95, 0.2, 32, 800, 0.32, 0.3},
};

// clang-format on

}  // namespace IF97::IAPWS95
