"""Writes the workbooks of the spreadsheet reader tests into the folder given
as the only argument: .xls files by xlwt, .xlsx files by openpyxl or, where
openpyxl cannot write the feature (rich and inline strings, stored formula
results), as hand-written package parts."""

import os
import struct
import sys
import zipfile

import openpyxl
import xlwt

OUT = sys.argv[1]


def path(name):
    return os.path.join(OUT, name)


def xls_values(name, dates_1904):
    book = xlwt.Workbook(encoding="utf-8")
    book.dates_1904 = dates_1904
    sheet = book.add_sheet("Entry")
    rows = [
        (36526, "M/D/YY"),  # built-in format 14
        (1999, "M/D/YY"),
        (21916, "M/D/YY"),
        (36526, "DD.MM.YYYY"),
        (36526, "yyyy-mm-dd"),
        ("Tai Man", '0.00 "pts"'),
        (None, "0.00"),
        (42, "General"),
        (4.5, "General"),
        (xlwt.Formula("1+2"), "General"),
        (0.5, "h:mm"),
        ("\u00e9\u4e2d", "General"),
        (36526.75, "M/D/YY h:mm"),
    ]
    for row, (value, fmt) in enumerate(rows):
        sheet.write(row, 0, value, xlwt.easyxf(num_format_str=fmt))
    book.add_sheet("figure").write(0, 0, "Seq.")
    book.save(path(name))


def xlsx_plain(name):
    book = openpyxl.Workbook()
    book.active.title = "Entry"
    book.active["A1"] = "Seq."
    book.active["C3"] = 7
    book.create_sheet("figure")
    book.save(path(name))


SHEET_HEAD = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
              '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">')
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"


def feature_parts(date_1904):
    """The parts of a workbook with rich, inline and formula cells."""
    rels = ('<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.'
            'openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rId1" Type="%s/officeDocument" Target="xl/workbook.xml"/>'
            '</Relationships>' % REL)
    workbook = ('<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="%s" xmlns:r="%s">'
                '<workbookPr%s/><sheets><sheet name="Entry" sheetId="1" r:id="rId1"/>'
                '<sheet name="figure" sheetId="2" r:id="rId2"/></sheets></workbook>'
                % (MAIN, REL, ' date1904="1"' if date_1904 else ""))
    workbook_rels = ('<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://'
                     'schemas.openxmlformats.org/package/2006/relationships">'
                     '<Relationship Id="rId1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/>'
                     '<Relationship Id="rId2" Type="%s/worksheet" Target="/xl/worksheets/sheet2.xml"/>'
                     '<Relationship Id="rId3" Type="%s/sharedStrings" Target="sharedStrings.xml"/>'
                     '<Relationship Id="rId4" Type="%s/styles" Target="styles.xml"/>'
                     '</Relationships>' % (REL, REL, REL, REL))
    strings = ('<?xml version="1.0" encoding="UTF-8"?><sst xmlns="%s" count="2" uniqueCount="2">'
               '<si><t>Seq.</t></si>'
               '<si><r><rPr><b/></rPr><t>CHAN</t></r><r><t xml:space="preserve"> Tai Man</t></r>'
               '<rPh sb="0" eb="1"><t>chan</t></rPh></si></sst>' % MAIN)
    styles = ('<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="%s">'
              '<numFmts count="2"><numFmt numFmtId="164" formatCode="dd.mm.yyyy"/>'
              '<numFmt numFmtId="165" formatCode="0.00&quot; d&quot;"/></numFmts>'
              '<cellStyleXfs count="1"><xf numFmtId="14"/></cellStyleXfs>'
              '<cellXfs count="4"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/>'
              '<xf numFmtId="165"/></cellXfs></styleSheet>' % MAIN)
    sheet1 = (SHEET_HEAD + '<dimension ref="A1:C9"/><sheetData>'
              '<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>'
              '<row r="2"><c r="A2" t="inlineStr"><is><r><t>Tai</t></r><r><t xml:space="preserve">'
              ' Man</t></r></is></c><c r="B2" s="1"><v>36526</v></c><c r="C2" s="2"><v>36526.5</v></c></row>'
              '<row r="3"><c r="A3" s="1"><v>1999</v></c><c r="B3"><f>1+2</f><v>3</v></c>'
              '<c r="C3" t="str"><f>"Ei"&amp;"ner"</f><v>Einer</v></c></row>'
              '<row r="4"><c r="A4" s="3"><v>12.5</v></c><c r="B4" t="b"><v>1</v></c><c r="C4" s="1"/></row>'
              '<row r="5"><c t="inlineStr"><is><t>no reference</t></is></c><c><v>8</v></c></row>'
              '</sheetData></worksheet>')
    sheet2 = SHEET_HEAD + '<sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData></worksheet>'
    return {
        "_rels/.rels": rels,
        "xl/workbook.xml": workbook,
        "xl/_rels/workbook.xml.rels": workbook_rels,
        "xl/sharedStrings.xml": strings,
        "xl/styles.xml": styles,
        "xl/worksheets/sheet1.xml": sheet1,
        "xl/worksheets/sheet2.xml": sheet2,
    }


