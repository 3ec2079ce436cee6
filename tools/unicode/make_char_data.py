#!/usr/bin/env python3
"""Writes the constant tables of brn::txt::unicode::CharData as a C++ source.

Reads the Unicode Character Database files (UnicodeData.txt, DerivedAge.txt,
LineBreak.txt, auxiliary/GraphemeBreakProperty.txt, auxiliary/WordBreakProperty.txt)
of whatever version is installed and keeps only the characters assigned up to the
target version. Property values introduced after the target version are mapped to
the value that the same characters carried before them (VALUE_MAP_* below).

The three pair tables are derived here from the break rules of the target version,
so that the rules stay readable and the tables cannot drift from them.

usage: make_char_data.py <ucd folder> <output .cpp> [--version 5.1] [--report]
"""

import argparse
import collections
import os
import sys
import tempfile

MAX_CP = 0x10FFFF
NBR_CP = MAX_CP + 1
BLOCK_SIZE = 256
NBR_BLOCKS = NBR_CP // BLOCK_SIZE

# ---------------------------------------------------------------------------
# Enumerations, numbered as CharData's headers number them.

CATEG = {}
for major, names in enumerate([
        ["Lu", "Ll", "Lt", "Lm", "Lo"],
        ["Mn", "Mc", "Me"],
        ["Nd", "Nl", "No"],
        ["Pc", "Pd", "Ps", "Pe", "Pi", "Pf", "Po"],
        ["Sm", "Sc", "Sk", "So"],
        ["Zs", "Zl", "Zp"],
        ["Cc", "Cf", "Cs", "Co", "Cn"]]):
    for minor, name in enumerate(names):
        CATEG[name] = major * 16 + minor

LINE = {n: i for i, n in enumerate(
    "OP CL QU GL NS EX SY IS PR PO NU AL ID IN HY BA BB B2 ZW CM WJ H2 H3 JL JV JT SA SP".split())}
LINE.update({"BK": 29, "CR": 30, "LF": 31, "NL": 32, "CB": 33, "SG": 34, "AI": 35, "XX": 36})
NBR_LINE_TABLE = 26

WORD = {n: i for i, n in enumerate(
    "Other CR LF Newline Extend Format Katakana ALetter MidLetter MidNum MidNumLet Numeric "
    "ExtendNumLet".split())}
WORD_ALETTER_MIDLETTER = 13
WORD_ALETTER_MIDNUMLET = 14
WORD_NUMERIC_MIDNUM = 15
WORD_NUMERIC_MIDNUMLET = 16
NBR_WORD_TABLE = 17

GRAPHEME = {n: i for i, n in enumerate(
    "Other CR LF Control Extend Prepend SpacingMark L V T LV LVT".split())}

BIDI = {n: i for i, n in enumerate(
    "L LRE LRO R AL RLE RLO PDF EN ES ET AN CS NSM BN B S WS ON".split())}

ACTION = {"direct": 0, "indirect": 1, "comb_indirect": 2, "comb_prohibited": 3,
          "prohibited": 4, "explicit": 5}

# ---------------------------------------------------------------------------
# Property values that the target version did not have yet, and the value that
# the characters concerned had in it. Values that only characters assigned after
# the target version carry are mapped too, so that the tool fails on nothing it
# knows; the report says how many characters each mapping touched.

VALUE_MAP_LINE = {
    "CP": "CL",   # closing parenthesis and bracket, split from CL
    "HL": "AL",   # Hebrew letters, split from AL
    "CJ": "NS",   # small kana and prolonged sound marks, split from NS
    "ZWJ": "CM",  # zero width joiner, a combining mark before its own class
    "EB": "AL",   # emoji bases; the older ones were ordinary symbols
    "EM": "AL",   # emoji modifiers (none assigned in the target version)
    "RI": "AL",   # regional indicators (none assigned in the target version)
}
VALUE_MAP_WORD = {
    "Hebrew_Letter": "ALetter",     # split from ALetter
    "Single_Quote": "MidNumLet",    # the apostrophe, split from MidNumLet
    "Double_Quote": "Other",        # the quotation mark had no property
    "ZWJ": "Extend",                # zero width joiner, split from Extend
    "WSegSpace": "Other",           # spaces had no property
    "Regional_Indicator": "Other",  # none assigned in the target version
}
VALUE_MAP_GRAPHEME = {
    "ZWJ": "Extend",                # zero width joiner, split from Extend
    "Regional_Indicator": "Other",  # none assigned in the target version
}
VALUE_MAP_BIDI = {
    # Isolates; their characters came later than the target version.
    "LRI": "ON", "RLI": "ON", "FSI": "ON", "PDI": "ON",
}


