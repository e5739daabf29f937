/*
 * Computes pressure or temperature from enthalpy and entropy, and finds the region of the (h,s)
 * plane in which a state lies. backward_hs starts with region_hs, which checks the state against
 * the limits from hmax_s and hmin_s, then against the saturation line from hsat_s and the
 * boundaries between regions. The region selects a p(h,s) equation, and a temperature follows from
 * that pressure and the enthalpy; a two-phase state uses a saturation temperature equation
 * instead. The tables are indexed into constants that the equation objects point into, so
 * evaluations share only read-only data.
 */
#include "if97/backwards/hs_equations.hpp"

#include <cmath>

#include "if97/backwards/backward_equation.hpp"
#include "if97/backwards/region_px.hpp"
#include "if97/boundary23.hpp"
#include "if97/constants.hpp"
#include "if97/elementary/elementary.hpp"
#include "if97/power/power.hpp"
#include "if97/saturation.hpp"
#include "if97/tp_driver.hpp"

namespace IF97::Backwards {

namespace {

// [SR2-01]: p(h,s) in Region 1.
constexpr BackwardTerm Region1HS_rows[] = {
    {0, 0, -0.691997014660582},
    {0, 1, -18.361254878756},
    {0, 2, -9.28332409297335},
    {0, 4, 65.9639569909906},
    {0, 5, -16.2060388912024},
    {0, 6, 450.620017338667},
    {0, 8, 854.68067822417},
    {0, 14, 6075.23214001162},
    {1, 0, 32.6487682621856},
    {1, 1, -26.9408844582931},
    {1, 4, -319.9478483343},
    {1, 6, -928.35430704332},
    {2, 0, 30.3634537455249},
    {2, 1, -65.0540422444146},
    {2, 10, -4309.9131651613},
    {3, 4, -747.512324096068},
    {4, 1, 730.000345529245},
    {4, 4, 1142.84032569021},
    {5, 0, -436.407041874559},
};

// [SR2-01]: p(h,s) in subregion 2a.
constexpr BackwardTerm Region2aHS_rows[] = {
    {0, 1, -0.0182575361923032},
    {0, 3, -0.125229548799536},
    {0, 6, 0.592290437320145},
    {0, 16, 6.04769706185122},
    {0, 20, 238.624965444474},
    {0, 22, -298.639090222922},
    {1, 0, 0.051225081304075},
    {1, 1, -0.437266515606486},
    {1, 2, 0.413336902999504},
    {1, 3, -5.16468254574773},
    {1, 5, -5.57014838445711},
    {1, 6, 12.8555037824478},
    {1, 10, 11.414410895329},
    {1, 16, -119.504225652714},
    {1, 20, -2847.7798596156},
    {1, 22, 4317.57846408006},
    {2, 3, 1.1289404080265},
    {2, 16, 1974.09186206319},
    {2, 20, 1516.12444706087},
    {3, 0, 0.0141324451421235},
    {3, 2, 0.585501282219601},
    {3, 3, -2.97258075863012},
    {3, 6, 5.94567314847319},
    {3, 16, -6236.56565798905},
    {4, 16, 9659.86235133332},
    {5, 3, 6.81500934948134},
    {5, 16, -6332.07286824489},
    {6, 3, -5.5891922446576},
    {7, 1, 0.0400645798472063},
};

// [SR2-01]: p(h,s) in subregion 2b.
constexpr BackwardTerm Region2bHS_rows[] = {
    {0, 0, 0.0801496989929495},
    {0, 1, -0.543862807146111},
    {0, 2, 0.337455597421283},
    {0, 4, 8.9055545115745},
    {0, 8, 313.840736431485},
    {1, 0, 0.797367065977789},
    {1, 1, -1.2161697355624},
    {1, 2, 8.72803386937477},
    {1, 3, -16.9769781757602},
    {1, 5, -186.552827328416},
    {1, 12, 95115.9274344237},
    {2, 1, -18.9168510120494},
    {2, 6, -4334.0703719484},
    {2, 18, 543212633.012715},
    {3, 0, 0.144793408386013},
    {3, 1, 128.024559637516},
    {3, 7, -67230.9534071268},
    {3, 12, 33697238.0095287},
    {4, 1, -586.63419676272},
    {4, 16, -22140322476.9889},
    {5, 1, 1716.06668708389},
    {5, 12, -570817595.806302},
    {6, 1, -3121.09693178482},
    {6, 8, -2078413.8463301},
    {6, 18, 3056059461577.86},
    {7, 1, 3221.57004314333},
    {7, 16, 326810259797.295},
    {8, 1, -1441.04158934487},
    {8, 3, 410.694867802691},
    {8, 14, 109077066873.024},
    {8, 18, -24796465425889.3},
    {12, 10, 1888019068.65134},
    {14, 16, -123651009018773.0},
};

// [SR2-01]: p(h,s) in subregion 2c.
constexpr BackwardTerm Region2cHS_rows[] = {
    {0, 0, 0.112225607199012},
    {0, 1, -3.39005953606712},
    {0, 2, -32.0503911730094},
    {0, 3, -197.5973051049},
    {0, 4, -407.693861553446},
    {0, 8, 13294.3775222331},
    {1, 0, 1.70846839774007},
    {1, 2, 37.3694198142245},
    {1, 5, 3581.44365815434},
    {1, 8, 423014.446424664},
    {1, 14, -751071025.760063},
    {2, 2, 52.3446127607898},
    {2, 3, -228.351290812417},
    {2, 7, -960652.417056937},
    {2, 10, -80705929.2526074},
    {2, 18, 1626980172256.69},
    {3, 0, 0.772465073604171},
    {3, 5, 46392.9973837746},
    {3, 8, -13731788.5134128},
    {3, 16, 1704703926305.12},
    {3, 18, -25110462818730.8},
    {4, 18, 31774883083552.0},
    {5, 1, 53.8685623675312},
    {5, 4, -55308.9094625169},
    {5, 6, -1028615.22421405},
    {5, 14, 2042494187562.34},
    {6, 8, 273918446.626977},
    {6, 18, -2639631463126850.0},
    {10, 7, -1078908541.08088},
    {12, 7, -29649262098.0124},
    {16, 10, -1117549073234240.0},
};

// [SR4-04]: p(h,s) in subregion 3a.
constexpr BackwardTerm Region3aHS_rows[] = {
    {0, 0, 7.70889828326934},
    {0, 1, -26.0835009128688},
    {0, 5, 267.416218930389},
    {1, 0, 17.2221089496844},
    {1, 3, -293.54233214597},
    {1, 4, 614.135601882478},
    {1, 8, -61056.2757725674},
    {1, 14, -65127225.1118219},
    {2, 6, 73591.9313521937},
    {2, 16, -11664650591.4191},
    {3, 0, 35.5267086434461},
    {3, 2, -596.144543825955},
    {3, 3, -475.842430145708},
    {4, 0, 69.6781965359503},
    {4, 1, 335.674250377312},
    {4, 4, 25052.6809130882},
    {4, 5, 146997.380630766},
    {5, 28, 5.38069315091534e+19},
    {6, 28, 1.43619827291346e+21},
    {7, 24, 3.64985866165994e+19},
    {8, 1, -2547.41561156775},
    {10, 32, 2.40120197096563e+27},
    {10, 36, -3.93847464679496e+29},
    {14, 22, 1.47073407024852e+24},
    {18, 28, -4.26391250432059e+31},
    {20, 36, 1.94509340621077e+38},
    {22, 16, 6.66212132114896e+23},
    {22, 28, 7.06777016552858e+33},
    {24, 36, 1.75563621975576e+41},
    {28, 16, 1.08408607429124e+28},
    {28, 36, 7.30872705175151e+43},
    {32, 10, 1.5914584739887e+24},
    {32, 28, 3.77121605943324e+40},
};

// [SR4-04]: p(h,s) in subregion 3b, the 1/pi form; p* the double product 16.6e6.
constexpr BackwardTerm Region3bHS_rows[] = {
    {-12, 2, 1.25244360717979e-13},
    {-12, 10, -0.0126599322553713},
    {-12, 12, 5.06878030140626},
    {-12, 14, 31.7847171154202},
    {-12, 20, -391041.161399932},
    {-10, 2, -9.75733406392044e-11},
    {-10, 10, -18.6312419488279},
    {-10, 14, 510.973543414101},
    {-10, 18, 373847.005822362},
    {-8, 2, 2.99804024666572e-08},
    {-8, 8, 20.0544393820342},
    {-6, 2, -4.98030487662829e-06},
    {-6, 6, -10.230180636003},
    {-6, 7, 55.2819126990325},
    {-6, 8, -206.211367510878},
    {-5, 10, -7940.12232324823},
    {-4, 4, 7.82248472028153},
    {-4, 5, -58.6544326902468},
    {-4, 8, 3550.73647696481},
    {-3, 1, -0.000115303107290162},
    {-3, 3, -1.75092403171802},
    {-3, 5, 257.98168774816},
    {-3, 6, -727.048374179467},
    {-2, 0, 0.000121644822609198},
    {-2, 1, 0.0393137871762692},
    {-1, 0, 0.00704181005909296},
    {0, 3, -82.910820069811},
    {2, 0, -0.26517881813125},
    {2, 1, 13.7531682453991},
    {5, 0, -52.2394090753046},
    {6, 1, 2405.56298941048},
    {8, 1, -22736.1631268929},
    {10, 1, 89074.6343932567},
    {14, 3, -23923456.5822486},
    {14, 7, 5687958081.29714},
};

// [SR4-04]: Tsat(h,s) in the two-phase region.
constexpr BackwardTerm Region4HS_rows[] = {
    {0, 0, 0.179882673606601},
    {0, 3, -0.267507455199603},
    {0, 12, 1.162767226126},
    {1, 0, 0.147545428713616},
    {1, 1, -0.512871635973248},
    {1, 2, 0.421333567697984},
    {1, 5, 0.56374952218987},
    {2, 0, 0.429274443819153},
    {2, 5, -3.3570455214214},
    {2, 8, 10.8890916499278},
    {3, 0, -0.248483390456012},
    {3, 2, 0.30415322190639},
    {3, 3, -0.494819763939905},
    {3, 4, 1.07551674933261},
    {4, 0, 0.0733888415457688},
    {4, 1, 0.0140170545411085},
    {5, 1, -0.106110975998808},
    {5, 2, 0.0168324361811875},
    {5, 4, 1.25028363714877},
    {5, 16, 1013.16840309509},
    {6, 6, -1.51791558000712},
    {6, 8, 52.4277865990866},
    {6, 22, 23049.5545563912},
    {8, 1, 0.0249459806365456},
    {10, 20, 2107964.67412137},
    {10, 36, 366836848.613065},
    {12, 24, -144814105.365163},
    {14, 1, -0.0017927637300359},
    {14, 28, 4899556021.00459},
    {16, 12, 471.262212070518},
    {16, 32, -82929439019.8652},
    {18, 14, -1715.45662263191},
    {18, 22, 3557776.82973575},
    {18, 36, 586062760258.436},
    {20, 24, -12988763.5078195},
    {28, 36, 31724744937.1057},
};

// [SR4-04]: T_B23(h,s) on the boundary between Regions 2 and 3.
constexpr BackwardTerm Boundary23HS_rows[] = {
    {-12, 10, 0.00062909626082981},
    {-10, 8, -0.000823453502583165},
    {-8, 3, 5.15446951519474e-08},
    {-4, 4, -1.17565945784945},
    {-3, 3, 3.48519684726192},
    {-2, -6, -5.07837382408313e-12},
    {-2, 2, -2.84637670005479},
    {-2, 3, -2.36092263939673},
    {-2, 4, 6.01492324973779},
    {0, 0, 1.48039650824546},
    {1, -3, 0.000360075182221907},
    {1, -2, -0.0126700045009952},
    {1, 10, -1221843.32521413},
    {3, -2, 0.149276502463272},
    {3, -1, 0.698733471798484},
    {5, -5, -0.0252207040114321},
    {6, -6, 0.0147151930985213},
    {6, -3, -1.08618917681849},
    {8, -8, -0.000936875039816322},
    {8, -2, 81.9877897570217},
    {8, -1, -182.041861521835},
    {12, -12, 2.61907376402688e-06},
    {12, -1, -29162.6417025961},
    {14, -12, 1.40660774926165e-05},
    {14, 1, 7832370.62349385},
};

// [SR4-04]: h'_1(s), the saturated liquid bounding Region 1.
constexpr BackwardTerm Boundary14HS_rows[] = {
    {0, 14, 0.332171191705237},
    {0, 36, 0.000611217706323496},
    {1, 3, -8.82092478906822},
    {1, 16, -0.45562819254325},
    {2, 0, -2.63483840850452e-05},
    {2, 5, -22.3949661148062},
    {3, 4, -4.28398660164013},
    {3, 36, -0.616679338856916},
    {4, 4, -14.682303110404},
    {4, 16, 284.523138727299},
    {4, 24, -113.398503195444},
    {5, 18, 1156.71380760859},
    {5, 24, 395.551267359325},
    {7, 1, -1.54891257229285},
    {8, 4, 19.4486637751291},
    {12, 2, -3.57915139457043},
    {12, 4, -3.35369414148819},
    {14, 1, -0.66442679633246},
    {14, 22, 32332.1885383934},
    {16, 10, 3317.66744667084},
    {20, 12, -22350.1257931087},
    {20, 28, 5739538.75852936},
    {22, 8, 173.226193407919},
    {24, 3, -0.0363968822121321},
    {28, 0, 8.34596332878346e-07},
    {32, 6, 5.03611916682674},
    {32, 8, 65.5444787064505},
};

// [SR4-04]: h'_3a(s), the saturated liquid bounding subregion 3a.
constexpr BackwardTerm Boundary3a4HS_rows[] = {
    {0, 1, 0.822673364673336},
    {0, 4, 0.181977213534479},
    {0, 10, -0.0112000260313624},
    {0, 16, -0.000746778287048033},
    {2, 1, -0.179046263257381},
    {3, 36, 0.0424220110836657},
    {4, 3, -0.341355823438768},
    {4, 16, -2.09881740853565},
    {5, 20, -8.22477343323596},
    {5, 36, -4.99684082076008},
    {6, 4, 0.191413958471069},
    {7, 2, 0.0581062241093136},
    {7, 28, -1655.05498701029},
    {7, 32, 1588.70443421201},
    {10, 14, -85.0623535172818},
    {10, 32, -31771.4386511207},
    {10, 36, -94589.0406632871},
    {32, 0, -1.3927384708869e-06},
    {32, 6, 0.63105253224098},
};

// [SR4-04]: h''_2ab(s), the saturated vapour bounding subregions 2a and 2b.
constexpr BackwardTerm Boundary2ab4HS_rows[] = {
    {1, 8, -524.581170928788},
    {1, 24, -9269472.18142218},
    {2, 4, -237.385107491666},
    {2, 32, 21077015581.2776},
    {4, 1, -23.9494562010986},
    {4, 2, 221.802480294197},
    {7, 7, -5104725.33393438},
    {8, 5, 1249813.96109147},
    {8, 12, 2000084369.96201},
    {10, 1, -815.158509791035},
    {12, 0, -157.612685637523},
    {12, 7, -11420042233.2791},
    {18, 10, 6623646807768720.0},
    {20, 12, -2.27622818296144e+18},
    {24, 32, -1.71048081348406e+31},
    {28, 8, 6607887669380910.0},
    {28, 12, 1.66320055886021e+22},
    {28, 20, -2.18003784381501e+29},
    {28, 22, -7.87276140295618e+29},
    {28, 24, 1.51062329700346e+31},
    {32, 2, 7957321.70300541},
    {32, 7, 1319576473553470.0},
    {32, 12, -3.2509706829914e+23},
    {32, 14, -4.18600611419248e+25},
    {32, 24, 2.97478906557467e+34},
    {36, 10, -9.53588761745473e+19},
    {36, 12, 1.66957699620939e+24},
    {36, 20, -1.75407764869978e+32},
    {36, 22, 3.47581490626396e+34},
    {36, 28, -7.10971318427851e+38},
};

// [SR4-04]: h''_2c3b(s), the saturated vapour bounding subregions 2c and 3b.
constexpr BackwardTerm Boundary2c3b4HS_rows[] = {
    {0, 0, 1.04351280732769},
    {0, 3, -2.27807912708513},
    {0, 4, 1.80535256723202},
    {1, 0, 0.420440834792042},
    {1, 12, -105721.24483466},
    {5, 36, 4.36911607493884e+24},
    {6, 12, -328032702839.753},
    {7, 16, -6786867608042700.0},
    {8, 2, 7439.57464645363},
    {8, 20, -3.56896445355761e+19},
    {12, 32, 1.67590585186801e+31},
    {16, 36, -3.55028625419105e+37},
    {22, 2, 396611982166.538},
    {22, 32, -4.14716268484468e+40},
    {24, 7, 3.59080103867382e+18},
    {36, 20, -1.16994334851995e+40},
};

// [SR4-04]: h_B13(s), the boundary between Regions 1 and 3.
constexpr BackwardTerm Boundary13HS_rows[] = {
    {0, 0, 0.913965547600543},
    {1, -2, -4.30944856041991e-05},
    {1, 2, 60.3235694765419},
    {3, -12, 1.17518273082168e-18},
    {5, -4, 0.220000904781292},
    {6, -3, -69.0815545851641},
};

// [SR2-01]: n1 to n4 of the boundary between subregions 2a and 2b.
constexpr double h2ab_table[] = {
    -3498.98083432139,
    2575.60716905876,
    -421.073558227969,
    27.6349063799944,
};

// c1 to c4 of the fit of the 1073.15 K isotherm that bounds the (h,s) domain from above.
constexpr double hmax_coefficients[] = {10064.5619394616, 194706.669580164, -467105.212810782,
                                                  -33817.5262587035};

constexpr auto Region1HS_table = index_table(Region1HS_rows);
constexpr auto Region2aHS_table = index_table(Region2aHS_rows);
constexpr auto Region2bHS_table = index_table(Region2bHS_rows);
constexpr auto Region2cHS_table = index_table(Region2cHS_rows);
constexpr auto Region3aHS_table = index_table(Region3aHS_rows);
constexpr auto Region3bHS_table = index_table(Region3bHS_rows);
constexpr auto Region4HS_table = index_table(Region4HS_rows);
constexpr auto Boundary23HS_table = index_table(Boundary23HS_rows);
constexpr auto Boundary14HS_table = index_table(Boundary14HS_rows);
constexpr auto Boundary3a4HS_table = index_table(Boundary3a4HS_rows);
constexpr auto Boundary2ab4HS_table = index_table(Boundary2ab4HS_rows);
constexpr auto Boundary2c3b4HS_table = index_table(Boundary2c3b4HS_rows);
constexpr auto Boundary13HS_table = index_table(Boundary13HS_rows);

// p(h,s), T(h,s): table, h* (J/kg), s* (J/(kg K)), first and second shift, p* (Pa), outer
// exponent, T* (K); a constant an equation does not use is 0.

// h(s) of the boundaries: table, h* (J/kg), s* and s2* (J/(kg K)), first and second shift, outer
// and inner exponent, exponential weight.

// Entropy bounds of the (h,s) plane, J/(kg K): the published kJ values times 1000 in double
// arithmetic.
constexpr double s_liquid_623 = 3778.28134;             // saturated liquid at 623.15 K
constexpr double s_B13_low = 3397.7829549999997;        // lowest entropy of the Region 1/3 boundary
constexpr double s_B23_low = 5048.096828000001;         // box holding the Region 2/3 boundary
constexpr double s_B23_high = 5260.578707;
// The enthalpy sides of the same box, J/kg. Only between them does region_hs need the boundary
// equation itself.
constexpr double h_B23_low = 2563592.004;
constexpr double h_B23_high = 2812942.061;
constexpr double s_vapour_623 = 5210.887825000001;      // saturated vapour at 623.15 K
constexpr double s_vapour_triple = 9155.492076509681;   // saturated vapour at the triple point
constexpr double s_2_100MPa = 6040.48367171238;         // Region 2 at 1073.15 K and 100 MPa
// This is also the highest entropy that region_hs accepts, and so the end of the range over which
// it calls for the isotherm fit in hmax_s.
constexpr double s_2_lowest = 11921.054825051102;       // Region 2 at 1073.15 K and 611.213 Pa

}  // namespace

namespace equations {

// p(h,s), T(h,s): table, h* (J/kg), s* (J/(kg K)), first and second shift, p* (Pa), outer
// exponent, T* (K); a constant an equation does not use is 0.
const HSEquation Region1HS{Region1HS_table, 3400000, 7600, 0.05, 0.05, 100000000, 1, 0};
// The outer exponent 4 means that the table gives the fourth root of p/p*. For h = 3360000 and s =
// 7200 the reduced variables are 0.8 - 0.5 = 0.3 and 0.6 - 1.2 = -0.6; a sum of 0.5 would mean
// 4000000 * 0.0625 = 250000 Pa.
const HSEquation Region2aHS{Region2aHS_table, 4200000, 12000, -0.5, -1.2, 4000000, 4, 0};
const HSEquation Region2bHS{Region2bHS_table, 4100000, 7900, -0.6, -1.01, 100000000, 4, 0};
const HSEquation Region2cHS{Region2cHS_table, 3500000, 5900, -0.7, -1.1, 100000000, 4, 0};
const HSEquation Region3aHS{Region3aHS_table, 2300000, 4400, -1.01, -0.75, 99000000, 1, 0};
const HSEquation Region3bHS{Region3bHS_table, 2800000, 5300, -0.681, -0.792, 16.6 * 1000000, -1, 0};
// This equation and the next yield temperatures, so p* and the outer exponent are 0 and they must
// be evaluated with temperature_hs. The pressure equations above have T* = 0 and must go through
// pressure_hs.
const HSEquation Region4HS{Region4HS_table, 2800000, 9200, -0.119, -1.07, 0, 0, 550};
const HSEquation Boundary23HS{Boundary23HS_table, 3000000, 5300, -0.727, -0.864, 0, 0, 900};

// h(s) of the boundaries: table, h* (J/kg), s* and s2* (J/(kg K)), first and second shift, outer
// and inner exponent, exponential weight.
const BoundaryEquation Boundary14HS{Boundary14HS_table, 1700000, 3800, 3800, -1.09, 3.66e-05, 1, 1, 0};
// The constants are those of Boundary14HS; only the table differs, so the two must not be swapped
// in hsat_s.
const BoundaryEquation Boundary3a4HS{Boundary3a4HS_table, 1700000, 3800, 3800, -1.09, 3.66e-05, 1, 1, 0};
// The exponential weight 1 removes the power term and leaves h = h* e^S. The inner exponent -1
// inverts the first reduced entropy: at s = 6512.5 it is 5210 / 6512.5 - 0.513 = 0.287, while the
// second is 6512.5 / 9200 - 0.524, about 0.184.
const BoundaryEquation Boundary2ab4HS{Boundary2ab4HS_table, 2800000, 5210, 9200, -0.513, -0.524, 1, -1, 1};
// Here the weight is 0 and the outer exponent 4, so h = h* S^4: a sum of 0.98 gives about 2582631
// J/kg.
const BoundaryEquation Boundary2c3b4HS{Boundary2c3b4HS_table, 2800000, 5900, 5900, -1.02, -0.726, 4, 1, 0};
const BoundaryEquation Boundary13HS{Boundary13HS_table, 1700000, 3800, 3800, -0.884, -0.864, 1, 1, 0};

}  // namespace equations

using namespace equations;

double h2ab_s(double s) {
    const double sigma = s / 1000;
    const auto& n = h2ab_table;
    return 1000 * (n[0] + n[1] * sigma + n[2] * (sigma * sigma) + n[3] * power(sigma, 3.0));
}

// Saturation enthalpy as a single function of entropy: the liquid branch up to the critical
// entropy, then the vapour branch. Each equation holds only on its own stretch, so the tests must
// stay in ascending order of s. An s that is not a number fails every comparison and ends in the
// error at the bottom.
Result<double> hsat_s(double s) {
    if (s < 0) return Error::entropy_out_of_range;
    if (s <= s_liquid_623) return enthalpy_s(Boundary14HS, s);
    if (s <= s_critical) return enthalpy_s(Boundary3a4HS, s);
    // Past the critical entropy the curve follows saturated vapour, first beside subregions 3b and
    // 2c. The switch at s_2bc is the same entropy at which region_hs passes from 2c to 2a and 2b.
    if (s <= s_2bc) return enthalpy_s(Boundary2c3b4HS, s);
    if (s <= s_vapour_triple) return enthalpy_s(Boundary2ab4HS, s);
    return Error::entropy_out_of_range;
}

// Upper enthalpy limit at a given entropy, made of two curves that meet at s_2_100MPa: the isobar
// of the highest pressure at lower entropies, and the 1073.15 K isotherm at higher ones.
Result<double> hmax_s(double s) {
    if (s < s_2_100MPa) {
        // There is no direct h(p,s) here, so the backward equation first gives the temperature on
        // the isobar and the forward equation then gives the enthalpy there. An error of the first
        // step goes back to the caller.
        IF97_TRY(T, backward_T_pX(p_maximum, s, InputKind::entropy));
        return evaluate_Tp(Property::enthalpy, T, p_maximum, Side::none);
    }
    // The fit works in kJ as well. At s_2_100MPa, sigma is about 6.0405 and the terms are about
    // 18101, 32234, -12802 and -33818, which add up to 3715 kJ/kg.
    const double sigma = s / 1000;
    const auto& c = hmax_coefficients;
    return 1000 * (c[0] * elementary::log(sigma) + c[1] / sigma + c[2] / (sigma * sigma) + c[3]);
}

// Lower enthalpy limit at a given entropy: a straight line across the two-phase states up to the
// saturated vapour at the triple point, then the isobar of the lowest pressure. The line gives
// about 0.63 J/kg at s = 0, so region_hs rejects h = 0 there.
Result<double> hmin_s(double s) {
    if (s < s_vapour_triple) {
        // The straight line through the saturated liquid and vapour at the triple-point pressure.
        return ((s + 0.000409187776773977) * 2500910.4364554132) / 9155.492485697458 + 0.516837786577998;
    }
    // The same two steps as in hmax_s, now on the isobar of the lowest pressure: temperature from
    // p and s, then enthalpy from T and p.
    IF97_TRY(T, backward_T_pX(p_minimum, s, InputKind::entropy));
    return evaluate_Tp(Property::enthalpy, T, p_minimum, Side::none);
}

// Classifies a state by walking up the entropy axis. Each stretch of s has its own short list of
// possible regions, and each test relies on those above it having excluded the lower entropies.
// The saturation test comes first within a stretch, because the boundaries between single-phase
// regions mean nothing for a two-phase state.
Result<HSRegion> region_hs(double h, double s) {
    // Written so that an entropy or enthalpy that is not a number fails the range tests too.
    if (!(s >= 0 && s <= s_2_lowest)) return Error::entropy_out_of_range;
    // The entropy must have passed its range test before this point, since the formulas in hmax_s
    // and hmin_s give a number for entropies outside the range too.
    IF97_TRY(h_max, hmax_s(s));
    if (!(h <= h_max)) return Error::enthalpy_out_of_range;
    IF97_TRY(h_min, hmin_s(s));
    if (!(h >= h_min)) return Error::enthalpy_out_of_range;
    // A lambda, so that the saturation equation runs only where a branch asks for it. The branch
    // from s_vapour_triple upwards must not call it, because hsat_s returns an error above that
    // entropy and has no value to take. The comparison is strict: a state exactly on the curve
    // counts as single-phase.
    const auto below_saturation = [h, s]() { return h < hsat_s(s).value(); };  // s is in range there
    if (s <= s_liquid_623) {
        if (below_saturation()) return HSRegion::two_phase;
        // The boundary between Regions 1 and 3 does not reach below this entropy, so Boundary13HS
        // must not be evaluated there and any state left is Region 1.
        if (s < s_B13_low) return HSRegion::region1;
        // A state exactly on the boundary goes to subregion 3a.
        if (h < enthalpy_s(Boundary13HS, s)) return HSRegion::region1;
        return HSRegion::region3a;
    }
    // From here to s_B23_low a state above the saturation curve can only be in Region 3, and the
    // critical entropy alone divides 3a from 3b.
    if (s <= s_critical) return below_saturation() ? HSRegion::two_phase : HSRegion::region3a;
    if (s <= s_B23_low) return below_saturation() ? HSRegion::two_phase : HSRegion::region3b;
    // The boundary between Regions 2 and 3 crosses this stretch. Below the box in enthalpy a
    // single-phase state is 3b and above it 2c, for instance 3b at h = 2560000 and 2c at h =
    // 2820000; the costlier comparison of pressures is left for what lies between.
    if (s <= s_B23_high) {
        if (below_saturation()) return HSRegion::two_phase;
        if (h < h_B23_low) return HSRegion::region3b;
        if (h > h_B23_high) return HSRegion::region2c;
        // Inside the box the side is decided by pressure. Boundary23HS gives a temperature for the
        // state, b23_pressure the boundary pressure at that temperature, and the 2c equation an
        // estimate of the state's own pressure.
        const double T_b = temperature_hs(Boundary23HS, h, s);
        const double p_b = b23_pressure(T_b);
        const double p = pressure_hs(Region2cHS, h, s);
        // A higher pressure than the boundary's means Region 3, and equality stays in 2c. The
        // estimate serves only this choice; for a 3b state backward_hs computes the pressure again
        // with the 3b equation.
        return p > p_b ? HSRegion::region3b : HSRegion::region2c;
    }
    // Beyond the box Region 3 is no longer possible, so up to s_2bc only the saturation curve has
    // to be tested.
    if (s <= s_2bc) return below_saturation() ? HSRegion::two_phase : HSRegion::region2c;
    if (s < s_vapour_triple) {
        if (below_saturation()) return HSRegion::two_phase;
        // The cubic is used over the whole stretch, even where it runs above the domain. At s =
        // 9000 it gives about 5720 kJ/kg while hmax_s allows only about 4164, so every
        // single-phase state there falls to 2a.
        if (h > h2ab_s(s)) return HSRegion::region2b;
        return HSRegion::region2a;
    }
    // From the saturated vapour at the triple point upwards no saturation test is needed: hmin_s
    // has already kept the state on or above the isobar of the lowest pressure.
    return HSRegion::region2a;
}

// Errors of region_hs are returned as they are, so no equation is evaluated for a state outside
// the domain.
Result<double> backward_hs(HSOutput output, double h, double s) {
    IF97_TRY(region, region_hs(h, s));
    if (region == HSRegion::two_phase) {
        // The two-phase equation is used only from the saturated vapour entropy at 623.15 K
        // upwards. A two-phase state at s = 4000 is therefore recognised by region_hs and still
        // ends in an entropy error, for either output.
        if (!(s >= s_vapour_623)) return Error::entropy_out_of_range;
        const double T = temperature_hs(Region4HS, h, s);
        // In the two-phase region pressure and temperature are tied together, so the pressure is
        // the saturation pressure at the temperature just found.
        if (output == HSOutput::pressure) return psat97(T);
        return T;
    }
    // Indexed by the numeric value of the region, so the single-phase enumerators of HSRegion must
    // run from 0 to 5 in this order, with region2c equal to 3. There is no entry for two_phase,
    // which is why that case has to return above.
    const HSEquation* const pressure_equations[] = {&Region1HS,  &Region2aHS, &Region2bHS,
                                                    &Region2cHS, &Region3aHS, &Region3bHS};
    const double p = pressure_hs(*pressure_equations[static_cast<int>(region)], h, s);
    if (output == HSOutput::pressure) return p;
    // No separate T(h,s) equation serves the single-phase regions. The entropy enters the
    // temperature only through p, and the region found above is not passed on.
    return backward_T_pX(p, h, InputKind::enthalpy);
}

}  // namespace IF97::Backwards
