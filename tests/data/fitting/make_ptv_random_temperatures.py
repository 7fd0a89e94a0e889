#!/usr/bin/env python3
# Writes ptv_random_temperatures.dat: 150 P-T-V points of a third-order
# Birch-Murnaghan EoS with V0 100, K0 160, K' 5, a linear dK/dT of -0.02 GPa/K
# and Berman expansion (a0 3e-5, a1 1e-8, Tref 298), at temperatures drawn
# between 300 and 1000 K and pressures between 0.5 and 15 GPa: no point at
# Tref and none at P = 0. Each volume is found by bisection in double at the
# true pressure; the pressure written carries a noise of sigma 0.05 GPa (a
# normal deviate, drawn again when beyond 2.5 sigma, so that every datum lies
# within 3 esd of the truth). Fixed seed: the same file every run. The EoS:
# ptv_bm3_berman_dkdt.py.
import random

from ptv_bm3_berman_dkdt import volume

SIGP, SIGV, SIGT = 0.05, 0.002, 1.0
N = 150

rng = random.Random(20260515)
lines = ["Title P-T-V points of BM3, dK/dT and Berman at random temperatures, none at P = 0",
         "Format T SIGT P SIGP V SIGV"]
for _ in range(N):
    t = round(rng.uniform(300.0, 1000.0), 1)
    p = rng.uniform(0.5, 15.0)
    while True:
        noise = rng.gauss(0.0, SIGP)
        if abs(noise) <= 2.5 * SIGP:
            break
    lines.append(f"{t:.1f} {SIGT:g} {p + noise:.4f} {SIGP:g} {volume(p, t):.5f} {SIGV:g}")
with open("ptv_random_temperatures.dat", "w", newline="\n") as fh:
    fh.write("\n".join(lines) + "\n")
