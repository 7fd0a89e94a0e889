#!/usr/bin/env python3
# Writes monoclinic_ptv.dat: the cell of a monoclinic mineral (a pyroxene-like
# cell, unique axis b) at a few pressures on three isotherms, computed in
# double precision from one linear EoS per axis, with beta linear in P and T.
#
# Axis l (a, b, c): third-order Birch-Murnaghan on the cubed length,
#   P = 3 K f (1 + 2f)^(5/2) (1 + 3/2 (K' - 4) f),  f = ((l0(T)/l)^2 - 1)/2,
#   with K = M0/3 and K' = M'/3 (M0, M' the linear modulus and its
#   derivative), and l0(T) = l0 exp(alpha (T - 298)).
# beta(P, T) = beta0 + dbeta/dP P + dbeta/dT (T - 298); alpha = gamma = 90.
# V = a b c sin(beta) and its esd by first-order propagation of the cell esds.
# Run from this folder: python3 make_monoclinic_ptv.py
import math

TREF = 298.0
# name: l0 (A), M0 (GPa), M', alpha (1/K)
AXES = {
    "a": (9.746, 300.0, 12.0, 8.0e-6),
    "b": (8.899, 240.0, 21.0, 1.2e-5),
    "c": (5.251, 390.0, 15.0, 9.0e-6),
}
BETA0, DBETA_DP, DBETA_DT = 105.63, -0.08, 0.0005
SIG_CELL = {"a": 0.0008, "b": 0.0006, "c": 0.0004}
SIG_BETA = 0.005
POINTS = [(298.0, p) for p in (0.0001, 1.5, 3.0, 4.5, 6.0, 7.5)] + \
         [(500.0, p) for p in (0.0001, 2.0, 4.0, 6.0)] + \
         [(700.0, p) for p in (0.0001, 2.5, 5.0)]


def bm3_pressure(l, l0, m0, mp):
    k, kp = m0 / 3.0, mp / 3.0
    f = ((l0 / l) ** 2 - 1.0) / 2.0
    return 3.0 * k * f * (1.0 + 2.0 * f) ** 2.5 * (1.0 + 1.5 * (kp - 4.0) * f)


def length(axis, p, t):
    l0, m0, mp, alpha = AXES[axis]
    l0t = l0 * math.exp(alpha * (t - TREF))
    lo, hi = 0.8 * l0t, l0t * 1.0000001
    for _ in range(200):  # bisection: the pressure falls as the length grows
        mid = 0.5 * (lo + hi)
        if bm3_pressure(mid, l0t, m0, mp) > p:
            lo = mid
        else:
            hi = mid
    return 0.5 * (lo + hi)


def main():
    lines = [
        "Title Monoclinic cell at high P and T (linear BM3 per axis, beta linear)",
        "System Monoclinic",
        "Format T SIGT P SIGP V SIGV A SIGA B SIGB C SIGC ALPHA SIGAL BETA SIGBE GAMMA SIGGA",
    ]
    for t, p in POINTS:
        a, b, c = (length(x, p, t) for x in "abc")
        beta = BETA0 + DBETA_DP * p + DBETA_DT * (t - TREF)
        br = math.radians(beta)
        v = a * b * c * math.sin(br)
        sv = v * math.sqrt((SIG_CELL["a"] / a) ** 2 + (SIG_CELL["b"] / b) ** 2 + (SIG_CELL["c"] / c) ** 2 +
                           (math.radians(SIG_BETA) / math.tan(br)) ** 2)
        sigt = 1.0 if t == TREF else 2.0
        sigp = 0.0001 if p < 0.001 else 0.02
        lines.append(f"{t:6.1f} {sigt:3.1f} {p:7.4f} {sigp:6.4f} {v:10.5f} {sv:7.5f} "
                     f"{a:9.6f} {SIG_CELL['a']:6.4f} {b:9.6f} {SIG_CELL['b']:6.4f} {c:9.6f} {SIG_CELL['c']:6.4f} "
                     f"90.0 0.0 {beta:9.5f} {SIG_BETA:5.3f} 90.0 0.0")
    with open("monoclinic_ptv.dat", "w", newline="\n") as fh:
        fh.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
