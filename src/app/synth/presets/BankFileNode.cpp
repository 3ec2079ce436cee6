/*
 * Builds the browser's tree eagerly for folders and lazily for bank files. Constructing a folder
 * node lists its directory and constructs a child for each subfolder or bank file, so the descent
 * happens inside the constructors, and a child without significant content is dropped. A bank node
 * starts with at most a placeholder child; is_valid_bank loads the file when needed, and the
 * programs read then replace the placeholder. Child nodes and their display nodes are added and
 * cleared in pairs, so both trees keep the same shape.
 */
#include "synth/presets/BankFileNode.h"

#include "synth/presets/ChunkField.h"
#include "synth/presets/Constants.h"
#include "synth/presets/PresetChunk.h"

#include "basic/str_fnc.h"
#include "brn/util/FileDescriptor.h"
#include "brn/sys/DirectoryLister.h"
#include "mppi/host/BankManager.h"
#include "mppi/host/BtpbFileOp.h"
#include "mppi/host/FileNamePredicateCi.h"
#include "mppi/midi/MPCMidiSrcType.h"
#include "mppi/host/ProgramSlot.h"
#include "pengui/MacRoman.h"
#include "pengui/TreeViewNode.h"
#include "sys/FileOp.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <filesystem>
#include <vector>

namespace
{

constexpr long BankFileNode_color_dir = 0x3E3E3E;

typedef mppi::MPCMidiSrcType Src;

// Order in which the sources of a program are named.
constexpr int _priority_arr[] = {
	Src::SrcType_MOD_WHEEL, Src::SrcType_KEY_VELO, Src::SrcType_AFTERTOUCH, Src::SrcType_FOOT_PEDAL,
	Src::SrcType_BREATH, Src::SrcType_CHN_PRESSURE, Src::SrcType_BRIGHTNESS, Src::SrcType_TIMBRE,
	Src::SrcType_TREMOLO, Src::SrcType_PORTAMENTO, Src::SrcType_VOLUME, Src::SrcType_BALANCE,
	Src::SrcType_FX_CTRL_1, Src::SrcType_FX_CTRL_2, Src::SrcType_SND_VAR, Src::SrcType_ATTACK,
	Src::SrcType_RELEASE, Src::SrcType_KEY_PITCH
};

}  // namespace

char const BankFileNode::_placeholder_name_0[] = "*** Not a valid preset ***";
char const BankFileNode::_invalid_bank_suffix_0[] = " *** Not a valid bank ***";
char const BankFileNode::_unknown_author_0[] = "<Unknown>";
char const BankFileNode::_no_midi_mod_0[] = "<None>";

BankFileNode::BankFileNode(bool expert_flag, Type type, DispSPtr const& disp_node_sptr, BankFileNode* parent_ptr,
                           std::string const& name, std::string const& author, int preset_index,
                           InfoRule const& info_rule)
:	_disp_node_sptr(disp_node_sptr)
,	_parent_ptr(parent_ptr)
,	_type(type)
,	_name(name)
,	_author(author)
,	_preset_index(preset_index)
,	_info_rule(info_rule)
,	_data_cached_flag(type == Type_PRESET)
,	_expert_flag(expert_flag)
{
	pengui::TreeViewNode& disp = *_disp_node_sptr;
	disp.set_custom_ptr(this);
	disp.select(false);
	switch (_type)
	{
	case Type_DIR:
		disp.set_text(pengui::MacRoman::from_system(sys::FileOp::extract_filename(_name)).c_str());
		disp.set_color(BankFileNode_color_dir);
		disp.expand(true);
		// Recurses into the subfolders, whose nodes read this one's _parent_ptr and _info_rule, so
		// the members must be set by now.
		scan_dir();
		break;
	case Type_BANK:
		disp.set_text(pengui::MacRoman::from_system(keep_filename_only(_name)).c_str());
		disp.set_color(COLOR_BANK);
		disp.expand(false);
		build_dummy_bank();
		break;
	case Type_PRESET:
		disp.set_text(_name.c_str());
		disp.set_color(COLOR_PRESET);
		_significant_flag = true;
		break;
	}
}

