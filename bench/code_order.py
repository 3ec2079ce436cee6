#!/usr/bin/env python3
"""Writes src/app/synth/plugin/code_order.ld: the order of the plug-ins'
functions at the start of their .text, the code that opening an instance runs
first, then the code an open editor at rest runs (its idle calls, then its
silent audio periods), then the code that every played block runs (what of it
a silent block of a host's usual size runs first, then what one held note
adds, then what an editor at rest runs), then the rest of the code that
playing runs; the rest follows as the linker leaves it (src/CMakeLists.txt
includes the list in the linker's own script).

The kernel maps a shared object's code in windows of 64 KB around each page it
faults in, so code that runs at open spread over the whole segment makes all of
it resident in every process. Grouped, an instance that is opened but not
played maps about a third of it. The code of every block in one stretch takes
few pages and cache lines that other code does not share. An editor at rest
runs a few thousand instructions a call, each after a sleep that leaves the
caches and address translations cold: packed into a few pages, that code costs
a few page walks instead of one for nearly every function.

The functions come from callgrind runs of the Release build's render host:
each edition opened (up to the host's close), each edition's editor open
and at rest under Xvfb (its idle calls and the silent periods of a second
wait only), and each factory program of Plexivo played (its process calls
only), and a silent stretch and one held note at a host's usual block size
played after the samples are in (their process calls only). Their addresses
are mapped to the
linker's input sections (one per function, from -ffunction-sections) through a
link map of the same command. Regenerate after large changes of the code:

  bench/code_order.py [release build dir]

then rebuild; functions missing from the list only lose their place.

It also writes src/app/synth/plugin/data_order.ld, the tables of virtual
functions and other relocated constants that a silent period reads, in the
order it first reads them, for the start of .data.rel.ro (valgrind's lackey
traces the memory of each edition's silent periods once its rings settled).
Otherwise those tables lie on some fourteen pages, here on three; after the
sleep between two periods each page read costs a page walk.
"""

import bisect
import os
import re
import shlex
import subprocess
import sys
import tempfile

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(TOP, "src", "app", "synth", "plugin", "code_order.ld")
DATA_OUT = os.path.join(TOP, "src", "app", "synth", "plugin", "data_order.ld")
EDITIONS = (("plexivo_vst", "Plexivo"), ("plexivo_compact_vst", "Plexivo Compact"))
CHORD = "36,48,55,60,64,67,72,79"
PLAY_S = 0.6
BLOCK = 64
# Instructions a block that make a function part of every block's run.
HOT_IR = 1
# Silent periods played before the traced ones: the rings have settled then.
SETTLE_PERIODS = 150
# Seconds of silence in real time before the traced blocks of the silent and
# the one-note runs, for the background loading of the samples under
# callgrind: a whole number of 512-frame blocks, so that the blocks keep the
# plug-in's 64-frame grid and the silent ones reach their rest.
LOW_PREROLL_S = "%.6f" % (431 * 512 / 44100.0)
LOW_S = 1
LOW_KEY = "60"
GENERIC = ("startup", "unlikely", "hot", "exit")


def link_map(build, target, work):
	"""The input sections of the target's code and of its .data.rel.ro
	(address, size, name), from a link of the build's own command into a
	scratch file."""
	cmds = subprocess.run(["ninja", "-C", build, "-t", "commands", target],
		check=True, capture_output=True, text=True).stdout.strip().split("\n")
	link = cmds[-1]
	link = link[link.index("&&") + 2:] if link.startswith(":") else link
	link = link.split("&& :")[0]
	args = shlex.split(link)
	o = args.index("-o")
	out_so = os.path.join(work, target + ".so")
	out_map = os.path.join(work, target + ".map")
	args[o + 1] = out_so
	args.append("-Wl,-Map," + out_map)
	subprocess.run(args, check=True, cwd=build)
	secs = []
	dsecs = []
	pending = None
	in_map = False
	with open(out_map) as f:
		for line in f:
			line = line.rstrip("\n")
			if line == "Linker script and memory map":
				in_map = True
				continue
			if not in_map:
				continue
			m = re.match(r"^ (\.text\S*|\.data\.rel\.ro\S*)\s*$", line)
			if m:
				pending = m.group(1)
				continue
			m = re.match(r"^ (\.text\S*|\.data\.rel\.ro\S*)\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$", line)
			if m:
				sec = (m.group(1), int(m.group(2), 16), int(m.group(3), 16), m.group(4))
			elif pending:
				m = re.match(r"^\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$", line)
				sec = (pending, int(m.group(1), 16), int(m.group(2), 16), m.group(3)) if m else None
			else:
				sec = None
			if sec:
				(secs if sec[0].startswith(".text") else dsecs).append((sec[1], sec[2], pattern(sec[0], sec[3])))
			pending = None
	secs = sorted(s for s in secs if s[0] > 0 and s[1] > 0)
	dsecs = sorted(s for s in dsecs if s[0] > 0 and s[1] > 0)
	return out_so, secs, dsecs


