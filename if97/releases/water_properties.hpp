// Properties of water that IAPWS releases give as functions of temperature and density, beside
// the formulations that give the density: the static dielectric constant ([R8-97]), the
// refractive index at a wavelength ([R9-97]) and the ionization constant pKw ([R11-07]). Each
// holds within its release's range and is NaN outside it.
#pragma once

namespace IF97::Releases {

// [R8-97]: the static dielectric constant at T (K) and rho (kg/m3), 238 K to 873.15 K (the
// release's 873 K, whose check values reach 873.15 K).
double dielectric_constant(double T, double rho);
// [R9-97]: the refractive index at T (K), rho (kg/m3) and the wavelength in vacuum (m),
// 261.15 K to 773.15 K, 0 to 1060 kg/m3, 0.2 um to 1.1 um.
double refractive_index(double T, double rho, double wavelength);
// [R11-07]: pKw = -log10(Kw), Kw the molal ionization constant in (mol/kg)^2, at T (K) and
// rho (kg/m3), 273.15 K to 1073.15 K, 0 to 1250 kg/m3.
double ionization_constant(double T, double rho);

}  // namespace IF97::Releases
