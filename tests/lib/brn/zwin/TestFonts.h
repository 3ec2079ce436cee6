#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plx_test
{

typedef std::vector<uint8_t> Bytes;

// Glyphs of DejaVu Sans that the generated tables name.
class TestGids
{
public:
	unsigned f, i, l, fi, ffi, a, A, b, B, c, C, V, T, o, alef, bet, gimel;
	// A character shown by glyph 5, and glyph 4's.
	long char_g5;
};

// DejaVu Sans copied into a test resources folder twice more under names of
// its own, with "GSUB" and "kern" tables made here:
// "PlxTestKern0": lookups 0 ligatures f f i -> ffi then f i -> fi ("liga"),
// 1 single delta 0xFFFF on glyph 5 ("liga"), 2 a -> A format 2 ("init"),
// 3 b -> B format 1 ("fina"), 4 c -> C ("smcp" only), 5 ligature alef bet
// -> gimel ("liga"); a version-0 "kern"
// whose format-2 subtable comes before the format-0 one (A V -200, T o -100).
// "PlxTestOnlyB": maps the letter B alone.
// "PlxTestKern1": no "GSUB", the same pairs in a version-1 "kern" behind a
// vertical subtable.
// The calling (main) thread is registered as the user-input thread.
void ensure_test_fonts();

std::string const& get_test_font_dir();
TestGids const& get_test_gids();
Bytes make_gsub(TestGids const& g);
Bytes make_kern_v0(TestGids const& g);
Bytes make_kern_v1(TestGids const& g);
// An sfnt with the given tables put in place of its own (an empty one drops it).
Bytes rebuild_sfnt(Bytes const& src, std::string const& ps_name, Bytes const& gsub, Bytes const& kern, Bytes const& cmap = Bytes());
Bytes read_file(std::string const& path);
void write_file(std::string const& path, Bytes const& data);

constexpr char const* DEJAVU_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float KERN_AV = -200;
constexpr float KERN_TO = -100;

}  // namespace plx_test
