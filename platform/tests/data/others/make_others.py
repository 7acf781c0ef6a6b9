#!/usr/bin/python3
# Writes the drawings of this folder: small DXF files as other programs
# write them, each showing one form (R12 with and without handles, binary,
# a code page other than 1252, ACIS bodies of R2013, files that leave out
# the header, the block records or everything but the entities). Made with
# ezdxf 0.18 (/usr/bin/python3 make_others.py in this folder); the files
# are kept, so the tests do not need ezdxf to read them.
import ezdxf


def fill(doc):
    doc.layers.add("BETON", color=3)
    msp = doc.modelspace()
    msp.add_line((0, 0), (100, 0), dxfattribs={"layer": "BETON"})
    msp.add_circle((50, 50), 10)
    msp.add_text("Wand 1", dxfattribs={"height": 2.5, "insert": (10, 20)})
    pl = msp.add_polyline2d([(0, 0), (40, 0), (40, 30)], dxfattribs={"layer": "BETON"})
    pl.close(True)
    pl.vertices[0].dxf.bulge = 0.5
    blk = doc.blocks.new("MERK")
    blk.add_circle((0, 0), 5)
    blk.add_attdef("NR", (0, 0), dxfattribs={"height": 2.5})
    ins = msp.add_blockref("MERK", (70, 30))
    ins.add_attrib("NR", "7", (70, 30))
    doc.layout("Layout1").add_line((0, 0), (10, 10))


def drawing(version):
    doc = ezdxf.new(version)
    fill(doc)
    return doc


drawing("R12").saveas("r12.dxf")
doc = drawing("R12")
doc.header["$HANDLING"] = 0
doc.saveas("r12_nohandles.dxf")
drawing("R12").saveas("binary_r12.dxf", fmt="bin")
drawing("R2000").saveas("binary_r2000.dxf", fmt="bin")

doc = ezdxf.new("R2000")
doc.encoding = "cp1250"
doc.layers.add("Łódź_ściana")
doc.modelspace().add_text("Zażółć gęślą jaźń", dxfattribs={"layer": "Łódź_ściana", "height": 2.5})
doc.saveas("cp1250.dxf")

doc = ezdxf.new("R2013")
doc.modelspace().add_line((0, 0), (10, 0))
solid = doc.modelspace().add_3dsolid()
solid.sab = b"ACIS BinaryFile" + bytes(range(256))
region = doc.modelspace().add_region()
region.sab = b"ACIS BinaryFile" + b"\x01\x02 region body"
doc.saveas("solids_r2013.dxf")

# An R2000 drawing without its HEADER section.
drawing("R2000").saveas("with_header.tmp")
text = open("with_header.tmp", encoding="cp1252").read()
start = text.index("  0\nSECTION\n  2\nHEADER\n")
end = text.index("  0\nENDSEC\n", start) + len("  0\nENDSEC\n")
open("no_header.dxf", "w", encoding="cp1252", newline="\r\n").write(text[:start] + text[end:])
import os
os.remove("with_header.tmp")

# Only an ENTITIES section, no handles, no subclass markers: what many
# programs export.
open("entities_only.dxf", "w", newline="\r\n").write(
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n30\n0.0\n11\n100.0\n21\n0.0\n31\n0.0\n"
    "0\nCIRCLE\n8\nBETON\n10\n50.0\n20\n50.0\n30\n0.0\n40\n10.0\n"
    "0\nTEXT\n8\n0\n10\n10.0\n20\n20.0\n30\n0.0\n40\n2.5\n1\nWand 1\n"
    "0\nPOLYLINE\n8\nBETON\n66\n1\n10\n0.0\n20\n0.0\n30\n0.0\n70\n1\n"
    "0\nVERTEX\n8\nBETON\n10\n0.0\n20\n0.0\n30\n0.0\n42\n0.5\n"
    "0\nVERTEX\n8\nBETON\n10\n40.0\n20\n0.0\n30\n0.0\n"
    "0\nVERTEX\n8\nBETON\n10\n40.0\n20\n30.0\n30\n0.0\n"
    "0\nSEQEND\n8\nBETON\n"
    "0\nENDSEC\n0\nEOF\n")

# AC1015 with subclass markers but no BLOCK_RECORD table, no CLASSES and no
# OBJECTS section.
open("no_block_record.dxf", "w", newline="\r\n").write(
    "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$HANDSEED\n5\n40\n0\nENDSEC\n"
    "0\nSECTION\n2\nTABLES\n"
    "0\nTABLE\n2\nLAYER\n5\n2\n330\n0\n100\nAcDbSymbolTable\n70\n1\n"
    "0\nLAYER\n5\n10\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n2\n0\n70\n0\n62\n7\n6\nCONTINUOUS\n"
    "0\nENDTAB\n0\nENDSEC\n"
    "0\nSECTION\n2\nBLOCKS\n"
    "0\nBLOCK\n5\n20\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockBegin\n2\n*Model_Space\n70\n0\n10\n0.0\n20\n0.0\n30\n0.0\n3\n*Model_Space\n1\n\n"
    "0\nENDBLK\n5\n21\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockEnd\n"
    "0\nBLOCK\n5\n22\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockBegin\n2\nMERK\n70\n0\n10\n0.0\n20\n0.0\n30\n0.0\n3\nMERK\n1\n\n"
    "0\nCIRCLE\n5\n23\n100\nAcDbEntity\n8\n0\n100\nAcDbCircle\n10\n0.0\n20\n0.0\n30\n0.0\n40\n5.0\n"
    "0\nENDBLK\n5\n24\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockEnd\n"
    "0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n5\n30\n100\nAcDbEntity\n8\n0\n100\nAcDbLine\n10\n0.0\n20\n0.0\n30\n0.0\n11\n100.0\n21\n0.0\n31\n0.0\n"
    "0\nINSERT\n5\n31\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockReference\n2\nMERK\n10\n70.0\n20\n30.0\n30\n0.0\n"
    "0\nENDSEC\n0\nEOF\n")
