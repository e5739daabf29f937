/* A property table over a grid of temperatures and pressures with the batch call: each row of
 * the table holds its arguments and results side by side, and if97_evaluate reads and writes
 * them in place through strides, one call per column, on every core. Prints a few rows. */
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>

#include "if97_ombrix.h"

typedef struct {
    double T, p;       /* K, Pa */
    double rho, h, w;  /* kg/m3, J/kg, m/s */
    int32_t status[3]; /* per column: 0, or the code of if97_error_text */
} Row;

int main(void) {
    enum { temperatures = 200, pressures = 100 };
    const int64_t n = (int64_t)temperatures * pressures;
    Row* table = malloc((size_t)n * sizeof *table);
    if (table == NULL) return 1;
    for (int i = 0; i < temperatures; ++i)
        for (int j = 0; j < pressures; ++j) {
            Row* r = &table[i * pressures + j];
            r->T = 280.0 + 4.0 * i; /* 280 K to 1076 K: above 1073.15 K only up to 50 MPa */
            r->p = 1e5 + 1e6 * j;   /* 0.1 MPa to 99.1 MPa */
        }
    const int32_t columns[3] = {IF97_OMBRIX_RHOMASS_TP, IF97_OMBRIX_HMASS_TP, IF97_OMBRIX_SPEED_SOUND_TP};
    double* results[3] = {&table[0].rho, &table[0].h, &table[0].w};
    for (int c = 0; c < 3; ++c) {
        const int32_t code = if97_evaluate(columns[c], n, &table[0].T, sizeof(Row), &table[0].p, sizeof(Row),
                                           results[c], sizeof(Row), &table[0].status[c], sizeof(Row), 0);
        if (code != 0) {
            printf("refused: %s\n", if97_error_text(code));
            return 1;
        }
    }
    int64_t failed = 0;
    for (int64_t k = 0; k < n; ++k) failed += table[k].status[0] != 0;
    printf("%lld states, %lld out of range (%s)\n", (long long)n, (long long)failed,
           if97_error_text(table[n - 1].status[0]));
    for (int64_t k = 0; k < n; k += 2501)
        printf("T = %7.2f K  p = %9.0f Pa  rho = %10.4f kg/m3  h = %11.1f J/kg  w = %8.2f m/s\n", table[k].T,
               table[k].p, table[k].rho, table[k].h, table[k].w);
    free(table);
    return 0;
}
