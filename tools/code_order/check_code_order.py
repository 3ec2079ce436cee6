#!/usr/bin/env python3
"""Fails when the plug-ins' code order list has gone stale: when fewer than
MIN_SHARE of the functions it names are functions of the linked plug-ins.

The linker skips a name that matches no section without a word, so a list
that no longer fits the code costs the layout it was made for and nothing
says so. Regenerate it with bench/code_order.py (see the README).

  check_code_order.py NM LIST SHARED_OBJECT...
"""

import re
import subprocess
import sys

MIN_SHARE = 0.95
# One function's own section, as -ffunction-sections names it.
ENTRY = re.compile(r"^\*\(\.text\.(\S+)\)$")


def listed_names(path):
	names = []
	with open(path) as f:
		for line in f:
			m = ENTRY.match(line.strip())
			if m:
				names.append(m.group(1))
	return names


def defined_names(nm, so_path):
	out = subprocess.run([nm, "--defined-only", so_path], check=True, capture_output=True, text=True).stdout
	names = set()
	for line in out.splitlines():
		fields = line.split()
		if len(fields) >= 3 and fields[1] in "tTwWiI":
			names.add(fields[2])
	return names


def main(argv):
	if len(argv) < 4:
		sys.exit("usage: check_code_order.py NM LIST SHARED_OBJECT...")
	nm, list_path, so_paths = argv[1], argv[2], argv[3:]
	listed = listed_names(list_path)
	if not listed:
		sys.exit("code order: %s names no function" % list_path)
	built = set()
	for so_path in so_paths:
		built |= defined_names(nm, so_path)
	if not built:
		sys.exit("code order: the plug-ins hold no function symbol to compare with (stripped?)")
	found = sum(1 for n in listed if n in built)
	share = found / len(listed)
	print("code order: %d of the %d functions listed (%.1f %%) are in the plug-ins" % (found, len(listed), 100 * share))
	if share < MIN_SHARE:
		sys.exit("code order: %s is stale (under %.0f %% of it matches the plug-ins): "
			"regenerate it with bench/code_order.py" % (list_path, 100 * MIN_SHARE))


if __name__ == "__main__":
	main(sys.argv)
