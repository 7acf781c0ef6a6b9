#!/usr/bin/python3
"""Writes the drawing of the bar benchmarks: N bar sets (a bar polyline
with its bar record, a QVWSTFMK mark with the attributes the check reads and
an empty MERK, and a distribution line), each in a group of its own; the
bars are hooks whose leg runs through S lengths, so S shapes.

    check_drawing.py OUT.dxf [N [S]]

The stand-in host builds groups one host command at a time, which is slow
for thousands of groups; a drawing file made here is opened in one go."""
import sys

import ezdxf

out = sys.argv[1]
count = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
shapes = int(sys.argv[3]) if len(sys.argv) > 3 else 1000
doc = ezdxf.new("R2010")
doc.appids.new("QVV")
mark = doc.blocks.new("QVWSTFMK")
for i, tag in enumerate(["AANTAL", "DIAMETER", "LENGTE", "MERK", "VORMCODE", "AFSTAND",
                         "UITVOER", "TEKST", "AFROND"]):
    mark.add_attdef(tag, (0, -i * 3), dxfattribs={"height": 2.5})
msp = doc.modelspace()
for i in range(count):
    x, y = (i % 100) * 5000.0, (i // 100) * 3000.0
    leg = 300 + i % shapes
    bar = msp.add_lwpolyline([(x, y + 1001), (x, y + 1000), (x + 1000, y + 1000), (x + 1000, y + 1000 + leg)],
                             dxfattribs={"layer": "WAP35"})
    bar.set_xdata("QVV", [(1002, "{"), (1000, "STAAF_WAPENING"), (1002, "}")])
    ins = msp.add_blockref("QVWSTFMK", (x + 500, y + 1000), dxfattribs={"layer": "TXT25"})
    ins.add_auto_attribs({"AANTAL": "11", "DIAMETER": "12", "LENGTE": str(1000 + leg), "MERK": "",
                          "VORMCODE": "11_Haaks#001", "AFSTAND": "200", "UITVOER": "1", "TEKST": "",
                          "AFROND": "1"})
    line = msp.add_lwpolyline([(x + 500, y), (x + 500, y + 2000)], dxfattribs={"layer": "WAP25"})
    group = doc.groups.new("QVW%05d" % i)
    group.extend([bar, ins, line])
    # Members name their group among their reactors, as the host keeps them.
    for e in (bar, ins, line):
        e.append_reactor_handle(group.dxf.handle)
doc.saveas(out)