def fail(msg):
    sys.stderr.write("make_char_data: " + msg + "\n")
    sys.exit(1)


def parse_version(text):
    return tuple(int(x) for x in text.split("."))


def read_lines(path):
    try:
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.split("#", 1)[0].strip()
                if line:
                    yield [field.strip() for field in line.split(";")]
    except OSError as e:
        fail("cannot read %s: %s" % (path, e))


def parse_range(text):
    if ".." in text:
        lo, hi = text.split("..")
        return int(lo, 16), int(hi, 16)
    cp = int(text, 16)
    return cp, cp


def read_ranged_property(path):
    """Code point ranges with their value, as (lo, hi, value)."""
    for fields in read_lines(path):
        lo, hi = parse_range(fields[0])
        yield lo, hi, fields[1]


def read_assigned(ucd, version):
    """Set flags of the code points assigned up to `version`, as a bytearray."""
    assigned = bytearray(NBR_CP)
    for lo, hi, age in read_ranged_property(os.path.join(ucd, "DerivedAge.txt")):
        if parse_version(age) <= version:
            assigned[lo:hi + 1] = b"\x01" * (hi + 1 - lo)
    return assigned


def read_unicode_data(ucd):
    """Fields of every listed code point, ranges expanded: {cp: fields}."""
    data = {}
    first = None
    for fields in read_lines(os.path.join(ucd, "UnicodeData.txt")):
        cp = int(fields[0], 16)
        name = fields[1]
        if name.endswith(", First>"):
            first = cp
            continue
        if name.endswith(", Last>"):
            if first is None:
                fail("range end without start at %04X" % cp)
            for c in range(first, cp + 1):
                data[c] = fields
            first = None
            continue
        data[cp] = fields
    return data


def map_value(value, known, value_map, what, counts, cp):
    if value in known:
        return known[value]
    if value in value_map:
        counts[(what, value)] += 1
        return known[value_map[value]]
    fail("%s value %s of U+%04X is unknown and has no mapping" % (what, value, cp))


def build_records(ucd, version):
    assigned = read_assigned(ucd, version)
    data = read_unicode_data(ucd)

    line_raw = {}
    for lo, hi, v in read_ranged_property(os.path.join(ucd, "LineBreak.txt")):
        for c in range(lo, hi + 1):
            line_raw[c] = v
    word_raw = {}
    for lo, hi, v in read_ranged_property(
            os.path.join(ucd, "auxiliary", "WordBreakProperty.txt")):
        for c in range(lo, hi + 1):
            word_raw[c] = v
    grapheme_raw = {}
    for lo, hi, v in read_ranged_property(
            os.path.join(ucd, "auxiliary", "GraphemeBreakProperty.txt")):
        for c in range(lo, hi + 1):
            grapheme_raw[c] = v

    counts = collections.Counter()

    def is_assigned(cp):
        # Noncharacters have an age but no entry: they stay unassigned.
        return assigned[cp] and cp in data

    def case_map(field, cp):
        if not field:
            return 0
        target = int(field, 16)
        if target == cp:
            return 0
        if not is_assigned(target):
            # Partner introduced later: the character had no mapping yet.
            counts[("case", "partner assigned later")] += 1
            return 0
        return target

    unassigned = (0, 0, 0, 0, CATEG["Cn"], GRAPHEME["Other"], LINE["XX"],
                  WORD["Other"], BIDI["ON"])
    records = [unassigned]
    numbers = {unassigned: 0}
    rec_of_cp = [0] * NBR_CP
    for cp in range(NBR_CP):
        if not is_assigned(cp):
            continue
        f = data[cp]
        categ = CATEG[f[2]]
        upper = case_map(f[12], cp)
        lower = case_map(f[13], cp)
        # An empty title-case field means the upper-case mapping.
        title = case_map(f[14], cp) if f[14] else upper
        digit = int(f[6]) if (f[2] == "Nd" and f[6]) else 0
        bidi = map_value(f[4], BIDI, VALUE_MAP_BIDI, "bidi", counts, cp)
        line = map_value(line_raw.get(cp, "XX"), LINE, VALUE_MAP_LINE, "line", counts, cp)
        word = map_value(word_raw.get(cp, "Other"), WORD, VALUE_MAP_WORD, "word", counts, cp)
        grapheme = map_value(grapheme_raw.get(cp, "Other"), GRAPHEME, VALUE_MAP_GRAPHEME,
                             "grapheme", counts, cp)
        rec = (upper, lower, title, digit, categ, grapheme, line, word, bidi)
        num = numbers.get(rec)
        if num is None:
            num = len(records)
            numbers[rec] = num
            records.append(rec)
        rec_of_cp[cp] = num
    if len(records) > 0x7FFF:
        fail("%d records do not fit the 15-bit record numbers" % len(records))
    return records, rec_of_cp, counts


