#!/usr/bin/env python3
# Writes header_eos.golden and header_prog.golden: the framed headers of
# "Kalvor7-GUI Program (20211014)" at 23:59:07 on 3 February 2021, built
# line by line from the tables of the two blocks.
version = "Kalvor7-GUI Program (20211014)"
date = ("Date: 03/02/2021").ljust(49) + "Time: 23:59:07"
assert len(date) == 63
eos = [" !" + "*" * 81 + "!",
       " !****" + " " * 19 + version + " " * 24 + "****!"]
eos += [" !****" + " " * 5 + " " * 63 + " " * 5 + "****!"] * 5
eos += [" !****" + " " * 5 + date + " " * 5 + "****!", " !" + "*" * 81 + "!", " "]
prog = [" !" + "*" * 75 + "!",
        " !****" + " " * 16 + version + " " * 21 + "****!"]
prog += [" !****" + " " * 2 + " " * 63 + " " * 2 + "****!"] * 2
prog += [" !****" + " " * 2 + date + " " * 2 + "****!", " !" + "*" * 75 + "!", " "]
assert all(len(l) == 84 for l in eos[:-1]) and all(len(l) == 78 for l in prog[:-1])
for name, lines in (("header_eos.golden", eos), ("header_prog.golden", prog)):
    with open(name, "w", newline="\n") as fh:
        fh.write("\n".join(lines) + "\n")