def pattern(section, obj):
	"""The linker script's pattern for an input section: its name, with the
	object it comes from where the name alone is shared by many (the start
	files' and runtime libraries' code has no function in its name)."""
	if section.count(".") > 2 or (section.count(".") == 2 and section.split(".")[2] not in GENERIC):
		return "*(%s)" % section
	m = re.match(r"^(.*/)?([^/(]+)\(([^)]+)\)$", obj)
	obj = "%s:%s" % (m.group(2), m.group(3)) if m else os.path.basename(obj)
	return "*%s(%s)" % (obj, section)


def count_programs(host, bundle):
	"""The programs the plug-in lists to a host: its factory bank's."""
	info = subprocess.run([host, bundle, "--info"], check=True, capture_output=True, text=True).stdout
	m = re.search(r"^programs: *([0-9]+)$", info, re.M)
	if m is None:
		sys.exit("code_order: %s --info names no program count" % bundle)
	return int(m.group(1))


def run_callgrind(args, out):
	subprocess.run(["valgrind", "--tool=callgrind", "--dump-instr=yes",
		"--callgrind-out-file=" + out,
		"--dump-before=render_host::PluginInstance::close*"] + args,
		check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
	# The part before the close, when there is one.
	return out + ".1" if os.path.exists(out + ".1") else out


def run_at_rest(host, bundle, work):
	"""Callgrind parts of an editor at rest: the host's idle calls and the
	audio thread's silent periods, each of the second wait alone (the first
	draws what opening left)."""
	script = os.path.join(work, "rest.txt")
	with open(script, "w") as f:
		f.write("wait 2000\nwait 2000\n")
	parts = []
	for fn in ("render_host::EditorSession::measured_idle()", "render_host::PluginInstance::process_silence()"):
		out = os.path.join(work, "rest%d.cg" % len(parts))
		subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", "valgrind", "--tool=callgrind",
			"--dump-instr=yes", "--callgrind-out-file=" + out, "--collect-atstart=no", "--toggle-collect=" + fn,
			"--dump-before=render_host::EditorSession::wait(int)", host, bundle, "--editor", script],
			check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
		parts.append(out)
	return parts