def build_pages(rec_of_cp):
    page_list = []
    pages = []
    page_numbers = {}
    for block in range(NBR_BLOCKS):
        recs = tuple(rec_of_cp[block * BLOCK_SIZE:(block + 1) * BLOCK_SIZE])
        if all(r == recs[0] for r in recs):
            page_list.append(0x8000 | recs[0])
            continue
        num = page_numbers.get(recs)
        if num is None:
            num = len(pages)
            page_numbers[recs] = num
            pages.append(recs)
        page_list.append(num)
    if len(pages) > 0x7FFF:
        fail("too many pages")
    return page_list, pages


# ---------------------------------------------------------------------------
# Line breaking pairs, UAX #14 as of Unicode 5.1 (rules LB7 to LB29; LB12 still
# forbids a break before GL after spaces, LB30 does not exist yet).

def line_no_break(b, a, after_sp):
    """True when no break lies before class a, with class b before it and one
    space between them when after_sp. Neither is CM."""
    L = LINE
    prev = L["SP"] if after_sp else b
    if a == L["ZW"]:                                      # LB7
        return True
    if b == L["ZW"]:                                      # LB8
        return False
    if a == L["WJ"] or prev == L["WJ"]:                   # LB11
        return True
    if a == L["GL"] or prev == L["GL"]:                   # LB12
        return True
    if a in (L["CL"], L["EX"], L["IS"], L["SY"]):         # LB13
        return True
    if b == L["OP"]:                                      # LB14
        return True
    if b == L["QU"] and a == L["OP"]:                     # LB15
        return True
    if b == L["CL"] and a == L["NS"]:                     # LB16
        return True
    if b == L["B2"] and a == L["B2"]:                     # LB17
        return True
    if after_sp:                                          # LB18
        return False
    if a == L["QU"] or b == L["QU"]:                      # LB19
        return True
    if a in (L["BA"], L["HY"], L["NS"]) or b == L["BB"]:  # LB21
        return True
    pairs = set()
    for x in ("AL", "ID", "IN", "NU"):                    # LB22
        pairs.add((x, "IN"))
    pairs |= {("ID", "PO"), ("AL", "NU"), ("NU", "AL")}    # LB23
    pairs |= {("PR", "ID"), ("PR", "AL"), ("PO", "AL")}    # LB24
    pairs |= {("CL", "PO"), ("CL", "PR"), ("NU", "PO"), ("NU", "PR"),  # LB25
              ("PO", "OP"), ("PO", "NU"), ("PR", "OP"), ("PR", "NU"),
              ("HY", "NU"), ("IS", "NU"), ("NU", "NU"), ("SY", "NU")}
    for x in ("JL", "JV", "H2", "H3"):                    # LB26
        pairs.add(("JL", x))
    for x in ("JV", "H2"):
        for y in ("JV", "JT"):
            pairs.add((x, y))
    pairs |= {("JT", "JT"), ("H3", "JT")}
    for x in ("JL", "JV", "JT", "H2", "H3"):              # LB27
        pairs |= {(x, "IN"), (x, "PO"), ("PR", x)}
    pairs.add(("AL", "AL"))                               # LB28
    pairs.add(("IS", "AL"))                               # LB29
    names = {v: k for k, v in L.items()}
    return (names[b], names[a]) in pairs                  # LB31 otherwise


def build_line_table():
    L = LINE
    table = []
    for b in range(NBR_LINE_TABLE):
        # LB10: a combining mark without base behaves as AL.
        bb = L["AL"] if b == L["CM"] else b
        for a in range(NBR_LINE_TABLE):
            if a == L["CM"]:
                if b == L["ZW"]:
                    act = "direct"            # LB8 wins over LB9
                elif line_no_break(bb, L["AL"], True):
                    act = "comb_prohibited"   # even a mark after spaces stays attached
                else:
                    act = "comb_indirect"
            elif not line_no_break(bb, a, False):
                act = "direct"
            elif line_no_break(bb, a, True):
                act = "prohibited"
            else:
                act = "indirect"
            table.append(ACTION[act])
    return table


