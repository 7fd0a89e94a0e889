#!/usr/bin/env python3
# Writes the files of this folder: EoS files and data files that the readers
# must refuse, each small enough to read at a glance, and two line-end
# variants of good files (old Mac CR-only, Windows CR LF) that must read as
# their LF twins. Run it here; the files are committed with it.
#
# Each bad file holds one fault; what the readers answer is tabled in
# tests/eos/bad_files_test.cpp.

# A short EoS block in the writer's layout (a BM3 with three parameters, and
# its matrix: a block whose parameter lines carry their names is cut short
# without one).
block = [
    " ",
    " Kalvor parameter file",
    " ",
    "Title =Quartz",
    "Savedate =03/02/2021",
    " ",
    "System =Trigonal",
    "Model =  2,  (Birch-Murnaghan)",
    "Order =  3",
    "Thermal =  0,  (none)",
    "Cross =  0,  (none)",
    "Trans =  0,  (none)",
    "Shear =  0,  (none)",
    "Angles =  0",
    "Pref =   0.00000",
    "Tref = 298.00000",
    "Pscale =GPa",
    "Vscale =A^3",
    "Osc2 =  0,  (none)",
    "Osc3 =  0,  (none)",
    "Type = Volume",
    "Stoich =   1.00000",
    " ",
    "Param = 1 112.981         (V0   ,  Volume at Pref, Tref)",
    "Param = 2 37.1200         (K0   ,  Bulk modulus at Pref, Tref)",
    "Param = 3 5.99000         (Kp   ,  dK/dP at Pref, Tref)",
    " ",
    "  Variance-Covariance matrix=",
    " 0.40000E-03 0.00000E+00 0.00000E+00",
    " 0.00000E+00 0.25000E+00 0.00000E+00",
    " 0.00000E+00 0.00000E+00 0.00000E+00",
    " ",
]
model_lines_end = block.index("Stoich =   1.00000") + 1


def write(name, data):
    if isinstance(data, str):
        data = data.encode("latin-1")
    with open(name, "wb") as fh:
        fh.write(data)


def lines(rows, end="\n"):
    return "".join(r + end for r in rows)


# ---- EoS files: each refused with "No EoS found in EoS file " ----------------
good_eos = lines(block)
write("cr_only.eos", lines(block, "\r"))
write("crlf.eos", lines(block, "\r\n"))
write("good.eos", good_eos)
write("cut_after_model_lines.eos", lines(block[:model_lines_end]))
write("cut_after_title.eos", lines(block[:5]))
write("no_keys.eos", "Notes on the quartz run\n\nnothing of an EoS here\n")
write("utf16_bom.eos", "\ufeff".encode("utf-16-le") + good_eos.encode("utf-16-le"))
write("utf16_no_bom.eos", good_eos.encode("utf-16-le"))
write("nul_byte.eos", good_eos.replace("Title =Quartz", "Title =Qua\0rtz"))
# 600 bytes of a fixed pseudo-random sequence (a linear congruential
# generator), as a file of some other kind would give.
x, noise = 20211014, bytearray()
for _ in range(600):
    x = (1103515245 * x + 12345) % 2**31
    noise.append(x >> 23)
write("random_bytes.eos", bytes(noise))

# ---- Data files ----------------------------------------------------------------
head = ["Title   Bad data", "PScale  GPa", "VScale  A^3"]


def data(name, rows, fmt="T P SIGP V", extra=()):
    write(name, lines(head + list(extra) + ["Format  " + fmt] + rows))


good_rows = ["300  0.0001  0.001  112.981", "300  1.523   0.004  110.846"]
data("good.dat", good_rows)
write("cr_only.dat", lines(head + ["Format  T P SIGP V"] + good_rows, "\r"))
write("crlf.dat", lines(head + ["Format  T P SIGP V"] + good_rows, "\r\n"))
write("empty.dat", "")
data("negative_t.dat", good_rows[:1] + ["-5  1.523  0.004  110.846"])
data("celsius_below_0_k.dat", ["25  0.0001  0.001  112.981", "-300  1.523  0.004  110.846"],
     extra=["TScale  C"])
data("fahrenheit_below_0_k.dat", ["-500  1.523  0.004  110.846"], extra=["TScale  F"])
data("negative_v.dat", ["300  1.523  0.004  -110.846"])
data("negative_a.dat", ["300  1.523  -4.9134  5.4052"], fmt="T P A C")
data("negative_c.dat", ["300  1.523  4.9134  -5.4052"], fmt="T P A C")
data("negative_sigma.dat", ["300  1.523  -0.004  110.846"])
data("negative_bracket_esd.dat", ["300  1.523(-4)  110.846"], fmt="T P V")
data("nan.dat", ["300  NaN  0.004  110.846"])
data("inf.dat", ["300  1.523  0.004  -Inf"])
data("overflow.dat", ["300  1.523  0.004  1e39"])
data("overflow_esd.dat", ["300  1.523  110.846(1e39)"], fmt="T P V")
# Two lines per point: the fault on the second line of the point.
data("negative_v_second_line.dat", ["300  1.523", "0.004  -110.846"], fmt="2 T P SIGP V")