def write_zip(name, parts):
    with zipfile.ZipFile(path(name), "w", zipfile.ZIP_DEFLATED) as package:
        for part, content in parts.items():
            package.writestr(part, content)


def bad_inputs():
    with open(path("random.bin"), "wb") as out:
        out.write(bytes((index * 7919 + 13) % 256 for index in range(4096)))
    with open(path("text.xlsx"), "w") as out:
        out.write("Seq.;CHAN Tai Man;1995\n")
    with open(path("plain.xlsx"), "rb") as source:
        whole = source.read()
    with open(path("truncated.xlsx"), "wb") as out:
        out.write(whole[: len(whole) // 2])
    parts = feature_parts(False)
    del parts["xl/sharedStrings.xml"]
    write_zip("no-shared-strings.xlsx", parts)
    parts = feature_parts(False)
    # A well-formed sheet part that unpacks to more than the reader accepts.
    parts["xl/worksheets/sheet2.xml"] = (SHEET_HEAD + "<sheetData/>" + " " * (5 * 1024 * 1024) +
                                         "</worksheet>")
    write_zip("huge-entry.xlsx", parts)
    write_zip("understated-size.xlsx", parts)
    understate_size("understated-size.xlsx", "xl/worksheets/sheet2.xml", 1000)
    claim_entries("many-entries.xlsx", 0xFFFF)
    stretch_first_entry("long-entry.xlsx", 0xCA00)
    for name, rows in (("row-int-min.xlsx", '<row r="-2147483648"><c><v>1</v></c></row>'),
                       ("row-int-max.xlsx", '<row r="2147483647"/><row/><row><c><v>1</v></c></row>'),
                       ("row-zero.xlsx", '<row r="0"><c r="A1"><v>1</v></c></row>'),
                       ("cell-int-max.xlsx", '<row><c r="A2147483647"><v>1</v></c></row>')):
        parts = feature_parts(False)
        parts["xl/worksheets/sheet2.xml"] = (SHEET_HEAD + "<sheetData>" + rows +
                                             "</sheetData></worksheet>")
        write_zip(name, parts)


def claim_entries(name, count):
    """A copy of plain.xlsx whose directory end claims count entries."""
    with open(path("plain.xlsx"), "rb") as source:
        whole = bytearray(source.read())
    end = whole.rfind(b"PK\x05\x06")
    struct.pack_into("<HH", whole, end + 8, count, count)
    with open(path(name), "wb") as out:
        out.write(whole)


def stretch_first_entry(name, extra_length):
    """A copy of plain.xlsx whose first directory entry claims an extra field
    that runs far past the directory and the file."""
    with open(path("plain.xlsx"), "rb") as source:
        whole = bytearray(source.read())
    entry = whole.find(b"PK\x01\x02")
    struct.pack_into("<H", whole, entry + 30, extra_length)
    with open(path(name), "wb") as out:
        out.write(whole)


def head_workbooks():
    """Cells far beyond the head of a sheet, which readers do not keep."""
    far = ((0, 0, "Seq."), (4999, 0, 3), (0, 255, 2))
    book = xlwt.Workbook()
    sheet = book.add_sheet("Entry")
    for row, col, value in far:
        sheet.write(row, col, value)
    book.add_sheet("figure")
    book.save(path("head.xls"))
    book = openpyxl.Workbook()
    book.active.title = "Entry"
    for row, col, value in far:
        book.active.cell(row + 1, col + 1, value)
    book.create_sheet("figure")
    book.save(path("head.xlsx"))


def many_cells():
    """More cells in the sheet heads than a workbook may hold: every sheet
    reads the same part, whose head is full."""
    cells = "".join(
        '<row r="%d">%s</row>' % (row + 1, "".join("<c><v>1</v></c>" for _ in range(64)))
        for row in range(256))
    parts = feature_parts(False)
    parts["xl/worksheets/sheet1.xml"] = SHEET_HEAD + "<sheetData>" + cells + "</sheetData></worksheet>"
    sheets = "".join('<sheet name="Entry%d" sheetId="%d" r:id="rId1"/>' % (index, index + 3)
                     for index in range(13))
    parts["xl/workbook.xml"] = parts["xl/workbook.xml"].replace("<sheets>", "<sheets>" + sheets)
    write_zip("many-cells.xlsx", parts)


def huge_dimension():
    """A copy of values.xls whose first sheet claims 65536 rows of 256
    columns, for which FreeXL allocates 256 MB at open."""
    with open(path("values.xls"), "rb") as source:
        whole = bytearray(source.read())
    dimension = whole.find(b"\x00\x02\x0e\x00")
    struct.pack_into("<IIHH", whole, dimension + 4, 0, 65536, 0, 256)
    with open(path("huge-dimension.xls"), "wb") as out:
        out.write(whole)


def hostile_xml():
    """Workbooks whose XML no reader should parse: far too deep, or with entities."""
    parts = feature_parts(False)
    parts["xl/worksheets/sheet2.xml"] = (SHEET_HEAD + "<sheetData>" + "<row>" * 100 +
                                         "</row>" * 100 + "</sheetData></worksheet>")
    write_zip("deep-sheet.xlsx", parts)
    parts = feature_parts(False)
    parts["xl/sharedStrings.xml"] = parts["xl/sharedStrings.xml"].replace(
        "<sst", '<!DOCTYPE sst [<!ENTITY e "Seq.">]><sst').replace(
        "<t>Seq.</t>", "<t>&e;</t>")
    write_zip("entity-strings.xlsx", parts)


def understate_size(name, part, size):
    """Makes the package claim that the part unpacks to only size bytes."""
    with zipfile.ZipFile(path(name)) as package:
        info = package.getinfo(part)
    with open(path(name), "r+b") as out:
        whole = bytearray(out.read())
        # Local header: the size at offset 22; directory entry: at offset 24.
        struct.pack_into("<I", whole, info.header_offset + 22, size)
        entry = whole.find(b"PK\x01\x02")
        while entry >= 0:
            name_length = struct.unpack_from("<H", whole, entry + 28)[0]
            if whole[entry + 46: entry + 46 + name_length] == part.encode():
                struct.pack_into("<I", whole, entry + 24, size)
            entry = whole.find(b"PK\x01\x02", entry + 4)
        out.seek(0)
        out.write(whole)


def renamed_copies():
    for source, target in (("plain.xlsx", "xlsx-named.xls"), ("values.xls", "xls-named.xlsx")):
        with open(path(source), "rb") as original, open(path(target), "wb") as copy:
            copy.write(original.read())


def main():
    os.makedirs(OUT, exist_ok=True)
    xls_values("values.xls", False)
    xls_values("values-1904.xls", True)
    xlsx_plain("plain.xlsx")
    write_zip("features.xlsx", feature_parts(False))
    write_zip("features-1904.xlsx", feature_parts(True))
    renamed_copies()
    bad_inputs()
    hostile_xml()
    head_workbooks()
    many_cells()
    huge_dimension()


main()
