/*
 * Builds the fonts the text tests use out of the DejaVu Sans file. FreeType supplies the glyph
 * ids, the make functions write substitution, kerning, name and character map tables for them byte
 * by byte, and rebuild_sfnt swaps these into copies of the font. ensure_test_fonts ties the steps
 * together: it registers the thread, writes the files to a temporary folder and then adds that
 * folder to FontResources. An environment registered at the end releases fonts and libraries after
 * the tests.
 */
#include "TestFonts.h"

#include "support/TempEnv.h"

#include "brn/zwin/freetype/FTLibrary.h"
#include "brn/zwin/freetype/FontManager.h"
#include "brn/zwin/freetype/FontResources.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>

namespace plx_test
{

namespace
{

// Appends big-endian values, the byte order of font tables, and returns itself so that fields can
// be chained in table order. Offsets are not worked out here: callers count the bytes.
class Writer
{
public:
	Writer& u16(unsigned v) { _b.push_back(uint8_t(v >> 8)); _b.push_back(uint8_t(v)); return *this; }
	Writer& u32(uint32_t v) { u16(v >> 16); u16(v & 0xFFFF); return *this; }
	Writer& tag(char const* t) { for (int k = 0; k < 4; ++k) { _b.push_back(uint8_t(t[k])); } return *this; }
	Writer& add(Bytes const& b) { _b.insert(_b.end(), b.begin(), b.end()); return *this; }
	size_t size() const { return _b.size(); }
	Bytes _b;
};

// Coverage format 1, a plain list; glyph ids must be given in ascending order.
Bytes coverage1(std::vector<unsigned> gids)
{
	Writer w;
	w.u16(1).u16(unsigned(gids.size()));
	for (unsigned g : gids) { w.u16(g); }
	return w._b;
}

// Adds delta to the glyph id modulo 65536, so 0xFFFF means one less. The coverage follows the
// 6-byte header.
Bytes single1(unsigned gid, unsigned delta)
{
	Writer w;
	w.u16(1).u16(6).u16(delta).add(coverage1({ gid }));
	return w._b;
}

// Names the substitute outright and gives the coverage as a range of one glyph, so a reader meets
// the second format of both structures.
Bytes single2_range(unsigned gid, unsigned sub)
{
	Writer w;
	w.u16(2).u16(8).u16(1).u16(sub);
	w.u16(2).u16(1).u16(gid).u16(gid).u16(0);
	return w._b;
}

Bytes ligature(TestGids const& g)
{
	// One set for f: f f i -> ffi, then f i -> fi.
	Writer lig0;
	// The count of 3 includes the first f, which the coverage already names, so only two glyphs
	// follow.
	lig0.u16(g.ffi).u16(3).u16(g.f).u16(g.i);
	Writer lig1;
	lig1.u16(g.fi).u16(2).u16(g.i);
	Writer set;
	// The longer ligature comes first because the first match wins; otherwise f f i could never be
	// reached after a shorter match on the same start. Offsets count from the set: 6 bytes of
	// header, then 6 + 8 = 14 for the second ligature.
	set.u16(2).u16(6).u16(unsigned(6 + lig0.size())).add(lig0._b).add(lig1._b);
	Writer w;
	const unsigned set_ofs = 8;
	w.u16(1).u16(unsigned(set_ofs + set.size())).u16(1).u16(set_ofs).add(set._b).add(coverage1({ g.f }));
	return w._b;
}

Bytes ligature2(unsigned first, unsigned second, unsigned result)
{
	Writer lig;
	lig.u16(result).u16(2).u16(second);
	Writer set;
	set.u16(1).u16(4).add(lig._b);
	Writer w;
	w.u16(1).u16(unsigned(8 + set.size())).u16(1).u16(8).add(set._b).add(coverage1({ first }));
	return w._b;
}

Bytes lookup(unsigned type, Bytes const& sub)
{
	Writer w;
	// The subtable starts at 10: four fields of 2 bytes and one word of padding.
	w.u16(type).u16(0).u16(1).u16(10).u16(0).add(sub);
	return w._b;
}

}  // namespace

// Builds one script whose default language lists all four features. The liga feature runs lookups
// 0, 1 and 5, the last of which joins alef and bet into gimel.
Bytes make_gsub(TestGids const& g)
{
	// Features: 0 liga -> lookups 0, 1; 1 init -> 2; 2 fina -> 3; 3 smcp -> 4.
	std::vector<std::pair<char const*, std::vector<unsigned>>> features = {
		{ "liga", { 0, 1, 5 } }, { "init", { 2 } }, { "fina", { 3 } }, { "smcp", { 4 } }
	};
	Writer script_list;
	script_list.u16(1).tag("latn").u16(8);
	script_list.u16(4).u16(0);  // default language system at 4, no others
	// 0xFFFF says that no feature is required; the four indices after the count refer to the
	// feature list below.
	script_list.u16(0).u16(0xFFFF).u16(4).u16(0).u16(1).u16(2).u16(3);

	Writer feature_list;
	feature_list.u16(unsigned(features.size()));
	Writer feature_tables;
	const size_t head = 2 + 6 * features.size();
	for (auto const& f : features)
	{
		// The offset is taken before this feature's table is appended. With four features the
		// first table is at 2 + 6 * 4 = 26 and, being 10 bytes long, puts the second at 36.
		feature_list.tag(f.first).u16(unsigned(head + feature_tables.size()));
		feature_tables.u16(0).u16(unsigned(f.second.size()));
		for (unsigned idx : f.second) { feature_tables.u16(idx); }
	}
	feature_list.add(feature_tables._b);

	// The features refer to these by position, so reordering them changes what each feature does.
	std::vector<Bytes> lookups = {
		lookup(4, ligature(g)),
		lookup(1, single1(5, 0xFFFF)),
		lookup(1, single2_range(g.a, g.A)),
		lookup(1, single1(g.b, (g.B - g.b) & 0xFFFF)),
		lookup(1, single1(g.c, (g.C - g.c) & 0xFFFF)),
		lookup(4, ligature2(g.alef, g.bet, g.gimel)),
	};
	Writer lookup_list;
	lookup_list.u16(unsigned(lookups.size()));
	size_t ofs = 2 + 2 * lookups.size();
	for (auto const& l : lookups) { lookup_list.u16(unsigned(ofs)); ofs += l.size(); }
	for (auto const& l : lookups) { lookup_list.add(l); }

	Writer w;
	const unsigned sl = 10;
	const unsigned fl = unsigned(sl + script_list.size());
	const unsigned ll = unsigned(fl + feature_list.size());
	w.u32(0x00010000).u16(sl).u16(fl).u16(ll).add(script_list._b).add(feature_list._b).add(lookup_list._b);
	return w._b;
}

namespace
{

Bytes pairs(TestGids const& g)
{
	// The key is the left glyph in the high half and the right one in the low half. The map
	// therefore writes the pairs in ascending order, which a binary search needs.
	std::map<uint32_t, int> p = {
		{ (g.A << 16) | g.V, int(KERN_AV) },
		{ (g.T << 16) | g.o, int(KERN_TO) },
	};
	Writer w;
	// The search fields fit exactly two pairs: 2 * 6 = 12, a base-2 logarithm of 1 and a remainder
	// of 0. Adding a pair means changing them.
	w.u16(unsigned(p.size())).u16(12).u16(1).u16(0);
	for (auto const& e : p) { w.u32(e.first).u16(unsigned(e.second) & 0xFFFF); }
	return w._b;
}

// What a reader that took the skipped subtable as pairs would apply.
Bytes decoy(TestGids const& g)
{
	Writer w;
	w.u16(1).u16(6).u16(0).u16(0).u16(g.A).u16(g.V).u16(999);
	return w._b;
}

}  // namespace

Bytes make_kern_v0(TestGids const& g)
{
	const Bytes d = decoy(g);
	const Bytes p = pairs(g);
	Writer w;
	w.u16(0).u16(2);
	// The high byte of 0x0201 gives the subtable format, 2, so its data is not a pair list. The
	// length includes the 6-byte header and lets a reader step over it to the real pairs.
	w.u16(0).u16(unsigned(6 + d.size())).u16(0x0201).add(d);
	w.u16(0).u16(unsigned(6 + p.size())).u16(0x0001).add(p);
	return w._b;
}

Bytes make_kern_v1(TestGids const& g)
{
	const Bytes d = decoy(g);
	const Bytes p = pairs(g);
	Writer w;
	w.u32(0x00010000).u32(2);
	// In this version lengths have 32 bits, the header takes 8 bytes, and 0x8000 marks vertical
	// kerning, which horizontal text has to skip.
	w.u32(uint32_t(8 + d.size())).u16(0x8000).u16(0).add(d);
	w.u32(uint32_t(8 + p.size())).u16(0x0000).u16(0).add(p);
	return w._b;
}

Bytes read_file(std::string const& path)
{
	std::ifstream in(path, std::ios::binary);
	return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(std::string const& path, Bytes const& data)
{
	std::ofstream out(path, std::ios::binary);
	out.write(reinterpret_cast<char const*>(data.data()), std::streamsize(data.size()));
}

namespace
{

uint32_t be32(Bytes const& b, size_t p)
{
	return (uint32_t(b[p]) << 24) | (uint32_t(b[p + 1]) << 16) | (uint32_t(b[p + 2]) << 8) | b[p + 3];
}

// Holds one record, the PostScript name, for the Windows platform in US English. The strings start
// at 6 + 12 = 18, and the length is doubled because each character takes two bytes.
Bytes make_name(std::string const& ps_name)
{
	Writer w;
	w.u16(0).u16(1).u16(18);
	w.u16(3).u16(1).u16(0x409).u16(6).u16(unsigned(ps_name.size() * 2)).u16(0);
	for (char ch : ps_name) { w.u16(uint8_t(ch)); }
	return w._b;
}

}  // namespace

// Expects src to be a complete font file, since the offsets in its directory are followed as they
// stand. An empty gsub or kern leaves that table out, while an empty cmap keeps the source's own.
Bytes rebuild_sfnt(Bytes const& src, std::string const& ps_name, Bytes const& gsub, Bytes const& kern, Bytes const& cmap)
{
	const unsigned nbr = (unsigned(src[4]) << 8) | src[5];
	std::map<std::string, Bytes> tables;
	for (unsigned k = 0; k < nbr; ++k)
	{
		const size_t rec = 12 + 16 * k;
		const std::string tag(src.begin() + long(rec), src.begin() + long(rec) + 4);
		const uint32_t ofs = be32(src, rec + 8);
		const uint32_t len = be32(src, rec + 12);
		tables[tag] = Bytes(src.begin() + ofs, src.begin() + ofs + len);
	}
	// The source's layout tables go first, so that only the handmade rules can affect the results.
	tables.erase("GPOS");
	tables.erase("GSUB");
	tables.erase("kern");
	tables["name"] = make_name(ps_name);
	if (!gsub.empty()) { tables["GSUB"] = gsub; }
	if (!kern.empty()) { tables["kern"] = kern; }
	if (!cmap.empty()) { tables["cmap"] = cmap; }

	Writer w;
	unsigned pow2 = 1;
	unsigned log2 = 0;
	// Finds the largest power of two not above the table count. For 18 tables that is 16, giving
	// 256, 4 and 18 * 16 - 256 = 32 in the header.
	while (pow2 * 2 <= tables.size()) { pow2 *= 2; ++log2; }
	w.u32(0x00010000).u16(unsigned(tables.size())).u16(pow2 * 16).u16(log2).u16(unsigned(tables.size()) * 16 - pow2 * 16);
	size_t ofs = 12 + 16 * tables.size();
	Writer data;
	// The map is sorted by tag, the order the table directory must have.
	for (auto const& t : tables)
	{
		w.tag(t.first.c_str()).u32(0).u32(uint32_t(ofs + data.size())).u32(uint32_t(t.second.size()));
		data.add(t.second);
		// Keeps the next table on a 4-byte boundary; the length written above leaves the padding
		// out.
		while (data.size() % 4 != 0) { data._b.push_back(0); }
	}
	w.add(data._b);
	return w._b;
}

namespace
{

// A Unicode cmap with the one character c.
Bytes make_cmap_one(unsigned c, unsigned gid)
{
	Writer w;
	w.u16(0).u16(1).u16(3).u16(1).u32(12);
	// Format 4 with two segments, 32 bytes long: 14 of header and 18 of arrays.
	w.u16(4).u16(32).u16(0).u16(4).u16(4).u16(1).u16(0);
	w.u16(c).u16(0xFFFF).u16(0).u16(c).u16(0xFFFF);
	// The delta takes c to gid modulo 65536. The closing segment 0xFFFF, which the format
	// requires, has delta 1 and so maps to glyph 0.
	w.u16((gid - c) & 0xFFFF).u16(1).u16(0).u16(0);
	return w._b;
}

TestGids find_gids()
{
	FT_Library lib = nullptr;
	FT_Face face = nullptr;
	if (FT_Init_FreeType(&lib) != 0 || FT_New_Face(lib, DEJAVU_PATH, 0, &face) != 0)
	{
		throw std::runtime_error("DejaVu Sans is missing");
	}
	auto gid = [&] (unsigned long c) { return FT_Get_Char_Index(face, c); };
	TestGids g {};
	g.f = gid('f'); g.i = gid('i'); g.l = gid('l');
	g.fi = gid(0xFB01); g.ffi = gid(0xFB03);
	g.a = gid('a'); g.A = gid('A'); g.b = gid('b'); g.B = gid('B');
	g.c = gid('c'); g.C = gid('C'); g.V = gid('V'); g.T = gid('T'); g.o = gid('o');
	g.alef = gid(0x05D0); g.bet = gid(0x05D1); g.gimel = gid(0x05D2);
	// Stays -1 if no character maps to glyph 5, the one that the second lookup in make_gsub
	// replaces.
	g.char_g5 = -1;
	FT_UInt idx = 0;
	for (FT_ULong c = FT_Get_First_Char(face, &idx); idx != 0; c = FT_Get_Next_Char(face, c, &idx))
	{
		if (idx == 5)
		{
			g.char_g5 = long(c);
			break;
		}
	}
	FT_Done_Face(face);
	FT_Done_FreeType(lib);
	return g;
}

}  // namespace

TestGids const& get_test_gids()
{
	// Worked out on the first call and kept for the rest of the process.
	static const TestGids g = find_gids();
	return g;
}

std::string const& get_test_font_dir()
{
	static TempDir dir;
	return dir.path();
}

// Only the first call does the work, and the thread that makes it is registered as the user input
// thread.
void ensure_test_fonts()
{
	static bool done_flag = false;
	if (done_flag)
	{
		return;
	}
	done_flag = true;
	brn::zwin::FontManager::use_instance().register_user_input_thread();
	brn::zwin::FTLibrary::use_instance().register_user_input_thread();
	// Throws if the source font cannot be opened, before its bytes are read and taken apart.
	TestGids const& g = get_test_gids();
	const Bytes src = read_file(DEJAVU_PATH);
	std::string const& dir = get_test_font_dir();
	write_file(dir + "/DejaVuSans.ttf", src);
	write_file(dir + "/PlxTestKern0.ttf", rebuild_sfnt(src, "PlxTestKern0", make_gsub(g), make_kern_v0(g)));
	write_file(dir + "/PlxTestKern1.ttf", rebuild_sfnt(src, "PlxTestKern1", Bytes(), make_kern_v1(g)));
	write_file(dir + "/PlxTestOnlyB.ttf", rebuild_sfnt(src, "PlxTestOnlyB", Bytes(), Bytes(), make_cmap_one('B', g.B)));
	// A file that is no font, so scanning the folder has to pass over it.
	write_file(dir + "/notes.txt", Bytes { 'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't' });
	brn::zwin::FontResources::use_instance().add_folder(dir);
}

}  // namespace plx_test

namespace plx_test
{

namespace
{

// Fonts and libraries go before the process ends, as the video thread's end
// would take them.
class FontEnvironment
:	public ::testing::Environment
{
public:
	void TearDown() override
	{
		// Fonts go before the libraries, as a FreeType face must not outlive the library it came
		// from.
		brn::zwin::FontManager::use_instance().release_all();
		brn::zwin::FTLibrary::use_instance().unregister_video_thread();
		brn::zwin::FTLibrary::use_instance().unregister_user_input_thread();
	}
};

::testing::Environment* const font_env = ::testing::AddGlobalTestEnvironment(new FontEnvironment);

}  // namespace

}  // namespace plx_test