# ---------------------------------------------------------------------------
# Word boundaries, UAX #29 as of Unicode 5.1, rules WB5 to WB13b.

def build_word_table():
    W = WORD
    mid_base = {WORD_ALETTER_MIDLETTER: W["MidLetter"], WORD_ALETTER_MIDNUMLET: W["MidNumLet"],
                WORD_NUMERIC_MIDNUM: W["MidNum"], WORD_NUMERIC_MIDNUMLET: W["MidNumLet"]}
    # On the left: the letter or digit before the mid character; on the right: after it.
    mid_other = {WORD_ALETTER_MIDLETTER: W["ALetter"], WORD_ALETTER_MIDNUMLET: W["ALetter"],
                 WORD_NUMERIC_MIDNUM: W["Numeric"], WORD_NUMERIC_MIDNUMLET: W["Numeric"]}
    letter_mids = (W["MidLetter"], W["MidNumLet"])
    number_mids = (W["MidNum"], W["MidNumLet"])
    table = []
    for left in range(NBR_WORD_TABLE):
        l = mid_base.get(left, left)
        l_before = mid_other.get(left)
        for right in range(NBR_WORD_TABLE):
            r = mid_base.get(right, right)
            r_after = mid_other.get(right)
            if l == W["CR"] and r == W["LF"]:                                   # WB3
                brk = 0
            elif l in (W["CR"], W["LF"], W["Newline"]) \
                    or r in (W["CR"], W["LF"], W["Newline"]):                   # WB3a, WB3b
                brk = 1
            elif r in (W["Extend"], W["Format"]):                               # WB4
                brk = 0
            elif l == W["ALetter"] and r == W["ALetter"]:                       # WB5
                brk = 0
            elif l == W["ALetter"] and r in letter_mids and r_after == W["ALetter"]:  # WB6
                brk = 0
            elif l_before == W["ALetter"] and l in letter_mids and r == W["ALetter"]:  # WB7
                brk = 0
            elif l == W["Numeric"] and r == W["Numeric"]:                       # WB8
                brk = 0
            elif l == W["ALetter"] and r == W["Numeric"]:                       # WB9
                brk = 0
            elif l == W["Numeric"] and r == W["ALetter"]:                       # WB10
                brk = 0
            elif l_before == W["Numeric"] and l in number_mids and r == W["Numeric"]:  # WB11
                brk = 0
            elif l == W["Numeric"] and r in number_mids and r_after == W["Numeric"]:  # WB12
                brk = 0
            elif l == W["Katakana"] and r == W["Katakana"]:                     # WB13
                brk = 0
            elif l in (W["ALetter"], W["Numeric"], W["Katakana"], W["ExtendNumLet"]) \
                    and r == W["ExtendNumLet"]:                                 # WB13a
                brk = 0
            elif l == W["ExtendNumLet"] \
                    and r in (W["ALetter"], W["Numeric"], W["Katakana"]):       # WB13b
                brk = 0
            else:                                                               # WB14
                brk = 1
            table.append(brk)
    return table


# ---------------------------------------------------------------------------
# Grapheme cluster boundaries, UAX #29 as of Unicode 5.1, rules GB3 to GB9b.

def build_grapheme_table():
    G = GRAPHEME
    n = len(G)
    table = []
    for l in range(n):
        for r in range(n):
            if l == G["CR"] and r == G["LF"]:                                   # GB3
                brk = 0
            elif l in (G["Control"], G["CR"], G["LF"]):                         # GB4
                brk = 1
            elif r in (G["Control"], G["CR"], G["LF"]):                         # GB5
                brk = 1
            elif l == G["L"] and r in (G["L"], G["V"], G["LV"], G["LVT"]):      # GB6
                brk = 0
            elif l in (G["LV"], G["V"]) and r in (G["V"], G["T"]):              # GB7
                brk = 0
            elif l in (G["LVT"], G["T"]) and r == G["T"]:                       # GB8
                brk = 0
            elif r == G["Extend"]:                                              # GB9
                brk = 0
            elif r == G["SpacingMark"]:                                         # GB9a
                brk = 0
            elif l == G["Prepend"]:                                             # GB9b
                brk = 0
            else:                                                               # GB10
                brk = 1
            table.append(brk)
    return table