BankFileNode::~BankFileNode()
{
	_disp_node_sptr->set_custom_ptr(nullptr);
}

void BankFileNode::scan_dir()
{
	// An empty root names no folder; listing "/" instead would walk the
	// whole disk.
	if (_name.empty())
	{
		return;
	}
	// A folder not there yet, as the shared one before an install, shows
	// empty without a listing that would report it as an error.
	std::error_code err;
	// With an error_code, a failed look counts as no folder instead of throwing.
	if (!std::filesystem::is_directory(_name, err))
	{
		return;
	}
	const brn::sys::DirectoryLister lister(_name + sys::FileOp::FILE_DELIMITER);
	// In name order, letter case aside, as the catalog of the platform the
	// browser was made for lists a folder; Linux lists in no order a user
	// can follow.
	std::vector<brn::util::FileDescriptor> entry_arr = lister.get_filelist();
	std::stable_sort(entry_arr.begin(), entry_arr.end(),
		[] (brn::util::FileDescriptor const& a, brn::util::FileDescriptor const& b) {
			const int order = mppi::FileNamePredicateCi::compare_names(a.get_name(), b.get_name());
			// Names that differ only in letter case fall back to an exact comparison, so their
			// order does not depend on the listing.
			return (order != 0) ? order < 0 : a.get_name() < b.get_name();
		});
	for (brn::util::FileDescriptor const& entry : entry_arr)
	{
		check_and_add_file(entry);
	}
}

void BankFileNode::check_and_add_file(brn::util::FileDescriptor const& entry)
{
	const std::string path = _name + sys::FileOp::FILE_DELIMITER + entry.get_name();
	Type type;
	if (entry.is_directory())
	{
		// The root has depth 0, so folders are made down to depth 32, and one at that depth still
		// lists its bank files.
		if (get_depth() >= MAX_DEPTH)
		{
			return;
		}
		type = Type_DIR;
	}
	else if (check_filename(entry.get_name(), Constants::_bank_file_ext_0) == 0
	      && is_regular_file(path))
	{
		// The name is matched first, so files with another extension cost no status call.
		type = Type_BANK;
	}
	else
	{
		return;
	}
	const DispSPtr disp_sptr(new pengui::TreeViewNode);
	// A folder child scans its whole subtree inside this constructor, so its significance is
	// settled before the test below.
	const NodeSPtr node_sptr(new BankFileNode(_expert_flag, type, disp_sptr, this, path, std::string(), 0, _info_rule));
	if (node_sptr->has_significant_content())
	{
		add_child(node_sptr, disp_sptr);
		// One kept child marks this folder too, and as the nested constructors return, the mark
		// climbs to the root.
		_significant_flag = true;
	}
}

// Pipes, sockets and devices named like banks are left out, and so are links
// that lead nowhere; the type is read without opening the file.
bool BankFileNode::is_regular_file(std::string const& path)
{
	std::error_code err;
	// status follows links, so a link to a bank file counts as one; an error gives a type other
	// than regular, hence false.
	return std::filesystem::status(path, err).type() == std::filesystem::file_type::regular;
}

void BankFileNode::build_dummy_bank()
{
	clear_children();
	if (_expert_flag)
	{
		const DispSPtr disp_sptr(new pengui::TreeViewNode);
		// Index -1 marks this child as no program. It gives the bank's line something to unfold
		// until the file is read.
		const NodeSPtr node_sptr(new BankFileNode(
			_expert_flag, Type_PRESET, disp_sptr, this, _placeholder_name_0, std::string(), -1, _info_rule));
		add_child(node_sptr, disp_sptr);
	}
	// Set without opening the file, so a folder keeps a bank that later proves invalid.
	_significant_flag = true;
	_data_cached_flag = false;
}

