#!/usr/bin/python3
"""Prints a dBase table as JSON, the way the dbfread module reads it.

    read_dbf.py FILE

{"encoding": ..., "fields": [[name, type, length, decimals], ...],
 "records": [[value, ...], ...]}; dates as ISO text, numbers as repr.
"""
import datetime
import json
import sys

import dbfread


def value(v):
    if isinstance(v, (datetime.date, datetime.datetime)):
        return v.isoformat()
    if isinstance(v, (int, float)) and not isinstance(v, bool):
        return repr(v)
    return v


def main():
    table = dbfread.DBF(sys.argv[1], char_decode_errors="strict", load=True)
    json.dump({
        "encoding": table.encoding,
        "fields": [[f.name, f.type, f.length, f.decimal_count] for f in table.fields],
        "records": [[value(v) for v in r.values()] for r in table.records],
    }, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
