#!/usr/bin/env python3
# Writes settings.golden: the settings file of the preference records that
# tests/fitting/settings_test.cpp fills (filled_prefs), built here from the
# file's column layout alone, so that the writer is checked against an
# independent statement of the layout.
def i(v, w):
    s = str(v)
    assert len(s) <= w
    return s.rjust(w)

def f82(x):
    return ("%.2f" % x).rjust(8)

kinds = ["Pref_V", "Pref_A", "Pref_B", "Pref_C", "Pref_D", "Pref_N"]
out = ["!----", "!----  Last Directory Worked", "!----", "  LastD = /home/u/work", " ",
       "!----", "!---- Simulated Annealing Parameters", "!----",
       "  T_ini = " + f82(5.0), "  T_red = " + f82(0.85), "  Eps = " + f82(0.01),
       "  MaxEval = " + i(600000, 10), "  Cycles = " + i(30, 5), "  ThermCyc = " + i(50, 5),
       " ", "!----", "!---- Graphics Prefrerences", "!----"]
title_pos = ["L ", "C ", "R ", "C ", "L ", "R "]
ylabel_pos = ["CR", "T9", "BV", "CR", "T9", "BV"]
markers = [14, 4, 3, 2, -1]
for k in range(1, 7):
    out.append(kinds[k - 1])
    # title, X label, Y label: position A2, colour I10, font, style, size I5
    out.append(title_pos[k - 1] + i(255 * k, 10) + i(100 + k % 3 + 1, 5) + i(k % 4, 5) + i(k, 5))
    out.append("C " + i(65280 + k, 10) + i(102, 5) + i(1, 5) + i(3, 5))
    out.append(ylabel_pos[k - 1] + i(16711680 - k, 10) + i(103, 5) + i(2, 5) + i(4, 5))
    # X and Y scales: colour I10, decimals, font, style, size I5
    out.append(i(0, 10) + i(-1, 5) + i(101, 5) + i(0, 5) + i(2, 5))
    out.append(i(1234567890, 10) + i(3, 5) + i(102, 5) + i(3, 5) + i(8, 5))
    if k == 6:
        continue
    # groups 1-5, then EoS 1-3: I3 I10 I5 I5 I3 I10 I3 I3
    for g in range(1, 6):
        out.append(i(g % 2, 3) + i(1000 * g + k, 10) + i(g - 2, 5) + i(g % 3 + 1, 5) +
                   i(1, 3) + i(65535 * g, 10) + i(markers[g - 1], 3) + i(g + k, 3))
    for e in range(1, 4):
        out.append(i(1, 3) + i(16711935, 10) + i(e - 1, 5) + i(e, 5) + i(0, 3) + i(0, 10) + i(-1, 3) + i(1, 3))
out.append(" ")
with open("settings.golden", "w", newline="\n") as fh:
    fh.write("\n".join(out) + "\n")