void BankFileNode::scan_bank()
{
	mppi::BankManager bank;
	const int ret = mppi::BtpbFileOp::load_bank(_name.c_str(), bank, &_converter, false);
	if (ret != 0)
	{
		// Makes is_valid_bank answer false.
		_preset_index = -1;
		std::string const name = pengui::MacRoman::from_system(keep_filename_only(_name));
		_disp_node_sptr->set_text((name + _invalid_bank_suffix_0).c_str());
		// The children are left alone, so a bank not yet read keeps its placeholder in expert
		// mode.
		return;
	}
	scan_bank(bank);
	_preset_index = 0;
	// A file mended since a failed read loses its mark.
	_disp_node_sptr->set_text(pengui::MacRoman::from_system(keep_filename_only(_name)).c_str());
}

void BankFileNode::scan_bank(mppi::BankManager const& bank)
{
	clear_children();
	const int nbr_prog = bank.get_nbr_prog();
	for (int p = 0; p < nbr_prog; ++p)
	{
		mppi::ProgramSlot const& prog = bank[p];
		std::string author;
		std::string notes;
		get_prog_info(prog, author, notes);
		// The bank's own line takes its author and notes from program 0.
		if (p == 0)
		{
			_author = author;
			_notes = notes;
		}
		if (_expert_flag)
		{
			const DispSPtr disp_sptr(new pengui::TreeViewNode);
			const NodeSPtr node_sptr(new BankFileNode(
				_expert_flag, Type_PRESET, disp_sptr, this, prog.get_name(), author, p, _info_rule));
			node_sptr->set_notes(notes);
			add_child(node_sptr, disp_sptr);
		}
		_significant_flag = true;
	}
	_data_cached_flag = true;
}

bool BankFileNode::is_valid_bank()
{
	if (! _data_cached_flag)
	{
		// After a good read the cached flag spares the file; after a failed first read it is still
		// false, so the next call loads again.
		scan_bank();
	}
	return _preset_index >= 0;
}

void BankFileNode::get_prog_info(mppi::ProgramSlot const& program, std::string& author, std::string& notes)
{
	read_prog_info(_parser, _info_rule, program, author, notes);
}