# ---------------------------------------------------------------------------

def format_list(values, per_line, width=0):
    lines = []
    for i in range(0, len(values), per_line):
        lines.append("\t" + ", ".join(str(v).rjust(width) for v in values[i:i + per_line]) + ",")
    return "\n".join(lines)


def write_source(path, version, records, page_list, pages, line_t, word_t, grapheme_t):
    out = []
    out.append("// Generated by tools/unicode/make_char_data.py from the Unicode Character")
    out.append("// Database, restricted to Unicode %s. Do not edit." % ".".join(map(str, version)))
    out.append("")
    out.append('#include "brn/txt/unicode/CharData.h"')
    out.append("")
    out.append("namespace brn::txt::unicode")
    out.append("{")
    out.append("")
    out.append("const long CharData::_nbr_pages = %d;" % len(pages))
    out.append("const long CharData::_nbr_infos = %d;" % len(records))
    out.append("")
    out.append("const uint16_t CharData::_index_page_list [CharData::_nbr_blocks] =")
    out.append("{")
    out.append(format_list(["0x%04X" % v for v in page_list], 12))
    out.append("};")
    out.append("")
    out.append("const int16_t CharData::_index_info_list [] =")
    out.append("{")
    for num, page in enumerate(pages):
        out.append("\t// page %d" % num)
        out.append(format_list(list(page), 16, 4))
    out.append("};")
    out.append("")
    out.append("const CharDataInfo CharData::_info_unique_list [] =")
    out.append("{")
    for rec in records:
        out.append("\t{ 0x%05X, 0x%05X, 0x%05X, %d, %3d, %2d, %2d, %2d, %2d }," % rec)
    out.append("};")
    out.append("")
    out.append("const LineBreakAction CharData::_table_break_line [LineBreakProp_NBR_ELT_TABLE * LineBreakProp_NBR_ELT_TABLE] =")
    out.append("{")
    for i in range(NBR_LINE_TABLE):
        out.append("\t" + ", ".join("LineBreakAction (%d)" % v
                                    for v in line_t[i * NBR_LINE_TABLE:(i + 1) * NBR_LINE_TABLE]) + ",")
    out.append("};")
    out.append("")
    out.append("const uint8_t CharData::_table_break_word [WordBreakProp_NBR_ELT_TABLE * WordBreakProp_NBR_ELT_TABLE] =")
    out.append("{")
    out.append(format_list(word_t, NBR_WORD_TABLE))
    out.append("};")
    out.append("")
    out.append("const uint8_t CharData::_table_break_grapheme [GraphemeBreakProp_NBR_ELT * GraphemeBreakProp_NBR_ELT] =")
    out.append("{")
    out.append(format_list(grapheme_t, len(GRAPHEME)))
    out.append("};")
    out.append("")
    out.append("}  // namespace brn::txt::unicode")
    out.append("")

    folder = os.path.dirname(os.path.abspath(path))
    os.makedirs(folder, exist_ok=True)
    fd, tmp = tempfile.mkstemp(dir=folder, prefix=".char_data_", suffix=".tmp")
    try:
        with os.fdopen(fd, "w", encoding="utf-8") as f:
            f.write("\n".join(out))
        os.replace(tmp, path)
    except BaseException:
        os.unlink(tmp)
        raise


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("ucd", help="folder of the Unicode Character Database files")
    parser.add_argument("output", help="C++ source to write")
    parser.add_argument("--version", default="5.1", help="last Unicode version to include")
    parser.add_argument("--report", action="store_true",
                        help="print the table sizes and the values mapped to older ones")
    args = parser.parse_args()
    version = parse_version(args.version)

    records, rec_of_cp, counts = build_records(args.ucd, version)
    page_list, pages = build_pages(rec_of_cp)
    write_source(args.output, version, records, page_list, pages,
                 build_line_table(), build_word_table(), build_grapheme_table())
    if args.report:
        shared = sum(1 for v in page_list if v & 0x8000)
        print("records %d, pages %d, shared blocks %d of %d"
              % (len(records), len(pages), shared, NBR_BLOCKS))
        for (what, value), n in sorted(counts.items()):
            print("mapped %-8s %-24s %6d code points" % (what, value, n))


if __name__ == "__main__":
    main()
