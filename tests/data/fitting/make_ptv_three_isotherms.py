#!/usr/bin/env python3
# Writes ptv_three_isotherms.dat: P-T-V points on three isotherms, 298, 500
# and 700 K, at 0-8 GPa, of a third-order Birch-Murnaghan EoS with V0 100,
# K0 160, K' 5, a linear dK/dT of -0.02 GPa/K and Berman expansion
# (a0 3e-5, a1 1e-8, Tref 298), each volume found by bisection in double and
# written to four decimals (the EoS: ptv_bm3_berman_dkdt.py).
from ptv_bm3_berman_dkdt import volume

lines = ["Title P-T-V points of BM3, dK/dT and Berman on three isotherms", "Format T SIGT P SIGP V SIGV"]
for t in (298.0, 500.0, 700.0):
    for p in range(0, 9):
        lines.append(f"{t:.0f} 1 {p:.1f} 0.02 {volume(float(p), t):.4f} 0.01")
with open("ptv_three_isotherms.dat", "w", newline="\n") as fh:
    fh.write("\n".join(lines) + "\n")
