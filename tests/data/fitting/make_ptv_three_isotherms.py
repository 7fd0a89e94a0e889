#!/usr/bin/env python3
# Writes ptv_three_isotherms.dat: P-T-V points on three isotherms, 298, 500
# and 700 K, at 0-8 GPa, of a third-order Birch-Murnaghan EoS with V0 100,
# K0 160, K' 5, a linear dK/dT of -0.02 GPa/K and Berman expansion
# (a0 3e-5, a1 1e-8, Tref 298), each volume found by bisection in double and
# written to four decimals.
V0, K0, KP, DKDT, A0, A1, TREF = 100.0, 160.0, 5.0, -0.02, 3e-5, 1e-8, 298.0


def v0_at(t):
    dt = t - TREF
    return V0 * (1.0 + (0.5 * A1 * dt + A0) * dt)


def pressure(v, t):
    v0, k0 = v0_at(t), K0 + DKDT * (t - TREF)
    f = ((v0 / v) ** (2.0 / 3.0) - 1.0) / 2.0
    return 3.0 * k0 * f * (1.0 + 2.0 * f) ** 2.5 * (1.0 + 1.5 * (KP - 4.0) * f)


def volume(p, t):
    lo, hi = 0.5 * v0_at(t), 1.5 * v0_at(t)
    for _ in range(200):
        mid = 0.5 * (lo + hi)
        if pressure(mid, t) > p:
            lo = mid
        else:
            hi = mid
    return 0.5 * (lo + hi)


lines = ["Title P-T-V points of BM3, dK/dT and Berman on three isotherms", "Format T SIGT P SIGP V SIGV"]
for t in (298.0, 500.0, 700.0):
    for p in range(0, 9):
        lines.append(f"{t:.0f} 1 {p:.1f} 0.02 {volume(float(p), t):.4f} 0.01")
with open("ptv_three_isotherms.dat", "w", newline="\n") as fh:
    fh.write("\n".join(lines) + "\n")
