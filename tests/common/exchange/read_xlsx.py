#!/usr/bin/python3
"""Prints the first sheet of a spreadsheet file as JSON, read from the
archive's XML as any spreadsheet program reads it.

    read_xlsx.py FILE

{"sheets": [name, ...], "rows": [[cell, ...], ...]}; a cell is
[kind, value, format]: kind "s" a text, "n" a number (value as written),
"d" a number shown as a date (value as ISO date), "" an empty cell.
"""
import datetime
import json
import re
import sys
import xml.etree.ElementTree as ET
import zipfile

NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
BUILTIN = {0: "General", 1: "0", 2: "0.00", 14: "mm-dd-yy"}


def column(ref):
    n = 0
    for ch in re.match(r"[A-Z]+", ref).group(0):
        n = n * 26 + ord(ch) - 64
    return n - 1


def main():
    z = zipfile.ZipFile(sys.argv[1])
    book = ET.fromstring(z.read("xl/workbook.xml"))
    sheets = [s.get("name") for s in book.find("m:sheets", NS)]
    strings = []
    if "xl/sharedStrings.xml" in z.namelist():
        for si in ET.fromstring(z.read("xl/sharedStrings.xml")).findall("m:si", NS):
            strings.append("".join(t.text or "" for t in si.iter("{%s}t" % NS["m"])))
    styles = ET.fromstring(z.read("xl/styles.xml"))
    codes = dict(BUILTIN)
    numfmts = styles.find("m:numFmts", NS)
    for f in (numfmts if numfmts is not None else []):
        codes[int(f.get("numFmtId"))] = f.get("formatCode")
    xfs = [int(x.get("numFmtId", "0")) for x in styles.find("m:cellXfs", NS)]

    rows = []
    sheet = ET.fromstring(z.read("xl/worksheets/sheet1.xml"))
    for row in sheet.find("m:sheetData", NS):
        cells = []
        for c in row.findall("m:c", NS):
            while len(cells) < column(c.get("r")):
                cells.append(["", None, ""])
            fmt = codes.get(xfs[int(c.get("s", "0"))], "")
            v = c.find("m:v", NS)
            if c.get("t") == "s":
                cells.append(["s", strings[int(v.text)], fmt])
            elif c.get("t") == "inlineStr":
                cells.append(["s", "".join(t.text or "" for t in c.iter("{%s}t" % NS["m"])), fmt])
            elif v is None:
                cells.append(["", None, fmt])
            elif "yy" in fmt:
                day = datetime.date(1899, 12, 30) + datetime.timedelta(days=float(v.text))
                cells.append(["d", day.isoformat(), fmt])
            else:
                cells.append(["n", v.text, fmt])
        rows.append(cells)
    json.dump({"sheets": sheets, "rows": rows}, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