def run_low_load(host, bundle, work):
	"""Callgrind parts of the process calls of a silent stretch and of one
	held note, at BLOCK frames, once the samples are in (the silent blocks
	before them not taken): (the part's file, its blocks) of each."""
	parts = []
	for name, keys in (("silent", ""), ("note", LOW_KEY)):
		score = os.path.join(work, name + ".txt")
		with open(score, "w") as f:
			f.write("# low load\n")
			for k in filter(None, keys.split(",")):
				f.write("note 0.000 3600 %s 100\n" % k)
		out = os.path.join(work, name + ".cg")
		subprocess.run(["valgrind", "--tool=callgrind", "--dump-instr=yes", "--callgrind-out-file=" + out,
			"--collect-atstart=no", "--toggle-collect=render_host::PluginInstance::process(*", host, bundle,
			"--block", str(BLOCK), "--preroll", LOW_PREROLL_S, "--score", score, "--seconds", str(LOW_S),
			"--out", os.path.join(work, "o.wav")], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
		parts.append((out, LOW_S * 44100 / BLOCK))
	return parts


def symbol_offset(path, name):
	"""A defined function's address in an object, by its demangled name."""
	out = subprocess.run(["nm", "-C", "--defined-only", path], check=True, capture_output=True, text=True).stdout
	for line in out.splitlines():
		words = line.split(" ", 2)
		if len(words) == 3 and words[1] in "Tt" and words[2] == name:
			return int(words[0], 16)
	sys.exit("code_order: no %s in %s" % (name, path))


def read_silent(host, bundle, so_path):
	"""The addresses (object-relative) of the shared object's memory that
	the silent periods after SETTLE_PERIODS read or write, in the order of
	their first access."""
	# Valgrind places a position-independent program at this address.
	host_base = 0x108000
	mark = "I  %08x," % (host_base + symbol_offset(host, "render_host::PluginInstance::process_silence(int)"))
	# Closing reads every object's table: the trace ends there.
	end = "I  %08x," % (host_base + symbol_offset(host, "render_host::PluginInstance::close()"))
	none = os.devnull
	# A host's period at rest: 1024 frames, each one call of the preroll.
	seconds = "%.6f" % ((SETTLE_PERIODS + 50) * 1024 / 44100.0)
	proc = subprocess.Popen(["valgrind", "--tool=lackey", "--trace-mem=yes", "-v", host, bundle,
		"--block", "1024", "--preroll", seconds, "--score", none, "--seconds", "0", "--out", os.devnull],
		stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
	periods = 0
	closed = False
	seen = {}
	text_avma = None
	so_name = os.path.basename(so_path)
	for line in proc.stderr:
		if line.startswith(mark):
			periods += 1
			continue
		if line.startswith(end):
			closed = True
		elif periods > SETTLE_PERIODS and not closed and line[:2] in (" L", " S", " M"):
			a = int(line[3:line.index(",")], 16)
			seen.setdefault(a, len(seen))
		elif "Discarding syms at" in line and line.rstrip().endswith("/" + so_name + " (have_dinfo 1)"):
			text_avma = int(re.search(r"at 0x([0-9a-f]+)-", line).group(1), 16)
	if proc.wait() != 0 or periods <= SETTLE_PERIODS or text_avma is None:
		sys.exit("code_order: the silent periods of %s could not be traced" % bundle)
	# The text range valgrind names starts at the object's .text.
	out = subprocess.run(["readelf", "-SW", so_path], check=True, capture_output=True, text=True).stdout
	text_vaddr = int(re.search(r"\]\s+\.text\s+\S+\s+([0-9a-f]+)", out).group(1), 16)
	base = text_avma - text_vaddr
	return [a - base for a, _ in sorted(seen.items(), key=lambda x: x[1])]


def executed(cg_path, so_name):
	"""Instructions run at each address (object-relative) of the named shared
	object."""
	names = {}
	addrs = {}
	cur_ob = None
	last = 0
	inclusive = False

	def name_of(s):
		m = re.match(r"\((\d+)\)(?: (.*))?", s)
		if not m:
			return s
		if m.group(2):
			names[m.group(1)] = m.group(2)
		return names.get(m.group(1))

	with open(cg_path) as f:
		for line in f:
			if line.startswith("ob="):
				cur_ob = name_of(line[3:].strip())
				continue
			if line.startswith("cob="):
				name_of(line[4:].strip())
				continue
			if line.startswith("calls="):
				inclusive = True
				continue
			if not line or line[0] not in "0123456789+-*":
				continue
			words = line.split()
			tok = words[0]
			if tok.startswith("0x"):
				a = int(tok, 16)
			elif tok[0] == "+":
				a = last + int(tok[1:], 0)
			elif tok[0] == "-":
				a = last - int(tok[1:], 0)
			elif tok == "*":
				a = last
			else:
				continue
			last = a
			# The line after a call holds the callee's cost, not this address's.
			ir = 0 if inclusive or len(words) < 3 else int(words[2])
			inclusive = False
			if cur_ob and cur_ob.endswith("/" + so_name):
				addrs[a] = addrs.get(a, 0) + ir
	return addrs


def to_sections(addrs, secs):
	"""The sections holding the addresses: name -> (address, instructions)."""
	starts = [s[0] for s in secs]
	hit = {}
	for a, ir in addrs.items():
		i = bisect.bisect_right(starts, a) - 1
		if i >= 0 and a < secs[i][0] + secs[i][1]:
			prev = hit.get(secs[i][2], (0, 0))[1]
			hit[secs[i][2]] = (secs[i][0], prev + ir)
	return hit


def ir_each(hit, blocks):
	"""Whether a section's instructions make it part of every block's run."""
	return hit[1] >= HOT_IR * blocks


def main():
	build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(TOP, "build", "release"))
	host = os.path.join(build, "tools", "render_host", "render_host")
	opened = []
	at_rest = []
	played = []
	low = []
	data_list = []
	with tempfile.TemporaryDirectory() as work:
		for target, name in EDITIONS:
			so_path = os.path.join(build, name + ".vst", "Contents", "x86_64-linux", name + ".so")
			scratch_so, secs, dsecs = link_map(build, target, work)
			if open(scratch_so, "rb").read() != open(so_path, "rb").read():
				sys.exit("code_order: the build's %s differs from its relink; rebuild first" % name)
			bundle = os.path.join(build, name + ".vst")
			none = os.path.join(work, "none.txt")
			with open(none, "w") as f:
				f.write("# nothing\n")
			cg = run_callgrind([host, bundle, "--score", none, "--seconds", "0", "--out",
				os.path.join(work, "o.wav"), "--bench", "--idle", "1"], os.path.join(work, "open.cg"))
			opened.append(to_sections(executed(cg, name + ".so"), secs))
			for cg in run_at_rest(host, bundle, work):
				at_rest.append(to_sections(executed(cg, name + ".so"), secs))
			starts = [d[0] for d in dsecs]
			for a in read_silent(host, bundle, so_path):
				i = bisect.bisect_right(starts, a) - 1
				if i >= 0 and a < dsecs[i][0] + dsecs[i][1] and dsecs[i][2] not in data_list:
					data_list.append(dsecs[i][2])
			if target != "plexivo_vst":
				continue
			for cg, blocks in run_low_load(host, bundle, work):
				low.append((to_sections(executed(cg, name + ".so"), secs), blocks))
			for p in range(count_programs(host, bundle)):
				cg = run_callgrind(["--toggle-collect=render_host::PluginInstance::process*", host, bundle,
					"--program", str(p), "--chord", CHORD, "--seconds", str(PLAY_S), "--block", str(BLOCK),
					"--out", os.path.join(work, "o.wav")], os.path.join(work, "play%d.cg" % p))
				played.append(to_sections(executed(cg, name + ".so"), secs))
	# Plexivo's order first, then what only the other edition runs.
	open_list = []
	for hit in opened:
		open_list += [n for n, _ in sorted(hit.items(), key=lambda x: x[1]) if n not in open_list]
	blocks = PLAY_S * 44100 / BLOCK
	play_hit = {}
	hot_set = set()
	for hit in played:
		play_hit.update(hit)
		hot_set.update(n for n, (_, ir) in hit.items() if ir >= HOT_IR * blocks)
	# What every block runs lies in one stretch of few pages, between the
	# code of opening and the rest of playing.
	hot_list = [n for n, _ in sorted(play_hit.items(), key=lambda x: x[1]) if n in hot_set]
	# Its front holds what an editor at rest runs of it too, idle calls then
	# silent periods: a silent period's share of every block's code is
	# scattered over the whole stretch otherwise, a page walk for each page.
	rest_hot = []
	for hit in at_rest[0::2] + at_rest[1::2]:
		rest_hot += [n for n, _ in sorted(hit.items(), key=lambda x: x[1]) if n in hot_set and n not in rest_hot]
	# Before all of that, what a silent block of a host's usual size runs,
	# then what one held note adds: at low load the host's own work between
	# two calls leaves the caches and address translations cold, and every
	# page and line the block's code spans costs its miss again.
	low_hot = []
	for hit, blocks in low:
		low_hot += [n for n, _ in sorted(hit.items(), key=lambda x: x[1]) if ir_each(hit[n], blocks) and n not in low_hot]
	hot_set.update(low_hot)
	low_set = set(low_hot)
	rest_hot = [n for n in rest_hot if n not in low_set]
	rest_hot_set = set(rest_hot) | low_set
	hot_list = low_hot + rest_hot + [n for n in hot_list if n not in rest_hot_set]
	# Then what an editor at rest runs beyond that: the idle calls of both
	# editions, then their silent periods, next to the code of every block.
	rest_list = []
	for hit in at_rest[0::2] + at_rest[1::2]:
		rest_list += [n for n, _ in sorted(hit.items(), key=lambda x: x[1]) if n not in hot_set and n not in rest_list]
	rest_set = set(rest_list)
	open_list = [n for n in open_list if n not in hot_set and n not in rest_set]
	open_set = set(open_list) | rest_set
	play_list = [n for n, _ in sorted(play_hit.items(), key=lambda x: x[1]) if n not in open_set and n not in hot_set]
	with open(OUT, "w") as f:
		f.write("/* Included at the start of the plug-ins' .text: the code that opening runs,\n"
			"   then the code an open editor at rest runs, then the code that every\n"
			"   played block runs, then the rest of playing, each in one stretch, so that\n"
			"   the pages mapped for them hold little else. Written by\n"
			"   bench/code_order.py; names that match nothing are skipped by the linker. */\n")
		for n in open_list + rest_list + hot_list + play_list:
			f.write("%s\n" % n)
	with open(DATA_OUT, "w") as f:
		f.write("/* Included at the start of the plug-ins' .data.rel.ro: the tables that a\n"
			"   silent period reads, in one stretch of few pages. Written by\n"
			"   bench/code_order.py; names that match nothing are skipped by the linker. */\n")
		for n in data_list:
			f.write("%s\n" % n)
	print("code_order: %d tables read by a silent period: %s" % (len(data_list), DATA_OUT))
	print("code_order: %d functions run at open, %d more at rest, %d in every block played (%d of them at low load first), "
		"%d more when playing: %s" % (len(open_list), len(rest_list), len(hot_list), len(low_hot), len(play_list), OUT))


if __name__ == "__main__":
	main()
