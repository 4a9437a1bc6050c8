/*
  Simple DirectMedia Layer
  Copyright (C) 1997-2023 Sam Lantinga <slouken@libsdl.org>

  This software is provided 'as-is', without any express or implied
  warranty.  In no event will the authors be held liable for any damages
  arising from the use of this software.

  Permission is granted to anyone to use this software for any purpose,
  including commercial applications, and to alter it and redistribute it
  freely, subject to the following restrictions:

  1. The origin of this software must not be misrepresented; you must not
     claim that you wrote the original software. If you use this software
     in a product, an acknowledgment in the product documentation would be
     appreciated but is not required.
  2. Altered source versions must be plainly marked as such, and must not be
     misrepresented as being the original software.
  3. This notice may not be removed or altered from any source distribution.
*/

/*
  ALTERED: Chainlings' web build puts this in place of SDL's generated
  SDL_audio_resampler_filter.h (tools/web.sh). The same two tables are made on their first use,
  from the formulas of SDL's build-scripts/gen_audio_resampler_filter.c and rounded to the nine
  decimals that program prints, instead of 20 KB of numbers carried in the module. Where the
  browser's sine differs from the one the stored numbers were made with, a value may differ from
  SDL's by one step of a float.
*/
#include <math.h>

#define RESAMPLER_ZERO_CROSSINGS 5
#define RESAMPLER_BITS_PER_SAMPLE 16
#define RESAMPLER_SAMPLES_PER_ZERO_CROSSING (1 << ((RESAMPLER_BITS_PER_SAMPLE / 2) + 1))
#define RESAMPLER_FILTER_SIZE ((RESAMPLER_SAMPLES_PER_ZERO_CROSSING * RESAMPLER_ZERO_CROSSINGS) + 1)

typedef struct
{
    float filter[RESAMPLER_FILTER_SIZE];
    float difference[RESAMPLER_FILTER_SIZE];
    int made;
} ResamplerTables;

static ResamplerTables resampler_tables;

/* The generator's "modified" bessel function, its terms made each from the one before. */
static double
ResamplerBessel(const double x)
{
    const double xdiv2squared = (x / 2.0) * (x / 2.0);
    double i0 = 1.0;
    double diff = 1.0;
    int i;

    for (i = 1;; i++) {
        diff *= xdiv2squared / ((double) i * (double) i);
        if (diff < 1.0e-21f) {
            break;
        }
        i0 += diff;
    }
    return i0;
}

/* A value as the generator prints it ("%.9f") and the compiler reads it back. */
static float
ResamplerPrinted(const float value)
{
    return (float) (nearbyint((double) value * 1e9) / 1e9);
}

/* The kaiser table with the cardinal sine applied, and the differences between its elements. */
static const ResamplerTables *
MadeResamplerTables(void)
{
    ResamplerTables *t = &resampler_tables;
    if (!t->made) {
        const int lenm1 = RESAMPLER_FILTER_SIZE - 1;
        const int lenm1div2 = lenm1 / 2;
        /* if dB > 50, beta=(0.1102 * (dB - 8.7)), according to Matlab. */
        const double beta = 0.1102 * (80.0 - 8.7);
        const double bessel_beta = ResamplerBessel(beta);
        int i;

        t->filter[0] = 1.0f;
        for (i = 1; i < RESAMPLER_FILTER_SIZE; i++) {
            const double kaiser = ResamplerBessel(beta * sqrt(1.0 - pow(((i - lenm1) / 2.0) / lenm1div2, 2.0))) / bessel_beta;
            t->filter[RESAMPLER_FILTER_SIZE - i] = (float) kaiser;
        }
        for (i = 1; i < RESAMPLER_FILTER_SIZE; i++) {
            const float x = (((float) i) / ((float) RESAMPLER_SAMPLES_PER_ZERO_CROSSING)) * ((float) M_PI);
            t->filter[i] *= sinf(x) / x;
            t->difference[i - 1] = t->filter[i] - t->filter[i - 1];
        }
        t->difference[lenm1] = 0.0f;
        for (i = 0; i < RESAMPLER_FILTER_SIZE; i++) {
            t->filter[i] = ResamplerPrinted(t->filter[i]);
            t->difference[i] = ResamplerPrinted(t->difference[i]);
        }
        t->made = 1;
    }
    return t;
}

#define ResamplerFilter (MadeResamplerTables()->filter)
#define ResamplerFilterDifference (MadeResamplerTables()->difference)
