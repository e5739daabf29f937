/*
 * Finds the temperature of water or steam from pressure and enthalpy or entropy, with explicit
 * equations instead of an iteration. region_pX first checks the range and places the state in
 * Region 1, 2, 3 or the two-phase band; backward_T_and_region then picks the subregion's equation
 * and evaluates it once, or takes the saturation temperature for a two-phase state. The choice has
 * to come first, because each polynomial holds only in its own subregion and nothing in its
 * evaluation here checks that. Region limits come from the forward Gibbs equations and the
 * saturation line, with precomputed bounds per pressure interval settling the clear cases cheaply.
 * The coefficient rows are constants turned into tables at compile time, and no state is kept
 * between calls.
 */
#include "if97/backwards/temperature_px.hpp"

#include <cmath>

#include "if97/backwards/backward_equation.hpp"
#include "if97/boundary23.hpp"
#include "if97/constants.hpp"
#include "if97/gibbs.hpp"
#include "if97/interval_bounds.hpp"
#include "if97/power.hpp"
#include "if97/saturation.hpp"
#include "if97/tp_driver.hpp"

namespace IF97::Backwards {

namespace {

// [R7-97] Eq. 11, Table 6: T(p,h) in Region 1.
constexpr BackwardTerm Region1H_rows[] = {
    {0, 0, -238.72489924521},
    {0, 1, 404.21188637945},
    {0, 2, 113.49746881718},
    {0, 6, -5.8457616048039},
    {0, 22, -0.0001528548241314},
    {0, 32, -1.0866707695377e-06},
    {1, 0, -13.391744872602},
    {1, 1, 43.211039183559},
    {1, 2, -54.010067170506},
    {1, 3, 30.535892203916},
    {1, 4, -6.5964749423638},
    {1, 10, 0.0093965400878363},
    {1, 32, 1.157364750534e-07},
    {2, 10, -2.5858641282073e-05},
    {2, 32, -4.0644363084799e-09},
    {3, 10, 6.6456186191635e-08},
    {3, 32, 8.0670734103027e-11},
    {4, 32, -9.3477771213947e-13},
    {5, 32, 5.8265442020601e-15},
    {6, 32, -1.5020185953503e-17},
};

// [R7-97] Eq. 13, Table 8: T(p,s) in Region 1.
constexpr BackwardTerm Region1S_rows[] = {
    {0, 0, 174.78268058307},
    {0, 1, 34.806930892873},
    {0, 2, 6.5292584978455},
    {0, 3, 0.33039981775489},
    {0, 11, -1.9281382923196e-07},
    {0, 31, -2.4909197244573e-23},
    {1, 0, -0.26107636489332},
    {1, 1, 0.22592965981586},
    {1, 2, -0.064256463395226},
    {1, 3, 0.0078876289270526},
    {1, 12, 3.5672110607366e-10},
    {1, 31, 1.7332496994895e-24},
    {2, 0, 0.00056608900654837},
    {2, 1, -0.00032635483139717},
    {2, 2, 4.4778286690632e-05},
    {2, 9, -5.1322156908507e-10},
    {2, 31, -4.2522657042207e-26},
    {3, 10, 2.6400441360689e-13},
    {3, 32, 7.8124600459723e-29},
    {4, 32, -3.0732199903668e-31},
};

// [R7-97] Eq. 22, Table 20: T(p,h) in subregion 2a.
constexpr BackwardTerm Region2aH_rows[] = {
    {0, 0, 1089.8952318288},
    {0, 1, 849.51654495535},
    {0, 2, -107.81748091826},
    {0, 3, 33.153654801263},
    {0, 7, -7.4232016790248},
    {0, 20, 11.765048724356},
    {1, 0, 1.844574935579},
    {1, 1, -4.1792700549624},
    {1, 2, 6.2478196935812},
    {1, 3, -17.344563108114},
    {1, 7, -200.58176862096},
    {1, 9, 271.96065473796},
    {1, 11, -455.11318285818},
    {1, 18, 3091.9688604755},
    {1, 44, 252266.40357872},
    {2, 0, -0.0061707422868339},
    {2, 2, -0.31078046629583},
    {2, 7, 11.670873077107},
    {2, 36, 128127984.04046},
    {2, 38, -985549096.23276},
    {2, 40, 2822454697.3002},
    {2, 42, -3594897141.0703},
    {2, 44, 1722734991.3197},
    {3, 24, -13551.334240775},
    {3, 44, 12848734.66465},
    {4, 12, 1.3865724283226},
    {4, 32, 235988.32556514},
    {4, 44, -13105236.545054},
    {5, 32, 7399.9835474766},
    {5, 36, -551966.9703006},
    {5, 42, 3715408.5996233},
    {6, 34, 19127.72923966},
    {6, 44, -415351.64835634},
    {7, 28, -62.459855192507},
};

// [R7-97] Eq. 23, Table 21: T(p,h) in subregion 2b.
constexpr BackwardTerm Region2bH_rows[] = {
    {0, 0, 1489.5041079516},
    {0, 1, 743.07798314034},
    {0, 2, -97.708318797837},
    {0, 12, 2.4742464705674},
    {0, 18, -0.63281320016026},
    {0, 24, 1.1385952129658},
    {0, 28, -0.47811863648625},
    {0, 40, 0.0085208123431544},
    {1, 0, 0.93747147377932},
    {1, 2, 3.3593118604916},
    {1, 6, 3.3809355601454},
    {1, 12, 0.16844539671904},
    {1, 18, 0.73875745236695},
    {1, 24, -0.47128737436186},
    {1, 28, 0.15020273139707},
    {1, 40, -0.002176411421975},
    {2, 2, -0.021810755324761},
    {2, 8, -0.10829784403677},
    {2, 18, -0.046333324635812},
    {2, 40, 7.1280351959551e-05},
    {3, 1, 0.00011032831789999},
    {3, 2, 0.00018955248387902},
    {3, 12, 0.0030891541160537},
    {3, 24, 0.0013555504554949},
    {4, 2, 2.8640237477456e-07},
    {4, 12, -1.0779857357512e-05},
    {4, 18, -7.6462712454814e-05},
    {4, 24, 1.4052392818316e-05},
    {4, 28, -3.1083814331434e-05},
    {4, 40, -1.0302738212103e-06},
    {5, 18, 2.821728163504e-07},
    {5, 24, 1.2704902271945e-06},
    {5, 40, 7.3803353468292e-08},
    {6, 28, -1.1030139238909e-08},
    {7, 2, -8.1456365207833e-14},
    {7, 28, -2.5180545682962e-11},
    {9, 1, -1.7565233969407e-18},
    {9, 40, 8.6934156344163e-15},
};

// [R7-97] Eq. 24, Table 22: T(p,h) in subregion 2c.
constexpr BackwardTerm Region2cH_rows[] = {
    {-7, 0, -3236839855524.2},
    {-7, 4, 7326335090218.1},
    {-6, 0, 358250899454.47},
    {-6, 2, -583401318515.9},
    {-5, 0, -10783068217.47},
    {-5, 2, 20825544563.171},
    {-2, 0, 610747.83564516},
    {-2, 1, 859777.2253558},
    {-1, 0, -25745.72360417},
    {-1, 2, 31081.088422714},
    {0, 0, 1208.2315865936},
    {0, 1, 482.19755109255},
    {1, 4, 3.7966001272486},
    {1, 8, -10.842984880077},
    {2, 4, -0.04536417267666},
    {6, 0, 1.4559115658698e-13},
    {6, 1, 1.126159740723e-12},
    {6, 4, -1.7804982240686e-11},
    {6, 10, 1.2324579690832e-07},
    {6, 12, -1.1606921130984e-06},
    {6, 16, 2.7846367088554e-05},
    {6, 20, -0.00059270038474176},
    {6, 22, 0.0012918582991878},
};

// [R7-97] Eq. 25, Table 25: T(p,s) in subregion 2a.
constexpr BackwardTerm Region2aS_rows[] = {
    {-1.5, -24, -392359.83861984},
    {-1.5, -23, 515265.7382727},
    {-1.5, -19, 40482.443161048},
    {-1.5, -13, -321.93790923902},
    {-1.5, -11, 96.961424218694},
    {-1.5, -10, -22.867846371773},
    {-1.25, -19, -449429.14124357},
    {-1.25, -15, -5011.8336020166},
    {-1.25, -6, 0.35684463560015},
    {-1.0, -26, 44235.33584819},
    {-1.0, -21, -13673.388811708},
    {-1.0, -17, 421632.60207864},
    {-1.0, -16, 22516.925837475},
    {-1.0, -9, 474.42144865646},
    {-1.0, -8, -149.31130797647},
    {-0.75, -15, -197811.26320452},
    {-0.75, -14, -23554.39947076},
    {-0.5, -26, -19070.616302076},
    {-0.5, -13, 55375.669883164},
    {-0.5, -9, 3829.3691437363},
    {-0.5, -7, -603.91860580567},
    {-0.25, -27, 1936.3102620331},
    {-0.25, -25, 4266.064369861},
    {-0.25, -11, -5978.0638872718},
    {-0.25, -6, -704.01463926862},
    {0.25, 1, 338.36784107553},
    {0.25, 4, 20.862786635187},
    {0.25, 8, 0.033834172656196},
    {0.25, 11, -4.3124428414893e-05},
    {0.5, 0, 166.53791356412},
    {0.5, 1, -139.86292055898},
    {0.5, 5, -0.78849547999872},
    {0.5, 6, 0.072132411753872},
    {0.5, 10, -0.0059754839398283},
    {0.5, 14, -1.2141358953904e-05},
    {0.5, 16, 2.3227096733871e-07},
    {0.75, 0, -10.538463566194},
    {0.75, 4, 2.0718925496502},
    {0.75, 9, -0.072193155260427},
    {0.75, 17, 2.074988708112e-07},
    {1.0, 7, -0.018340657911379},
    {1.0, 18, 2.9036272348696e-07},
    {1.25, 3, 0.21037527893619},
    {1.25, 15, 0.00025681239729999},
    {1.5, 5, -0.012799002933781},
    {1.5, 18, -8.2198102652018e-06},
};

// [R7-97] Eq. 26, Table 26: T(p,s) in subregion 2b.
constexpr BackwardTerm Region2bS_rows[] = {
    {-6, 0, 316876.65083497},
    {-6, 11, 20.864175881858},
    {-5, 0, -398593.99803599},
    {-5, 11, -21.816058518877},
    {-4, 0, 223697.85194242},
    {-4, 1, -2784.1703445817},
    {-4, 11, 9.920743607148},
    {-3, 0, -75197.512299157},
    {-3, 1, 2970.8605951158},
    {-3, 11, -3.4406878548526},
    {-3, 12, 0.38815564249115},
    {-2, 0, 17511.29508575},
    {-2, 1, -1423.7112854449},
    {-2, 6, 1.0943803364167},
    {-2, 10, 0.89971619308495},
    {-1, 0, -3375.9740098958},
    {-1, 1, 471.62885818355},
    {-1, 5, -1.9188241993679},
    {-1, 8, 0.41078580492196},
    {-1, 9, -0.33465378172097},
    {0, 0, 1387.0034777505},
    {0, 1, -406.63326195838},
    {0, 2, 41.72734715961},
    {0, 4, 2.1932549434532},
    {0, 5, -1.0320050009077},
    {0, 6, 0.35882943516703},
    {0, 9, 0.0052511453726066},
    {1, 0, 12.838916450705},
    {1, 1, -2.8642437219381},
    {1, 2, 0.56912683664855},
    {1, 3, -0.099962954584931},
    {1, 7, -0.0032632037778459},
    {1, 8, 0.00023320922576723},
    {2, 0, -0.1533480985745},
    {2, 1, 0.029072288239902},
    {2, 5, 0.00037534702741167},
    {3, 0, 0.0017296691702411},
    {3, 1, -0.00038556050844504},
    {3, 3, -3.5017712292608e-05},
    {4, 0, -1.4566393631492e-05},
    {4, 1, 5.6420857267269e-06},
    {5, 0, 4.1286150074605e-08},
    {5, 1, -2.0684671118824e-08},
    {5, 2, 1.6409393674725e-09},
};

// [R7-97] Eq. 27, Table 27: T(p,s) in subregion 2c.
constexpr BackwardTerm Region2cS_rows[] = {
    {-2, 0, 909.68501005365},
    {-2, 1, 2404.566708842},
    {-1, 0, -591.6232638713},
    {0, 0, 541.45404128074},
    {0, 1, -270.98308411192},
    {0, 2, 979.76525097926},
    {0, 3, -469.66772959435},
    {1, 0, 14.399274604723},
    {1, 1, -19.104204230429},
    {1, 3, 5.3299167111971},
    {1, 4, -21.252975375934},
    {2, 0, -0.3114733441376},
    {2, 1, 0.60334840894623},
    {2, 2, -0.042764839702509},
    {3, 0, 0.0058185597255259},
    {3, 1, -0.014597008284753},
    {3, 5, 0.0056631175631027},
    {4, 0, -7.6155864584577e-05},
    {4, 1, 0.00022440342919332},
    {4, 4, -1.2561095013413e-05},
    {5, 0, 6.3323132660934e-07},
    {5, 1, -2.0541989675375e-06},
    {5, 2, 3.6405370390082e-08},
    {6, 0, -2.9759897789215e-09},
    {6, 1, 1.0136618529763e-08},
    {7, 0, 5.9925719692351e-12},
    {7, 1, -2.0677870105164e-11},
    {7, 3, -2.0874278181886e-11},
    {7, 4, 1.0162166825089e-10},
    {7, 5, -1.6429828281347e-10},
};

// [SR3-03]: T(p,h) in subregion 3a.
constexpr BackwardTerm Region3aH_rows[] = {
    {-12, 0, -1.33645667811215e-07},
    {-12, 1, 4.55912656802978e-06},
    {-12, 2, -1.46294640700979e-05},
    {-12, 6, 0.0063934131297008},
    {-12, 14, 372.783927268847},
    {-12, 16, -7186.54377460447},
    {-12, 20, 573494.7521034},
    {-12, 22, -2675693.29111439},
    {-10, 1, -3.34066283302614e-05},
    {-10, 5, -0.0245479214069597},
    {-10, 12, 47.8087847764996},
    {-8, 0, 7.64664131818904e-06},
    {-8, 2, 0.00128350627676972},
    {-8, 4, 0.0171219081377331},
    {-8, 10, -8.51007304583213},
    {-5, 2, -0.0136513461629781},
    {-3, 0, -3.84460997596657e-06},
    {-2, 1, 0.00337423807911655},
    {-2, 3, -0.551624873066791},
    {-2, 4, 0.72920227710747},
    {-1, 0, -0.00992522757376041},
    {-1, 2, -0.119308831407288},
    {0, 0, 0.793929190615421},
    {0, 1, 0.454270731799386},
    {1, 1, 0.20999859125991},
    {3, 0, -0.00642109823904738},
    {3, 1, -0.023515586860454},
    {4, 0, 0.00252233108341612},
    {4, 3, -0.00764885133368119},
    {10, 4, 0.0136176427574291},
    {12, 5, -0.0133027883575669},
};

// [SR3-03]: T(p,h) in subregion 3b.
constexpr BackwardTerm Region3bH_rows[] = {
    {-12, 0, 3.2325457364492e-05},
    {-12, 1, -0.000127575556587181},
    {-10, 0, -0.000475851877356068},
    {-10, 1, 0.00156183014181602},
    {-10, 5, 0.105724860113781},
    {-10, 10, -85.8514221132534},
    {-10, 12, 724.140095480911},
    {-8, 0, 0.00296475810273257},
    {-8, 1, -0.00592721983365988},
    {-8, 2, -0.0126305422818666},
    {-8, 4, -0.115716196364853},
    {-8, 10, 84.9000969739595},
    {-6, 0, -0.0108602260086615},
    {-6, 1, 0.0154304475328851},
    {-6, 2, 0.0750455441524466},
    {-4, 0, 0.0252520973612982},
    {-4, 1, -0.0602507901232996},
    {-3, 5, -3.07622221350501},
    {-2, 0, -0.0574011959864879},
    {-2, 4, 5.03471360939849},
    {-1, 2, -0.925081888584834},
    {-1, 4, 3.91733882917546},
    {-1, 6, -77.314600713019},
    {-1, 10, 9493.08762098587},
    {-1, 14, -1410437.19679409},
    {-1, 16, 8491662.30819026},
    {0, 0, 0.861095729446704},
    {0, 2, 0.32334644281172},
    {1, 1, 0.873281936020439},
    {3, 1, -0.436653048526683},
    {5, 1, 0.286596714529479},
    {6, 1, -0.131778331276228},
    {8, 1, 0.00676682064330275},
};

// [SR3-03]: T(p,s) in subregion 3a.
constexpr BackwardTerm Region3aS_rows[] = {
    {-12, 28, 1500420082.63875},
    {-12, 32, -159397258480.424},
    {-10, 4, 0.000502181140217975},
    {-10, 10, -67.2057767855466},
    {-10, 12, 1450.58545404456},
    {-10, 14, -8238.8953488889},
    {-8, 5, -0.154852214233853},
    {-8, 7, 11.2305046746695},
    {-8, 8, -29.7000213482822},
    {-8, 28, 43856513263.5495},
    {-6, 2, 0.00137837838635464},
    {-6, 6, -2.97478527157462},
    {-6, 32, 9717779473494.13},
    {-5, 0, -5.71527767052398e-05},
    {-5, 14, 28830.794977842},
    {-5, 32, -74442828926270.3},
    {-4, 6, 12.8017324848921},
    {-4, 10, -368.275545889071},
    {-4, 36, 6647689047791770.0},
    {-2, 1, 0.044935925195888},
    {-2, 4, -4.22897836099655},
    {-1, 1, -0.240614376434179},
    {-1, 6, -4.74341365254924},
    {0, 0, 0.72409399912611},
    {0, 1, 0.923874349695897},
    {0, 4, 3.99043655281015},
    {1, 0, 0.0384066651868009},
    {2, 0, -0.00359344365571848},
    {2, 3, -0.735196448821653},
    {3, 2, 0.188367048396131},
    {8, 0, 0.000141064266818704},
    {8, 1, -0.00257418501496337},
    {10, 2, 0.00123220024851555},
};

// [SR3-03]: T(p,s) in subregion 3b.
constexpr BackwardTerm Region3bS_rows[] = {
    {-12, 1, 0.52711170160166},
    {-12, 3, -40.1317830052742},
    {-12, 4, 153.020073134484},
    {-12, 7, -2247.99398218827},
    {-8, 0, -0.193993484669048},
    {-8, 1, -1.40467557893768},
    {-8, 3, 42.6799878114024},
    {-6, 0, 0.752810643416743},
    {-6, 2, 22.6657238616417},
    {-6, 4, -622.873556909932},
    {-5, 0, -0.660823667935396},
    {-5, 1, 0.841267087271658},
    {-5, 2, -25.3717501764397},
    {-5, 4, 485.708963532948},
    {-5, 6, 880.531517490555},
    {-4, 12, 2650155.92794626},
    {-3, 1, -0.359287150025783},
    {-3, 6, -656.991567673753},
    {-2, 2, 2.41768149185367},
    {0, 0, 0.856873461222588},
    {2, 1, 0.655143675313458},
    {3, 1, -0.213535213206406},
    {4, 0, 0.00562974957606348},
    {5, 24, -316955725450471.0},
    {6, 0, -0.000699997000152457},
    {8, 3, 0.0119845803210767},
    {12, 1, 1.93848122022095e-05},
    {14, 2, -2.15095749182309e-05},
};

// [R7-97] Table 19: n1 to n5 of the boundary between subregions 2b and 2c.
constexpr double b2bc_table[] = {
    905.84278514723,
    -0.67955786399241,
    0.00012809002730136,
    2652.6571908428,
    4.5257578905948,
};

// [SR3-03]: n1 to n4 of the boundary between subregions 3a and 3b.
constexpr double h3ab_table[] = {
    2014.64004206875,
    3.74696550136983,
    -0.0219921901054187,
    8.7513168600995e-05,
};

// Each row above holds the pressure exponent, the exponent of the enthalpy or entropy term and the
// coefficient. The tables are constexpr, so a row that index_table cannot take stops the build
// instead of failing at run time. The rows are read nowhere else here, so a coefficient is changed
// in its row alone.
constexpr auto Region1H_table = index_table(Region1H_rows);
constexpr auto Region1S_table = index_table(Region1S_rows);
constexpr auto Region2aH_table = index_table(Region2aH_rows);
constexpr auto Region2bH_table = index_table(Region2bH_rows);
constexpr auto Region2cH_table = index_table(Region2cH_rows);
// The one table with fractional pressure exponents, in quarters from -1.5 to 1.5; the other eleven
// have whole ones. Its pressure base therefore has to be positive, which the check against
// p_minimum in region_pX ensures.
constexpr auto Region2aS_table = index_table(Region2aS_rows);
constexpr auto Region2bS_table = index_table(Region2bS_rows);
constexpr auto Region2cS_table = index_table(Region2cS_rows);
constexpr auto Region3aH_table = index_table(Region3aH_rows);
constexpr auto Region3bH_table = index_table(Region3bH_rows);
constexpr auto Region3aS_table = index_table(Region3aS_rows);
constexpr auto Region3bS_table = index_table(Region3bS_rows);

// The fixed isotherms of the region choice, their temperature powers known beforehand.
#include "if97/isotherms.inc"
// Temperature and power arrays belong together: with another T_minimum, the arrays from
// isotherms.inc would still hold the powers of 273.15 K. This isotherm gives the lower limit of
// the range check in region_pX.
constexpr GibbsIsotherm liquid_273{&region1, T_minimum, region1_at_273_15_tau, region1_at_273_15_ideal};
// The boundary between Regions 1 and 3, which region_pX asks for only at pressures above p_623.
constexpr GibbsIsotherm liquid_623{&region1, T_623, region1_at_623_15_tau, region1_at_623_15_ideal};
// The upper limit of the range check in region_pX, on the hot edge of Region 2.
constexpr GibbsIsotherm vapour_1073{&region2, T_maximum, region2_at_1073_15_tau, region2_at_1073_15_ideal};

// Bounds of the saturated states over intervals of pressure up to 16 MPa: a state below the
// liquid's bound or above the vapour's is decided without computing the saturated states.
struct SaturationBounds {
    // The liquid values must lie at or below the saturated liquid, and the vapour values at or
    // above the saturated vapour, over the whole interval. A looser bound only sends more states
    // to the full calculation; one that is too tight would put two-phase states into Region 1 or
    // 2.
    double h_liquid, h_vapour, s_liquid, s_vapour;
};
// And of the range check's limits up to 100 MPa: a state above the inner lower and below the
// inner upper bound is in range, one below the outer lower or above the outer upper bound is not.
struct RangeBounds {
    // The inner limits have to hold at each pressure of the interval, so the low ones are at least
    // as high as the true lower limit anywhere in it, and the high ones at most as high as the
    // true upper limit.
    double h_low, h_high, s_low, s_high;                  // inner
    // The outer limits enclose the true range from the other side. A state between an inner and an
    // outer limit is left undecided, and region_pX then computes the limits at its exact pressure.
    double h_low_out, h_high_out, s_low_out, s_high_out;  // outer
};
#include "if97/saturation_bounds.inc"

// Whatever is not enthalpy counts as entropy, here, in out_of_range and in the enthalpy flag of
// the functions below. A further InputKind would silently be treated as entropy until all of these
// places know it.
Property property_of(InputKind kind) { return kind == InputKind::enthalpy ? Property::enthalpy : Property::entropy; }

Error out_of_range(InputKind kind) {
    return kind == InputKind::enthalpy ? Error::enthalpy_out_of_range : Error::entropy_out_of_range;
}

}  // namespace

namespace equations {

// The equations: table, p* (Pa), x* (J/kg or J/(kg K)), T* (K), first and second shift, sign
// factor. With second shift -10 and sign -1, 2b T(p,s) evaluates (10 - s/785.3)^J as published;
// likewise 2c with (2 - s/2925.1)^J.
const TemperatureEquation Region1H{Region1H_table, 1000000, 2500000, 1, 0, 1, 1};
// The reference values are in SI units like the inputs, so p and s need no conversion first: s =
// 500 J/(kg K) gives 500/1000 + 2 = 2.5 as the base of the powers J. T* is 1 K in Regions 1 and 2
// because their coefficients already yield kelvins.
const TemperatureEquation Region1S{Region1S_table, 1000000, 1000, 1, 0, 2, 1};
// The shifted enthalpy can be negative: h = 3.0e6 J/kg gives 3.0/2.0 - 2.1 = -0.6. That is well
// defined only because the exponents J are whole numbers, and odd ones keep the sign.
const TemperatureEquation Region2aH{Region2aH_table, 1000000, 2000000, 1, 0, -2.1, 1};
// Here the pressure is shifted as well: 5 MPa gives 5 - 2 = 3 as the base of the powers I.
const TemperatureEquation Region2bH{Region2bH_table, 1000000, 2000000, 1, -2, -2.6, 1};
// The pressure shift of 25 keeps the base well away from zero for the exponents down to -7: 10 MPa
// gives 35.
const TemperatureEquation Region2cH{Region2cH_table, 1000000, 2000000, 1, 25, -1.8, 1};
// The exponents J go down to -27, so the terms grow without limit where s/2000 - 2 reaches zero,
// at s = 4000 J/(kg K). The vapour of subregion 2a has a higher entropy, which is one reason the
// region must be known before this equation is used.
const TemperatureEquation Region2aS{Region2aS_table, 1000000, 2000, 1, 0, -2, 1};
// The sign factor matters because J takes odd values too: s = 6000 J/(kg K) gives 10 - 7.640 =
// 2.360, and without the factor the odd powers would change sign.
const TemperatureEquation Region2bS{Region2bS_table, 1000000, 785.3, 1, 0, -10, -1};
// The same reversal as for 2b: s = 5000 J/(kg K) gives 2 - 1.709 = 0.291.
const TemperatureEquation Region2cS{Region2cS_table, 1000000, 2925.1, 1, 0, -2, -1};
// In Region 3 the polynomials give a dimensionless temperature, which T* turns into kelvins, 760 K
// for 3a and 860 K for 3b. The pressure shift keeps the base of the powers down to -12 from
// becoming small: 20 MPa gives 0.2 + 0.24 = 0.44.
const TemperatureEquation Region3aH{Region3aH_table, 100000000, 2300000, 760, 0.24, -0.615, 1};
const TemperatureEquation Region3bH{Region3bH_table, 100000000, 2800000, 860, 0.298, -0.72, 1};
const TemperatureEquation Region3aS{Region3aS_table, 100000000, 4400, 760, 0.24, -0.703, 1};
// The pressure shift is much larger than in the other three equations of Region 3: 20 MPa gives
// 0.2 + 0.76 = 0.96.
const TemperatureEquation Region3bS{Region3bS_table, 100000000, 5300, 860, 0.76, -0.818, 1};

}  // namespace equations

using namespace equations;

// Enthalpy on the boundary between subregions 2b and 2c at pressure p, from the boundary's
// quadratic solved for enthalpy. The caller must make sure that p is at least n[4] in MPa; below
// that the root is taken of a negative number and the result is not a number.
double h2bc_p(double p) {
    const double pi = p / 1000000;
    const auto& n = b2bc_table;
    // The fit works in MPa and kJ/kg, and the factor 1000 returns J/kg. At 100 MPa the root is
    // 863.347, so the boundary lies at 2652.657 + 863.347 = 3516.004 kJ/kg, or 3.516004e6 J/kg.
    return 1000 * (n[3] + std::sqrt((pi - n[4]) / n[2]));
}

// Enthalpy on the boundary between subregions 3a and 3b, a cubic in pressure that stands for the
// critical entropy, so that the choice by enthalpy closely matches the one by entropy.
double h3ab_p(double p) {
    const double pi = p / 1000000;
    const auto& n = h3ab_table;
    // At 25 MPa the terms are 2014.640 + 93.674 - 13.745 + 1.367 = 2095.937 kJ/kg, returned as
    // about 2.095937e6 J/kg.
    return 1000 * (n[0] + n[1] * pi + n[2] * (pi * pi) + n[3] * power(pi, 3.0));
}

// Decides by comparing x with its value on each boundary at the same pressure. This works because
// enthalpy and entropy both rise with temperature at constant pressure, so the order of the x
// values is the order of the regions. The tests run from cheap to costly, and the range check
// precedes them all, so a state beyond the limits is never given a region.
Result<Region> region_pX(double p, double x, InputKind kind) {
    const Property key = property_of(kind);
    // Written so that a pressure or property that is not a number fails the range tests too.
    if (!(p >= p_minimum && p <= p_maximum)) return Error::pressure_out_of_range;
    const bool enthalpy = kind == InputKind::enthalpy;
    // Where there is no interval for p the pointer is null, both flags below stay false and the
    // isotherms decide.
    const RangeBounds* range = interval_bounds<48>(range_bounds, range_bounds_first, p);
    // Strict comparisons leave a state exactly on an inner limit to the full calculation.
    const bool surely_inside = range != nullptr && x > (enthalpy ? range->h_low : range->s_low) &&
                               x < (enthalpy ? range->h_high : range->s_high);
    // An x that is not a number fails these comparisons as it fails those above, so neither flag
    // is set and it goes on to the negated test below, which rejects it.
    const bool surely_outside = range != nullptr && (x < (enthalpy ? range->h_low_out : range->s_low_out) ||
                                                     x > (enthalpy ? range->h_high_out : range->s_high_out));
    if (surely_outside) return out_of_range(kind);
    if (!surely_inside) {
        const double x_min = gibbs(liquid_273, key, p);
        const double x_max = gibbs(vapour_1073, key, p);
        // The tolerance of 1e-10 is absolute, in the unit of x, and applies to the upper limit
        // only; the lower one is met exactly or not at all.
        if (!(x >= x_min && x <= x_max + 1e-10)) return out_of_range(kind);
    }
    // The zeros are placeholders. They are compared with x only at pressures up to p_623, and
    // there both have been replaced by the time the comparison is reached.
    double x_liquid = 0, x_vapour = 0;
    // The shortcut may only follow the range check: it looks at one side of x, so a far too low
    // enthalpy would otherwise pass as Region 1.
    if (const SaturationBounds* bound = interval_bounds<48>(saturation_bounds, saturation_bounds_first, p)) {
        // Below 16 MPa: below every saturated liquid of the interval is Region 1, above every
        // saturated vapour Region 2, as the comparisons below would find.
        if (x < (enthalpy ? bound->h_liquid : bound->s_liquid)) return Region::region1;
        if (x > (enthalpy ? bound->h_vapour : bound->s_vapour)) return Region::region2;
    }
    if (p <= p_critical) {
        // The saturated states of the property driver: Regions 1 and 2 at Tsat up to 623.15 K,
        // the two sides of Region 3 above it, so that the band is the real two-phase region.
        IF97_TRY(T_s, Tsat97(p));
        // The side has to be given because pressure and Tsat together fit both the saturated
        // liquid and the saturated vapour.
        IF97_TRY(liquid, evaluate_Tp(key, T_s, p, Side::liquid));
        x_liquid = liquid;
        // Below the saturated liquid the state is not two-phase, and nothing below asks for the
        // vapour's value: it is computed only where it decides.
        if (x < x_liquid) {
            // Between p_623 and the critical pressure a state below the saturated liquid can be in
            // Region 1 or in Region 3, so it goes on to the 623.15 K isotherm further down.
            if (p <= p_623) return Region::region1;
        } else {
            IF97_TRY(vapour, evaluate_Tp(key, T_s, p, Side::vapour));
            x_vapour = vapour;
            // Both ends of the band count as two-phase: x equal to the liquid's value fails the
            // strict test above and arrives here, and x equal to the vapour's value passes this
            // one. A state above the vapour goes on, to be placed in Region 2 or, above p_623,
            // possibly in Region 3.
            if (x <= x_vapour) return Region::two_phase;
        }
    }
    // At these pressures Region 3 does not occur, so the saturation line alone separates the
    // regions. A state below the saturated liquid has already returned, hence x_vapour holds a
    // computed value here.
    if (p <= p_623) {
        if (x <= x_liquid) return Region::region1;
        if (x >= x_vapour) return Region::region2;
        return Region::two_phase;
    }
    // Above p_623 Region 3 lies between the 623.15 K isotherm and the Region 2/3 boundary. Points
    // on either line are given to the neighbour, Region 1 here and Region 2 below, so Region 3
    // gets only what is strictly between them.
    if (x <= gibbs(liquid_623, key, p)) return Region::region1;
    // There is no fixed isotherm on this side: the boundary temperature changes with pressure, so
    // Region 2 is evaluated at the temperature b23_temperature gives for this p.
    if (x >= gibbs(region2, key, b23_temperature(p), p)) return Region::region2;
    return Region::region3;
}

// Returns the region along with the temperature, so that a caller needing both does not have to
// run the region choice twice. An input out of range ends here with the error of region_pX, before
// an equation is chosen.
Result<BackwardTemperature> backward_T_and_region(double p, double x, InputKind kind) {
    const bool enthalpy = kind == InputKind::enthalpy;
    IF97_TRY(region, region_pX(p, x, kind));
    const TemperatureEquation* chosen = nullptr;
    switch (region) {
        case Region::region1: chosen = enthalpy ? &Region1H : &Region1S; break;
        case Region::region2:
            // Pressure is tested first, since 2a is divided from the others by pressure alone;
            // p_2ab itself belongs to 2a.
            if (p <= p_2ab) {
                chosen = enthalpy ? &Region2aH : &Region2aS;
            } else if (enthalpy) {
                // h2bc_p is undefined below 4.5257578905948 MPa, where subregion 2c does not reach.
                const bool h2bc_defined = (p / 1000000 - b2bc_table[4]) / b2bc_table[2] >= 0;
                chosen = !h2bc_defined || x >= h2bc_p(p) ? &Region2bH : &Region2cH;
            } else {
                // For entropy the boundary between 2b and 2c is a constant, defined at all
                // pressures, so no such guard is needed. The boundary value belongs to 2b, as it
                // does for enthalpy.
                chosen = x >= s_2bc ? &Region2bS : &Region2cS;
            }
            break;
        case Region::region3:
            // The enthalpy boundary moves with pressure while the entropy boundary is fixed at the
            // critical entropy; both boundary values belong to 3a. At 25 MPa, where the boundary
            // is 2.095937e6 J/kg, h = 2.0e6 takes 3a and h = 2.2e6 takes 3b.
            if (enthalpy)
                chosen = x <= h3ab_p(p) ? &Region3aH : &Region3bH;
            else
                chosen = x <= s_critical ? &Region3aS : &Region3bS;
            break;
        // Only the two-phase case arrives here, as region_pX returns no other region. Within the
        // band the temperature depends on pressure alone, so x has no further part in the result.
        default: {
            IF97_TRY(T_s, Tsat97(p));
            return BackwardTemperature{T_s, region};
        }
    }
    // The pointer is set by now: each of the three single-phase cases assigns it in all its
    // branches, and the default case has returned. A new case in the switch must do one or the
    // other.
    return BackwardTemperature{temperature_px(*chosen, p, x), region};
}

// The region choice runs in full here as well, so a caller that also needs the region does better
// with backward_T_and_region.
Result<double> backward_T_pX(double p, double x, InputKind kind) {
    IF97_TRY(backward, backward_T_and_region(p, x, kind));
    return backward.T;
}

}  // namespace IF97::Backwards
