// render_host: a command-line VST 2 host. Loads a plug-in, prints what it is,
// plays a score or a chord through it and writes the result to a WAV file.

#include "EditorScript.h"
#include "EditorSession.h"
#include "MidiScore.h"
#include "PluginInstance.h"
#include "Renderer.h"
#include "VarnixStatePatch.h"

#include "brn/sys/FileReplace.h"

#include "mppi/vst2linux/EffOpcode.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

namespace
{

using namespace render_host;
using namespace mppi::vst2;

void usage()
{
	std::fprintf(stderr,
		"usage: render_host <plugin.so | plugin.vst> [options]\n"
		"  --info             print identity, parameters and programs, render nothing\n"
		"  --score FILE       text score, or a Standard MIDI File (.mid)\n"
		"  --chord K,K,...    play these keys together (default 60,64,67 without a score)\n"
		"  --out FILE         WAV file to write (default render.wav)\n"
		"  --rate HZ          sample rate (default 44100)\n"
		"  --block N          largest block (default 512)\n"
		"  --vary-blocks      blocks of varying size up to --block\n"
		"  --tempo BPM        tempo given to the plug-in (default 120)\n"
		"  --no-tempo         give the plug-in no tempo, as a host without a transport\n"
		"  --seconds S        length (default: end of the score plus 1 s)\n"
		"  --bench            print the time in the plug-in's audio calls (by the monotonic\n"
		"                     clock, as hosts time them) and the multiple of real time, also\n"
		"                     with each call over ten times the median time a frame (another\n"
		"                     process's turn on a shared core) counted at the median; the time\n"
		"                     to instantiate, its minor page faults and the resident memory\n"
		"                     after opening; with --editor, the processor time the editor\n"
		"                     and the silent audio take over each wait of the script, and\n"
		"                     each thread's time and wake-ups\n"
		"  --idle S           with --bench: wait S seconds after opening (the plug-in's\n"
		"                     loading settles), then print the processor time its own\n"
		"                     threads take over the next S seconds\n"
		"  --program N        select program N before playing\n"
		"  --preroll S        play S seconds of silence in real time first (default 0)\n"
		"  --load-state FILE  give the plug-in this state before playing, as a host opens\n"
		"                     a saved song: resumed before the state comes and again after\n"
		"  --wait S           then sit idle S seconds, no blocks processed (default 0: the\n"
		"                     render starts at once, as an export right after loading)\n"
		"  --process-level N  what the host answers when asked its process level: 4\n"
		"                     offline (default), 2 real time, 0 unknown (as some hosts\n"
		"                     answer even while they export)\n"
		"  --save-state FILE  write the plug-in's state after playing or after the editor\n"
		"  --varnix-mode M    Plexivo's zone keys (MIDI notes 12 to 23 unless the state\n"
		"                     moves them) in mode M: 0 Morphing, 1 Morphing Back&Forth,\n"
		"                     2 LFO Modifier MW, 3 LFO Modifier Notes, 4 Multi-parameter\n"
		"                     Ctrl, 5 Mutate, 6 Part mutation. The mode lives in the\n"
		"                     plug-in's state: the state is read, given mode M and set\n"
		"                     back (after --load-state, before --program), as when a\n"
		"                     host reopens a song saved in that mode\n"
		"  --add FILE         add this WAV (same rate and channels) into the output\n"
		"  --editor SCRIPT    open the editor in an X11 window, play the script's input\n"
		"                     and snapshots, print the parameter changes, the program and\n"
		"                     the changes the plug-in reported (since the script's last\n"
		"                     program command) at the end; audio runs silent meanwhile,\n"
		"                     as in a host, and nothing is written\n"
		"  --editor-no-audio  with --editor, no silent audio beside the editor: its idle\n"
		"                     calls alone\n"
		"  --editor-parent P  the host's window at the editor's open: sized (asks the size\n"
		"                     first, the default), late (1 x 1, sized after the open) or\n"
		"                     unmapped (1 x 1 unmapped, sized after the open, then put\n"
		"                     into a frame window)\n"
		"  --idle-hz HZ       the host's idle calls to the editor per second (default 25,\n"
		"                     Ardour's)\n");
}

// Accepts a text only when the whole of it is a number within lo and hi, both included. An empty
// text fails because nothing was consumed, "12x" because of what follows the number, and NaN
// because it fails both comparisons. val is written even when the answer is false, so callers must
// look at the result first.
bool parse_number(const char* txt, double lo, double hi, double& val)
{
	char* end_ptr = nullptr;
	val = std::strtod(txt, &end_ptr);
	return end_ptr != txt && *end_ptr == '\0' && val >= lo && val <= hi;
}

// An unknown name leaves parent as it was and returns false, which the option loop reports as a
// bad value.
bool parse_parent(const char* txt, EditorSession::Parent& parent)
{
	std::string const name(txt);
	bool const known_flag = (name == "sized" || name == "late" || name == "unmapped");
	if (known_flag)
	{
		parent = (name == "sized") ? EditorSession::Parent_SIZED
			: (name == "late") ? EditorSession::Parent_LATE : EditorSession::Parent_UNMAPPED;
	}
	return known_flag;
}

// Splits the text at its commas and reads each piece as a key from 0 to 127. The old keys are
// cleared first, so a refused list does not keep them; the caller then exits.
bool parse_keys(const char* txt, std::vector<int>& keys)
{
	keys.clear();
	std::string s(txt);
	size_t start = 0;
	// The <= matters: after "60," start equals the size, and one more turn reads the empty last
	// piece and refuses it. For "60,64,67" start goes 0, 3, 6 and then 9, past the size of 8,
	// which ends the loop.
	while (start <= s.size())
	{
		const size_t comma = std::min(s.find(',', start), s.size());
		double k = 0;
		if (! parse_number(s.substr(start, comma - start).c_str(), 0, 127, k))
		{
			return false;
		}
		// A fraction is cut off, so 60.5 plays key 60.
		keys.push_back(int(k));
		start = comma + 1;
	}
	return ! keys.empty() && keys.size() <= 128;
}

// Spells an id as its four bytes, highest first: 0x41424344 gives "ABCD". Bytes outside printable
// ASCII become question marks, so the text is four characters long whatever the id.
std::string fcc_text(int32_t id)
{
	std::string txt;
	for (int shift = 24; shift >= 0; shift -= 8)
	{
		const char c = char((uint32_t(id) >> shift) & 0xFF);
		txt += (c >= 32 && c < 127) ? c : '?';
	}
	return txt;
}

// A state file is outside input: read whole, up to a bound.
bool read_state(std::string const& path, std::vector<unsigned char>& data)
{
	constexpr long MAX_STATE_SIZE = 64L * 1024 * 1024;
	FILE* f_ptr = std::fopen(path.c_str(), "rb");
	if (f_ptr == nullptr)
	{
		return false;
	}
	data.clear();
	unsigned char buf[65536];
	size_t len = 0;
	bool ok = true;
	while ((len = std::fread(buf, 1, sizeof(buf), f_ptr)) > 0)
	{
		// Tested before the bytes are added, so data does not grow past the bound; a file of
		// exactly 64 MiB is still taken.
		if (long(data.size() + len) > MAX_STATE_SIZE)
		{
			ok = false;
			break;
		}
		data.insert(data.end(), buf, buf + len);
	}
	std::fclose(f_ptr);
	return ok && ! data.empty();
}

// Through a temporary file and a rename.
bool write_state(std::string const& path, std::vector<unsigned char> const& data)
{
	// An empty state counts as a failure and leaves a file already at this path untouched.
	if (data.empty())
	{
		return false;
	}
	brn::sys::FileReplace replace(path);
	FILE* f_ptr = std::fopen(replace.get_tmp_path().c_str(), "wb");
	if (f_ptr == nullptr)
	{
		return false;
	}
	const bool ok = std::fwrite(data.data(), 1, data.size(), f_ptr) == data.size();
	// The order of these tests matters: the file is closed first, even after a short write, and
	// closing also flushes buffered bytes, so a full disk may show only here. The rename follows
	// only when both the write and the close succeeded.
	return std::fclose(f_ptr) == 0 && ok && replace.commit() == 0;
}

// Prints what the plug-in says of itself through dispatcher calls next to the fields of its
// AEffect structure, then its parameters and programs, numbered from 0. The program numbers are
// those that --program takes.
void print_identity(PluginInstance& plugin)
{
	AEffect* e = plugin.effect();
	std::printf("name:        %s\n", plugin.get_text(EffOpcode_GET_EFFECT_NAME).c_str());
	std::printf("vendor:      %s\n", plugin.get_text(EffOpcode_GET_VENDOR_STRING).c_str());
	std::printf("product:     %s\n", plugin.get_text(EffOpcode_GET_PRODUCT_STRING).c_str());
	std::printf("version:     0x%lx\n", long(plugin.dispatch(EffOpcode_GET_VENDOR_VERSION)));
	std::printf("unique id:   %s (%d)\n", fcc_text(e->uniqueID).c_str(), e->uniqueID);
	std::printf("category:    %ld\n", long(plugin.dispatch(EffOpcode_GET_PLUG_CATEGORY)));
	std::printf("synth:       %s\n", plugin.is_synth() ? "yes" : "no");
	std::printf("inputs:      %d\n", e->numInputs);
	std::printf("outputs:     %d\n", e->numOutputs);
	std::printf("flags:       0x%x\n", unsigned(e->flags));
	std::printf("parameters:  %d\n", e->numParams);
	int k = 0;
	for (auto const& p : plugin.list_params())
	{
		std::printf("  %3d  %-24s %-12s %s\n", k++, p.name.c_str(), p.display.c_str(), p.label.c_str());
	}
	std::printf("programs:    %d\n", e->numPrograms);
	k = 0;
	for (auto const& name : plugin.list_programs())
	{
		std::printf("  %3d  %s\n", k++, name.c_str());
	}
}

// Returns an exit code for main: 3 when the script does not load, 5 when the session fails, 0
// otherwise. The script is read before the session is made, so a bad script opens no editor.
int run_editor(PluginInstance& plugin, std::string const& script_path, EditorSession::Options const& editor_opt)
{
	EditorScript script;
	std::string err_msg;
	if (script.load_file(script_path, err_msg) != EditorScript::Err_OK)
	{
		std::fprintf(stderr, "render_host: %s: %s\n", script_path.c_str(), err_msg.c_str());
		return 3;
	}
	EditorSession session(editor_opt);
	const int ret = session.run(plugin, script, err_msg);
	// Printed before ret is looked at, so a session that failed halfway still shows the changes
	// and reports gathered up to then.
	for (auto const& a : plugin.get_automation())
	{
		std::printf("automate:    %d %.9g\n", a.index, double(a.value));
	}
	std::printf("program:     %d\n", int(plugin.dispatch(EffOpcode_GET_PROGRAM)));
	PluginInstance::Reports const reports = plugin.get_reports();
	std::printf("reports:     %d display updates, %d automation, %d edits begun\n", reports.update_display,
	            reports.automate, reports.begin_edit);
	if (ret != 0)
	{
		std::fprintf(stderr, "render_host: editor: %s\n", err_msg.c_str());
		return 5;
	}
	return 0;
}

// The caller picks the clock: the monotonic one for elapsed time, the process one for processor
// time summed over the threads. A single reading means little; callers subtract two.
double clock_s(clockid_t clock_id)
{
	timespec ts {};
	::clock_gettime(clock_id, &ts);
	return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Minor page faults of this process (every thread) so far.
long minor_faults()
{
	rusage usage {};
	::getrusage(RUSAGE_SELF, &usage);
	return usage.ru_minflt;
}

// Resident set size of this process in MB, 0 when unknown.
double resident_mb()
{
	FILE* f_ptr = std::fopen("/proc/self/statm", "r");
	if (f_ptr == nullptr)
	{
		return 0;
	}
	long nbr_pages = 0;
	long nbr_resident = 0;
	const int nbr_read = std::fscanf(f_ptr, "%ld %ld", &nbr_pages, &nbr_resident);
	std::fclose(f_ptr);
	// The first two fields are the total and the resident size, both in pages: 25600 resident
	// pages of 4096 bytes make 100 MB.
	return (nbr_read == 2) ? double(nbr_resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// Sleeps twice for idle_s, so it takes double that time: the first sleep lets loading settle, the
// second is measured. This thread sleeps meanwhile, so nearly all the time counted belongs to
// other threads. 0.05 s of processor time over 5 s prints as 1.000 %. idle_s must be above 0, as
// it is the divisor.
void print_idle_load(double idle_s)
{
	std::this_thread::sleep_for(std::chrono::duration<double>(idle_s));
	const double cpu0 = clock_s(CLOCK_PROCESS_CPUTIME_ID);
	std::this_thread::sleep_for(std::chrono::duration<double>(idle_s));
	const double cpu_s = clock_s(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
	std::printf("idle load:   %.3f %% of a core over %.1f s\n", 100.0 * cpu_s / idle_s, idle_s);
}

}  // namespace

// Runs in a fixed order: options, score, plug-in, state, mode, program, then the editor or the
// render. The exit code tells which step failed: 1 the options, 2 loading the plug-in, 3 reading
// the score or the editor script, 4 the render, 5 a state, mode, program or editor session, 6
// saving the state.
int main(int argc, char** argv)
{
	if (argc < 2 || std::strcmp(argv[1], "--help") == 0)
	{
		usage();
		return (argc < 2) ? 1 : 0;
	}
	// No one sits at a render: the plug-in's questions take their default
	// answer and its choosers cancel, unless the caller chose otherwise.
	setenv("PLEXIVO_DIALOGS", "script", 0);
	const std::string plugin_path = argv[1];
	std::string score_path;
	std::string editor_path;
	EditorSession::Options editor_opt;
	std::vector<int> chord { 60, 64, 67 };
	Renderer::Options opt;
	opt.out_path = "render.wav";
	// Set to 0 by --no-tempo, a value --tempo itself refuses as its range starts at 1. When both
	// are given, the later one wins.
	double tempo = 120;
	// Negative means not given. --seconds accepts 0, so 0 has to stay a real length.
	double seconds = -1;
	bool info_flag = false;
	bool bench_flag = false;
	int program = -1;
	double preroll_s = 0;
	double idle_s = 0;
	double wait_s = 0;
	int process_level = ProcessLevel_OFFLINE;
	std::string load_state_path;
	std::string save_state_path;
	int varnix_mode = -1;
	for (int i = 2; i < argc; ++i)
	{
		const std::string a = argv[i];
		// An option that needs a value but comes last on the line matches no branch below and ends
		// in the error message.
		const bool has_val = (i + 1 < argc);
		double v = 0;
		// Each branch tests the name before it advances i, so a value is consumed only by its own
		// option. A value that fails to parse has advanced i already, but the chain then falls
		// through to the error and the program exits. Branches with empty braces have had their
		// result stored by the parser itself.
		if (a == "--info") info_flag = true;
		else if (a == "--bench") bench_flag = true;
		else if (a == "--vary-blocks") opt.vary_blocks = true;
		else if (a == "--score" && has_val) score_path = argv[++i];
		else if (a == "--editor" && has_val) editor_path = argv[++i];
		else if (a == "--editor-no-audio") editor_opt.audio = false;
		else if (a == "--editor-parent" && has_val && parse_parent(argv[++i], editor_opt.parent)) {}
		else if (a == "--idle-hz" && has_val && parse_number(argv[++i], EditorSession::MIN_IDLE_HZ, EditorSession::MAX_IDLE_HZ, v)) editor_opt.idle_hz = v;
		else if (a == "--out" && has_val) opt.out_path = argv[++i];
		else if (a == "--chord" && has_val && parse_keys(argv[++i], chord)) {}
		else if (a == "--rate" && has_val && parse_number(argv[++i], 8000, 384000, v)) opt.sample_rate = v;
		else if (a == "--block" && has_val && parse_number(argv[++i], 1, 65536, v)) opt.max_block = int(v);
		else if (a == "--tempo" && has_val && parse_number(argv[++i], 1, 999, v)) tempo = v;
		else if (a == "--no-tempo") tempo = 0;
		else if (a == "--seconds" && has_val && parse_number(argv[++i], 0, 3600, v)) seconds = v;
		else if (a == "--program" && has_val && parse_number(argv[++i], 0, 1e6, v)) program = int(v);
		else if (a == "--preroll" && has_val && parse_number(argv[++i], 0, 60, v)) preroll_s = v;
		else if (a == "--idle" && has_val && parse_number(argv[++i], 0.1, 600, v)) idle_s = v;
		else if (a == "--load-state" && has_val) load_state_path = argv[++i];
		else if (a == "--wait" && has_val && parse_number(argv[++i], 0, 600, v)) wait_s = v;
		else if (a == "--process-level" && has_val && parse_number(argv[++i], 0, 4, v)) process_level = int(v);
		else if (a == "--save-state" && has_val) save_state_path = argv[++i];
		else if (a == "--varnix-mode" && has_val && parse_number(argv[++i], VarnixStatePatch::MIN_MODE, VarnixStatePatch::MAX_MODE, v)
		         && v == std::floor(v)) varnix_mode = int(v);
		else if (a == "--add" && has_val) opt.add_path = argv[++i];
		else
		{
			std::fprintf(stderr, "render_host: bad option or value: %s\n", a.c_str());
			usage();
			return 1;
		}
	}

	MidiScore score;
	std::string err_msg;
	// Read before the plug-in is loaded, so a bad score fails early. A score file takes the place
	// of the chord, even one given with --chord.
	if (! score_path.empty())
	{
		if (score.load_file(score_path, err_msg) != 0)
		{
			std::fprintf(stderr, "render_host: %s: %s\n", score_path.c_str(), err_msg.c_str());
			return 3;
		}
	}
	else
	{
		score.add_chord(chord, 0.0, 1.0, 100);
	}
	// The extra second leaves room for releases to ring out: a score that ends at 3.5 s renders
	// 4.5 s. An explicit length, 0 included, is taken as it is.
	opt.length_s = (seconds >= 0) ? seconds : score.get_end_time() + 1.0;

	PluginInstance plugin;
	// Comes before the load, so the answer is already chosen when the plug-in's own code first
	// runs.
	plugin.set_process_level(process_level);
	// The baselines are read just before the load, so that the differences below cover loading and
	// starting and leave out option and score parsing.
	const double host_mb = resident_mb();
	const long faults0 = minor_faults();
	const double open_t0 = clock_s(CLOCK_MONOTONIC);
	if (! plugin.load(plugin_path, err_msg))
	{
		std::fprintf(stderr, "render_host: %s\n", err_msg.c_str());
		return 2;
	}
	plugin.start(opt.sample_rate, opt.max_block, tempo);
	// Taken before print_identity, whose many queries and printing would otherwise count as
	// opening time.
	const double open_s = clock_s(CLOCK_MONOTONIC) - open_t0;
	const long open_faults = minor_faults() - faults0;
	print_identity(plugin);
	if (bench_flag)
	{
		std::printf("instantiate: %.1f ms\n", open_s * 1e3);
		std::printf("faults:      %ld minor\n", open_faults);
		std::printf("resident:    %.1f MB\n", resident_mb());
		std::printf("host resident: %.1f MB before loading\n", host_mb);
		if (idle_s > 0)
		{
			print_idle_load(idle_s);
		}
	}
	// Leaves after the --bench figures, so --info and --bench combine, --idle included. The state,
	// program, editor and output options have no effect with --info.
	if (info_flag)
	{
		return 0;
	}
	if (! load_state_path.empty())
	{
		std::vector<unsigned char> state;
		if (! read_state(load_state_path, state) || ! plugin.restore_state(state))
		{
			std::fprintf(stderr, "render_host: %s: not a state this plug-in takes\n", load_state_path.c_str());
			return 5;
		}
	}
	if (varnix_mode >= 0)
	{
		// Read after --load-state was applied, so the mode is patched into the loaded state and
		// its other settings are kept.
		std::vector<unsigned char> state = plugin.get_state();
		// The state is given back only when the patch succeeded, since the second test is skipped
		// after a failed first one.
		if (! VarnixStatePatch::set_mode(state, varnix_mode) || ! plugin.restore_state(state))
		{
			std::fprintf(stderr, "render_host: --varnix-mode: the plug-in's state holds no Varnix settings\n");
			return 5;
		}
	}
	if (program >= 0)
	{
		// Programs count from 0: a plug-in with 128 of them takes 0 to 127.
		if (program >= plugin.effect()->numPrograms)
		{
			std::fprintf(stderr, "render_host: no program %d\n", program);
			return 5;
		}
		// Selected after both restores, so that a state given back cannot undo the choice.
		plugin.dispatch(EffOpcode_SET_PROGRAM, 0, program);
	}
	// With both given, the idle wait comes first and the silent blocks run right up to the editor
	// or the render.
	PluginInstance::wait(wait_s);
	plugin.preroll(preroll_s);
	// This branch returns on its own, so no WAV file is written with --editor. The state is saved
	// only after a session without error, and a failed session keeps its own exit code.
	if (! editor_path.empty())
	{
		editor_opt.bench = bench_flag;
		const int ret = run_editor(plugin, editor_path, editor_opt);
		if (ret == 0 && ! save_state_path.empty() && ! write_state(save_state_path, plugin.get_state()))
		{
			std::fprintf(stderr, "render_host: %s: state not written\n", save_state_path.c_str());
			return 6;
		}
		return ret;
	}

	Renderer::Result result;
	if (Renderer::render(plugin, score, opt, result, err_msg) != 0)
	{
		std::fprintf(stderr, "render_host: %s\n", err_msg.c_str());
		return 4;
	}
	// Computed from the frames written, since the length is rounded up to a whole frame.
	const double audio_s = double(result.nbr_frames) / opt.sample_rate;
	std::printf("rendered:    %s, %lld frames, %d channels, peak %.4f, rms %.5f\n", opt.out_path.c_str(),
	            (long long)result.nbr_frames, result.nbr_chn, result.peak, result.rms);
	// The WAV file is already in place here, so a failure to save the state returns 6 but leaves
	// the render; the --bench lines are then not printed.
	if (! save_state_path.empty() && ! write_state(save_state_path, plugin.get_state()))
	{
		std::fprintf(stderr, "render_host: %s: state not written\n", save_state_path.c_str());
		return 6;
	}
	if (bench_flag)
	{
		std::printf("cpu time:    %.6f s for %.3f s of audio\n", result.cpu_s, audio_s);
		// 10 s of audio in 0.5 s of calls prints x20.0. A time of 0, as for an empty render,
		// prints x0.0 and avoids the division.
		std::printf("real time:   x%.1f\n", (result.cpu_s > 0) ? audio_s / result.cpu_s : 0.0);
		std::printf("real time, outlying calls at the median: x%.1f\n", (result.kept_s > 0) ? audio_s / result.kept_s : 0.0);
	}
	return 0;
}
