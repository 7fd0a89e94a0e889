# The EoS of the P-T-V fixtures in double: a third-order Birch-Murnaghan EoS
# with V0 100, K0 160, K' 5, a linear dK/dT of -0.02 GPa/K and Berman
# expansion (a0 3e-5, a1 1e-8, Tref 298). Imported by the make_ptv_*.py
# scripts beside it.
V0, K0, KP, DKDT, A0, A1, TREF = 100.0, 160.0, 5.0, -0.02, 3e-5, 1e-8, 298.0


def v0_at(t):
    dt = t - TREF
    return V0 * (1.0 + (0.5 * A1 * dt + A0) * dt)


def pressure(v, t):
    v0, k0 = v0_at(t), K0 + DKDT * (t - TREF)
    f = ((v0 / v) ** (2.0 / 3.0) - 1.0) / 2.0
    return 3.0 * k0 * f * (1.0 + 2.0 * f) ** 2.5 * (1.0 + 1.5 * (KP - 4.0) * f)


def volume(p, t):
    """The volume at pressure p and temperature t, by bisection."""
    lo, hi = 0.5 * v0_at(t), 1.5 * v0_at(t)
    for _ in range(200):
        mid = 0.5 * (lo + hi)
        if pressure(mid, t) > p:
            lo = mid
        else:
            hi = mid
    return 0.5 * (lo + hi)
