#include "fuzz/Targets.h"

#include "fuzz/FuzzFile.h"

#include "synth/presets/BankFileNode.h"
#include "synth/presets/JxvPreset.h"
#include "synth/presets/JxvPresetCodec.h"
#include "synth/presets/PresetChunk.h"

#include "mppi/host/BankManager.h"
#include "mppi/host/BtpbFileOp.h"
#include "mppi/host/ProgramSlot.h"
#include "pengui/TreeViewNode.h"

#include <cstring>

namespace plx_fuzz
{

namespace
{

bool is_note_text(std::string const& notes, int nbr_lines_max = BankFileNode::NBR_NOTES_MAX)
{
	if (notes == "<None>")
	{
		return true;
	}
	int nbr_lines = notes.empty() ? 0 : 1;
	for (char c : notes)
	{
		nbr_lines += (c == '\n') ? 1 : 0;
	}
	return nbr_lines <= nbr_lines_max && (notes.empty() || notes.back() != '\n');
}

bool is_author_text(std::string const& author)
{
	return author.size() <= size_t(PresetChunk::SIZE_AUTHOR_NAME) && author.find('\0') == std::string::npos;
}

// Preset chunks with MIDI modulation by nbr_src sources and an author, or a
// short block of the plug-in chunk and the author only.
Bytes make_chunk_block(bool midi_flag, int nbr_src = 4, int src_step = 5)
{
	JxvPreset p;
	p.set_nbr_midi_mod(nbr_src);
	for (int m = 0; m < nbr_src; ++m)
	{
		p.get_midi_mod(m).set_param(m + 1);
		p.get_midi_mod(m).set_src((m * src_step) % 20);
	}
	p.set_auth_name("someone");
	mppi::ProgramSlot prog;
	JxvPresetCodec codec;
	codec.jxv_preset_to_program_slot(p, prog);
	uint8_t const* const b = prog.use_extra_byte_buf();
	Bytes block(b, b + PresetChunk::OFS_SAMPLE_SET);
	if (midi_flag)
	{
		block.insert(block.end(), b + PresetChunk::OFS_MIDI_MOD_SET, b + PresetChunk::OFS_LFO_PHASE_SET);
	}
	block.insert(block.end(), b + PresetChunk::OFS_AUTHOR_NAME, b + PresetChunk::get_max_size());
	return block;
}

mppi::ProgramSlot make_prog(Bytes const& block)
{
	mppi::ProgramSlot prog;
	prog.set_name("fuzz");
	prog.set_extra_byte_size(long(block.size()));
	if (! block.empty())
	{
		std::memcpy(prog.use_extra_byte_buf(), block.data(), block.size());
	}
	return prog;
}

// Any bytes as a program's extra bytes: the browser's author and notes are
// read within them and stay short and well formed.
void run_info(uint8_t const* data_ptr, size_t len)
{
	const mppi::ProgramSlot prog = make_prog(to_bytes(data_ptr, len));
	BankFileNode::DispSPtr disp(new pengui::TreeViewNode);
	BankFileNode node(true, BankFileNode::Type_PRESET, disp, nullptr, "fuzz", "", 0);
	std::string author;
	std::string notes;
	node.get_prog_info(prog, author, notes);
	require(is_author_text(author), "preset info: author bounded");
	require(is_note_text(notes), "preset info: at most five lines of notes");
}

std::vector<Bytes> make_info_seeds()
{
	return { make_chunk_block(true), make_chunk_block(false) };
}

std::string first_lines(std::string const& text, int nbr_lines)
{
	size_t pos = 0;
	for (int k = 0; k < nbr_lines; ++k)
	{
		pos = text.find('\n', pos);
		if (pos == std::string::npos)
		{
			return text;
		}
		pos += (k + 1 < nbr_lines) ? 1 : 0;
	}
	return text.substr(0, pos);
}

// Any bytes as a program's extra bytes, read for the second edition's
// browser: eight note lines at most, and the same sources as the first
// edition's five lines wherever both read the count alike.
void run_info_compact(uint8_t const* data_ptr, size_t len)
{
	constexpr BankFileNode::InfoRule rule { 8, true };
	const mppi::ProgramSlot prog = make_prog(to_bytes(data_ptr, len));
	BankFileNode::DispSPtr disp_first(new pengui::TreeViewNode);
	BankFileNode first(true, BankFileNode::Type_PRESET, disp_first, nullptr, "fuzz", "", 0);
	BankFileNode::DispSPtr disp(new pengui::TreeViewNode);
	BankFileNode node(true, BankFileNode::Type_PRESET, disp, nullptr, "fuzz", "", 0, rule);
	std::string author_first;
	std::string notes_first;
	first.get_prog_info(prog, author_first, notes_first);
	std::string author;
	std::string notes;
	node.get_prog_info(prog, author, notes);
	require(is_author_text(author) && author == author_first, "compact preset info: the author as the first edition reads it");
	require(is_note_text(notes, rule._nbr_lines), "compact preset info: at most eight lines of notes");
	// Empty notes come from a count of 0 or a negative one, which the first
	// edition reads as a large count.
	require(notes == "<None>" ? notes_first == "<None>" : notes.empty() || first_lines(notes, 5) == notes_first,
	        "compact preset info: the first edition's lines lead");
}

std::vector<Bytes> make_info_compact_seeds()
{
	Bytes negative = make_chunk_block(true, 12, 3);
	// The count of the MIDI modulation chunk, after the plug-in chunk.
	const size_t count_pos = PresetChunk::OFS_SAMPLE_SET + 8;
	if (negative.size() > count_pos + 4)
	{
		negative[count_pos] = 0x80;
	}
	return { make_chunk_block(true, 12, 3), make_chunk_block(true), negative };
}

// Any bytes as a bank file under the browser's tree: read and listed with
// bounded information, or marked not valid and left unread.
void run_tree(uint8_t const* data_ptr, size_t len)
{
	const std::string path = write_scratch_file("tree.jxv", data_ptr, len);
	BankFileNode::DispSPtr disp(new pengui::TreeViewNode);
	BankFileNode node(true, BankFileNode::Type_BANK, disp, nullptr, path, "", 0);
	node.scan_bank();
	require(is_author_text(node.get_author()) && is_note_text(node.get_notes()), "bank tree: program 0 information bounded");
	if (node.get_preset_index() == 0)
	{
		require(node.is_data_cached() && node.use_child_list().size() == 12, "bank tree: a read bank lists its 12 programs");
		require(disp->get_text() == "tree", "bank tree: a read bank's line is its file name");
		for (auto const& child : node.use_child_list())
		{
			require(is_author_text(child->get_author()) && is_note_text(child->get_notes()), "bank tree: program information bounded");
		}
	}
	else
	{
		require(node.get_preset_index() == -1 && ! node.is_data_cached(), "bank tree: a refused bank stays unread");
		require(node.use_child_list().size() == 1 && node.use_child_list()[0]->get_preset_index() == -1,
		        "bank tree: a refused bank keeps its placeholder");
		require(disp->get_text() == "tree *** Not a valid bank ***", "bank tree: a refused bank's line says so");
	}
}

std::vector<Bytes> make_tree_seeds()
{
	mppi::BankManager bank(12);
	const Bytes block = make_chunk_block(false);
	for (int p = 0; p < 12; ++p)
	{
		bank[p] = make_prog(block);
		bank[p].set_nbr_param(2);
	}
	const std::string path = scratch_path("tree_seed.jxv");
	if (mppi::BtpbFileOp::save_bank(path.c_str(), bank) != 0)
	{
		return {};
	}
	return { read_scratch_file(path) };
}

}  // namespace

Target const preset_info { "preset_info", &run_info, &make_info_seeds };
Target const bank_tree { "bank_tree", &run_tree, &make_tree_seeds };
Target const preset_info_compact { "preset_info_compact", &run_info_compact, &make_info_compact_seeds };

}  // namespace plx_fuzz
