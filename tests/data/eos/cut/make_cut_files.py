#!/usr/bin/env python3
# Writes the files of this folder: whole.eos, an EoS file as the programs
# write it (BM3, Berman, linear dK/dT, with its matrix), and three copies of
# it cut short, as a copy or a save broken off leaves a file. Each must be
# refused with the line where it stops. Run it here; the files are
# committed with it.
import os

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "..", "pvt_berman_cross.eos"), "rb") as fh:
    whole = fh.read().replace(b"Param = 2 127.400 ", b"Param = 2 182.300 ")


def write(name, data):
    with open(os.path.join(here, name), "wb") as fh:
        fh.write(data)


def cut_after(text):
    at = whole.index(text)
    return whole[: at + len(text)]


write("whole.eos", whole)
# Inside the value of K0: "18" read alone would be K0 = 1.8E-5.
write("cut_after_param2_18.eos", cut_after(b"Param = 2 18"))
# After the whole line of K0, before Kp.
write("cut_before_param3.eos", whole[: whole.index(b"Param = 3")])
# Inside the value of alpha0.
write("cut_inside_param10.eos", cut_after(b"Param =10 2.8"))
