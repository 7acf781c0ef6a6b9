#!/usr/bin/python3
"""Writes the drawing of the net schedule benchmarks: F net fields of N
placed nets each (an outline with its LW_RICHTING record and a QVWNETDEF
mark with the NETTEN_WAPENING record and the attributes MERKNAAM and
UITVOEREN), every net in a group NET<n>, every field in a group
QVWNETVELD<f>. Net n of every field carries the mark N<n>, so the
schedule has N rows. The nets are Q131 of NETTEN.INI (5000 x 2150).

    net_schedule_drawing.py OUT.dxf [F [N]]

The stand-in host builds groups one host command at a time, which is slow
for thousands of groups; a drawing file made here is opened in one go."""
import sys

import ezdxf

out = sys.argv[1]
fields = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
nets = int(sys.argv[3]) if len(sys.argv) > 3 else 5
doc = ezdxf.new("R2010")
for app in ("BEWEX", "LW_RICHTING"):
    doc.appids.new(app)
mark = doc.blocks.new("QVWNETDEF")
mark.add_circle((0, 0), 3)
mark.add_attdef("MERKNAAM", (0, 0), dxfattribs={"height": 2.5})
mark.add_attdef("UITVOEREN", (0, -4), dxfattribs={"height": 2.5})
msp = doc.modelspace()
length, width = 5000.0, 2150.0


def group(name, members):
    g = doc.groups.new(name)
    g.extend(members)
    # Members name their group among their reactors, as the host keeps them.
    for e in members:
        e.append_reactor_handle(g.dxf.handle)


for f in range(fields):
    x0, y0 = (f % 40) * 30000.0, (f // 40) * 3000.0
    field = []
    for n in range(nets):
        x = x0 + n * length
        outline = msp.add_lwpolyline([(x, y0), (x + length, y0), (x + length, y0 + width), (x, y0 + width)],
                                     close=True)
        outline.set_xdata("LW_RICHTING", [(1070, 0)])
        ins = msp.add_blockref("QVWNETDEF", (x + length / 2, y0 + width / 2))
        ins.add_auto_attribs({"MERKNAAM": "N%d" % (n + 1), "UITVOEREN": "1"})
        ins.set_xdata("BEWEX", [(1002, "{"), (1000, "NETTEN_WAPENING"), (1040, 1.02), (1070, 2), (1000, "Q131"),
                                (1040, 250.0), (1040, length), (1040, width), (1040, 250.0), (1000, "Vloer"),
                                (1000, "NETTEN.INI"), (1070, 1), (1070, 0), (1070, 0), (1070, 2), (1070, 0),
                                (1000, "Standaard"), (1070, 1), (1040, 0.0), (1002, "}")])
        group("NET%d" % (f * nets + n + 1), [outline, ins])
        field += [outline, ins]
    group("QVWNETVELD%d" % (f + 1), field)
doc.saveas(out)