void BankFileNode::read_prog_info(PresetChunkPreformated& parser, InfoRule const& rule,
                                  mppi::ProgramSlot const& program, std::string& author, std::string& notes)
{
	unsigned char const* const buf = program.use_extra_byte_buf();
	const long len = program.get_extra_byte_size();
	unsigned char const* const end = buf + len;
	// What was found is used whatever the verdict on the rest.
	parser.parse_chunk(buf, len);

	unsigned char const* const autn = parser.use_author_name();
	if (autn == nullptr)
	{
		author = _unknown_author_0;
	}
	else
	{
		// The name need not end in a zero: it stops at the first zero, at the field's size or at
		// the end of the extra bytes, whichever comes first.
		const long max_len = std::min<long>(PresetChunk::SIZE_AUTHOR_NAME, long(end - autn));
		const void* const zero = std::memchr(autn, 0, size_t(max_len));
		const long auth_len = (zero != nullptr) ? long(static_cast<unsigned char const*>(zero) - autn) : max_len;
		author.assign(reinterpret_cast<char const*>(autn), size_t(auth_len));
	}

	unsigned char const* const mmst = parser.use_midi_mod_set();
	if (mmst == nullptr)
	{
		notes = _no_midi_mod_0;
		return;
	}
	// A count is read no further than the records that the chunk holds,
	// which the parser found inside the extra bytes.
	const uint32_t count_raw = ChunkField::read_u32(mmst);
	// Signed, 0xFFFFFFFF becomes -1 and the clamp below lists nothing; unsigned, with a 64-bit
	// long, it stays 4294967295 and the other limits decide.
	const long count = rule._signed_count_flag ? long(int32_t(count_raw)) : long(count_raw);
	// The 4 bytes taken off are the count itself, which precedes the records.
	const long nbr_held = std::min(parser.get_midi_mod_set_size(), long(end - mmst)) - 4;
	// The division drops a record cut short, so room for two and a half records reads two; max
	// turns a negative count or size into none.
	const long nbr_entries = std::max(0L, std::min<long>({
		count, PresetChunk::NBR_ENTRIES, nbr_held / PresetChunk::MIDI_MOD_ENTRY_LEN }));
	// One flag per source: a source used by many records is named once, and the names follow
	// _priority_arr, not the order of the records.
	bool used_arr[Src::SrcType_NBR_ELT] = {};
	for (long e = 0; e < nbr_entries; ++e)
	{
		// The source is the signed byte at offset 2 of its record.
		int src = ChunkField::read_s8(mmst + 4 + e * PresetChunk::MIDI_MOD_ENTRY_LEN + 2);
		if (src == Src::SrcType_LOW_KEY_PITCH || src == Src::SrcType_HI_KEY_PITCH)
		{
			// Low and high key pitch share one note line, as _priority_arr lists only the plain
			// key pitch.
			src = Src::SrcType_KEY_PITCH;
		}
		// The byte can hold -128 to 127, so it is checked before it indexes used_arr.
		if (src >= 0 && src < Src::SrcType_NBR_ELT)
		{
			used_arr[src] = true;
		}
	}
	// A chunk that uses no listed source leaves the notes empty; the "<None>" text is for a
	// program without the chunk.
	notes.clear();
	int nbr_notes = 0;
	for (int src : _priority_arr)
	{
		// The limit drops the sources that come last in the order: with 5 lines and 7 sources in
		// use, the last 2 go unnamed.
		if (used_arr[src] && nbr_notes < rule._nbr_lines)
		{
			if (nbr_notes > 0)
			{
				notes += '\n';
			}
			notes += Src::_short_name_0_arr[src];
			++nbr_notes;
		}
	}
}

std::string BankFileNode::keep_filename_only(std::string const& path)
{
	const std::string name = remove_path(path);
	const size_t dot = name.rfind('.');
	// Only the last dot cuts: "a.b.c" gives "a.b".
	return (dot == std::string::npos) ? name : name.substr(0, dot);
}

std::string BankFileNode::keep_extension_only(std::string const& name)
{
	const size_t dot = name.rfind('.');
	return (dot == std::string::npos) ? std::string() : name.substr(dot + 1);
}

std::string BankFileNode::remove_path(std::string const& path)
{
	return sys::FileOp::extract_filename(path);
}

int BankFileNode::check_filename(std::string const& name, std::string const& extension)
{
	try
	{
		// strcmp_ci answers true on a match, unlike the standard strcmp.
		return basic::strcmp_ci(keep_extension_only(name).c_str(), extension.c_str()) ? 0 : -1;
	}
	catch (std::exception const&)
	{
		// check_and_add_file accepts only 0, so a failed comparison skips the file just as a
		// mismatch does.
		return -2;
	}
}

void BankFileNode::add_child(NodeSPtr const& node_sptr, DispSPtr const& disp_sptr)
{
	_child_list.push_back(node_sptr);
	_disp_node_sptr->use_child_list().push_back(disp_sptr);
}

void BankFileNode::clear_children()
{
	// A raw pointer to a child is good only until here, unless a NodeSPtr to it is held elsewhere.
	_child_list.clear();
	_disp_node_sptr->use_child_list().clear();
}

int BankFileNode::get_depth() const
{
	int depth = 0;
	// Works while the ancestors are still being constructed, since each sets _parent_ptr before it
	// scans.
	for (BankFileNode const* p = _parent_ptr; p != nullptr; p = p->_parent_ptr)
	{
		++depth;
	}
	return depth;
}
