#pragma once

// A plug-in bundle's editor driven as a player drives it: the render host's
// editor script (pointer and key input through XTest, snapshots of parts of
// the window), run on a private X server, and what the snapshots show.

#include "BundleRun.h"
#include "PngRgb.h"
#include "lib/brn/zwin/XvfbServer.h"
#include "support/TempEnv.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace plx_test
{

struct Area
{
	int x = 0;
	int y = 0;
	int w = 0;
	int h = 0;
	bool empty() const { return w <= 0; }
};

struct Point
{
	int x;
	int y;
};

// A part of the window as a snapshot gave it.
struct Shot
{
	int w = 0;
	int h = 0;
	std::vector<std::uint8_t> rgb;
	bool operator==(Shot const&) const = default;
	bool valid() const { return !rgb.empty(); }
	std::uint8_t const* at(int x, int y) const { return &rgb [std::size_t(y * w + x) * 3]; }
};

inline Shot read_shot(std::string const& path)
{
	Shot s;
	s.rgb = read_png_rgb(path, s.w, s.h);
	return s;
}

// Pixels that differ between two shots of the same part; -1 for shots of
// different sizes.
inline int count_changes(Shot const& a, Shot const& b)
{
	if (a.w != b.w || a.h != b.h || a.rgb.size() != b.rgb.size())
	{
		return -1;
	}
	int nbr = 0;
	for (std::size_t i = 0; i + 2 < a.rgb.size(); i += 3)
	{
		nbr += (a.rgb [i] != b.rgb [i] || a.rgb [i + 1] != b.rgb [i + 1] || a.rgb [i + 2] != b.rgb [i + 2]) ? 1 : 0;
	}
	return nbr;
}

// The script of one render host run, and where its snapshots go.
class Script
{
public:
	explicit Script(TempDir const& dir) : _dir(dir) {}

	Script& line(std::string const& txt)
	{
		_txt << txt << "\n";
		return *this;
	}
	Script& move(Point p) { return line("move " + std::to_string(p.x) + " " + std::to_string(p.y)); }
	Script& move_by(int dx, int dy) { return line("moveby " + std::to_string(dx) + " " + std::to_string(dy)); }
	// A hidden pointer's drag is put back after every move, and the screen's
	// edge stops a move: a drag of dy pixels in moves of at most chunk.
	Script& drag_by(int dy, int chunk)
	{
		for (int done = 0; done != dy;)
		{
			int const d = (dy > done) ? std::min(chunk, dy - done) : std::max(-chunk, dy - done);
			move_by(0, d);
			done += d;
		}
		return *this;
	}
	Script& wait(int ms) { return line("wait " + std::to_string(ms)); }
	Script& click(Point p) { return move(p).line("click"); }
	// The snapshot's file, to read once the run is over.
	std::string snap(Area a)
	{
		std::string const path = _dir.file("s" + std::to_string(_nbr++) + ".png");
		line("snapshot " + path + " " + std::to_string(a.x) + " " + std::to_string(a.y) + " "
		     + std::to_string(a.w) + " " + std::to_string(a.h));
		return path;
	}
	std::string text() const { return _txt.str(); }

private:
	TempDir const& _dir;
	std::ostringstream _txt;
	int _nbr = 0;
};

// The edition's editor opened with the script, on DISPLAY, with the host's
// options before it; the host gives no tempo, so the tempo spins are there.
// The exit status, or -1. The host calls the idle 60 times a second,
// quicker than its default: a snapshot right after an input then catches
// the controls' short transitions with room to spare.
inline int run_editor(char const* bundle, Script const& script, TempDir const& dir,
                      std::vector<std::string> const& host_args = {})
{
	std::string const path = dir.file("script.txt");
	std::ofstream(path) << script.text();
	std::vector<std::string> args { "--no-tempo", "--idle-hz", "60" };
	args.insert(args.end(), host_args.begin(), host_args.end());
	args.insert(args.end(), { "--editor", path });
	return render_bundle(bundle, args, dir.file("out.txt"), dir.file("err.txt"));
}

// An environment variable set for the life of the object (the render host
// takes the test's environment but for its home).
class EnvOverride
{
public:
	EnvOverride(char const* name, std::string const& val)
	:	_name(name), _had_flag(std::getenv(name) != nullptr), _save(_had_flag ? std::getenv(name) : "")
	{
		setenv(name, val.c_str(), 1);
	}
	~EnvOverride()
	{
		if (_had_flag)
		{
			setenv(_name.c_str(), _save.c_str(), 1);
		}
		else
		{
			unsetenv(_name.c_str());
		}
	}
	EnvOverride(EnvOverride const&) = delete;
	EnvOverride& operator=(EnvOverride const&) = delete;

private:
	std::string const _name;
	bool const _had_flag;
	std::string const _save;
};

}  // namespace plx_test
