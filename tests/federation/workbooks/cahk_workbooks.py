"""Writes the CAHK registration workbooks of the import tests into the folder
given as the only argument, each as .xls (xlwt) and as .xlsx (openpyxl) from
the same cells. Cells are given by spreadsheet reference ("F4"); a date cell
is a serial day with a date format, as the forms hold them."""

import os
import sys

import openpyxl
import xlwt
from openpyxl.utils.cell import coordinate_from_string, column_index_from_string

OUT = sys.argv[1]


class Date:
    def __init__(self, serial, fmt="DD.MM.YYYY"):
        self.serial = serial
        self.fmt = fmt


def position(reference):
    letters, row = coordinate_from_string(reference)
    return row - 1, column_index_from_string(letters) - 1


def routine(first_row, codes, count=30):
    """The routine rows: sequence numbers 1 to count from the first row, the
    figure codes beside the first ones. The last row repeats number 2 with a
    code too short to count."""
    cells = {}
    for index in range(count):
        cells["A%d" % (first_row + index)] = index + 1
        if index < len(codes):
            cells["B%d" % (first_row + index)] = codes[index]
    last = first_row + count - 1
    cells["A%d" % last] = "2."
    cells["B%d" % last] = "abc"
    return cells


def figures(discipline, count):
    return ["%d%03da" % (discipline, number) for number in range(1, count + 1)]


def write_xls(name, sheets):
    book = xlwt.Workbook(encoding="utf-8")
    for title, cells in sheets:
        sheet = book.add_sheet(title)
        for reference, value in cells.items():
            row, col = position(reference)
            if isinstance(value, Date):
                sheet.write(row, col, value.serial, xlwt.easyxf(num_format_str=value.fmt))
            else:
                sheet.write(row, col, value)
    book.save(os.path.join(OUT, name + ".xls"))


def write_xlsx(name, sheets):
    book = openpyxl.Workbook()
    book.remove(book.active)
    for title, cells in sheets:
        sheet = book.create_sheet(title)
        for reference, value in cells.items():
            if isinstance(value, Date):
                sheet[reference] = value.serial
                sheet[reference].number_format = value.fmt
            else:
                sheet[reference] = value
    book.save(os.path.join(OUT, name + ".xlsx"))


def write(name, sheets):
    write_xls(name, sheets)
    write_xlsx(name, sheets)


# 16 March 2024, 4 May 2001
COMPETITION_DAY = 45367
BIRTHDAY_2001 = 37015

FIGURE_SHEET = ("figure", {"A1": "Seq.", "F7": "figure organiser", "G7": "figure organiser",
                           "G8": "figure organiser", "G6": "figure competition"})


def older_single():
    cells = {
        "A1": "2020",
        "F4": "Hong Kong  Artistic Cycling Club",
        "G4": "HKG",
        "G3": 85.3,
        "F6": Date(COMPETITION_DAY),
        "F7": "CAHK",
        "F8": "Elite Men Single",
        "A3": "10012345678",
        "C3": "CHAN Tai Man",
        "E3": 1995,
        "A10": "Seq.",
    }
    cells.update(routine(13, figures(1, 10)))
    return ("HK-01", cells)


def older_pair():
    cells = {
        "F4": "Kowloon Riders",
        "G4": "HK",
        "H2": "Federation:",
        "I2": "HKG",
        "F8": "Einer",
        "H3": "Discipline",
        "J3": "Open Pair Women",
        "G6": "2024-03-17",
        "C3": "\u674e\u5c0f\u9f8d",
        "E3": 1998,
        "C4": "Zo\u00e9 Leung",
        "E4": Date(BIRTHDAY_2001),
    }
    cells.update(routine(13, figures(2, 10)))
    return ("HK-02", cells)


def sequence_in_a1():
    cells = {
        "A1": "Seq.",
        "F4": "Sha Tin Riders",
        "F8": "Elite Men",
        "C3": "\u9673\u5927\u6587 CHAN Siu Ming",
        "E3": "03.02.2003",
        # A serial day in a cell without date format.
        "C4": "LAM Ka Ho",
        "E4": BIRTHDAY_2001,
        "C5": "HO Wing",
        "E5": 1940,
        "C6": "TSE Ka Yan",
        "C7": "YIP Wai",
        "C8": "NG Lok",
        # A seventh athlete row is beyond the form.
        "C9": "KWOK Tin",
    }
    cells.update(routine(4, ["1007a", "1008a"]))
    return ("ST-01", cells)


def new_single():
    cells = {
        "A1": "2020b",
        "G2": "Junior Girls",
        "G3": "70,5",
        "G4": "HKG",
        "G5": "Tsuen Wan Cyclists",
        "G6": "Hong Kong Open 2024",
        "G7": Date(COMPETITION_DAY),
        "G8": "CAHK Events",
        "A3": "10087654321",
        "C3": "WONG Mei Ling",
        "E3": Date(BIRTHDAY_2001, "yyyy-mm-dd"),
    }
    cells.update(routine(13, ["1003a", "1004a", "1006a"]))
    return ("TW-01", cells)


def version_book(tag, text):
    write("cahk-version-" + tag, [("Entry", {"A1": text}), ("figure", {})])


def failures():
    name, cells = older_single()
    short = dict(cells)
    del short["A42"]
    write("cahk-29-rows", [(name, short), FIGURE_SHEET])
    write("cahk-no-figure", [older_single()])
    write("cahk-figures", [older_single(), ("Figures", {})])
    write("cahk-empty-sheet", [older_single(), ("Blank", {"A1": "nothing here"}), FIGURE_SHEET])
    # Sheet names that rich text would show otherwise than written.
    marked = ["<b>Verein Nord", "Müller & \"Söhne\"", "<img src='wide.png'>"]
    write("cahk-marked-sheets",
          [older_single()] + [(name, {"A1": "nothing here"}) for name in marked] + [FIGURE_SHEET])


def main():
    os.makedirs(OUT, exist_ok=True)
    write("cahk-older", [older_single(), older_pair(), FIGURE_SHEET])
    write("cahk-seq-a1", [sequence_in_a1(), FIGURE_SHEET])
    write("cahk-2020b", [new_single(), ("FIGURE", FIGURE_SHEET[1])])
    for tag, text in (("2020B", "2020B"), ("2020", "2020"), ("2021", "2021"), ("2016", "2016"),
                      ("empty", "")):
        version_book(tag, text)
    failures()


main()
