#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace brn::pinst
{

class Engine;

// What the script object brn.inst drives: packs of files to install and of
// items to move to the Trash, and substitutions for destination paths. Each
// named pack's lists run once per install: first every erase list, then every
// install list; each file is written from the resources into a temporary
// file, moved into place and given its rights. Engine thread only.
class InstallSequence
{
public:
	class Install
	{
	public:
		std::string _path;
		std::string _rsrc;
		std::string _rc_id;
		std::string _rights;
		int32_t _weight = 0;
		// SHA-256 of the content in hexadecimal; empty when the pack gives none.
		std::string _sum;
		// A file already at the destination stays as it is: what the user
		// may have changed since is never overwritten.
		bool _keep_flag = false;
		// Where the file goes instead when its destination needs
		// administrator rights that Setup cannot have; empty for none.
		std::string _fallback;
	};

	static constexpr long CHUNK_LEN = 0x40000;

	explicit InstallSequence(Engine& engine);
	virtual ~InstallSequence() = default;

	InstallSequence(InstallSequence const&) = delete;
	InstallSequence& operator=(InstallSequence const&) = delete;

	void push_install_command(std::string const& pack, std::string const& path, std::string const& rsrc, std::string const& rc_id, std::string const& rights, int32_t weight, std::string const& sum = std::string(), bool keep_flag = false, std::string const& fallback = std::string());
	void push_erase_command(std::string const& pack, std::string const& path);
	// False (logged) for a substitution that would never end.
	bool set_replacement(std::string const& pattern, std::string const& replacement);
	// True only when every step of every named pack succeeded. Before any
	// change, the content of every file that has a checksum is checked and
	// the free space of every destination's file system is counted; either
	// failing stops the install with nothing changed.
	//
	// A pack that trashes an item and installs files inside it builds the
	// new item whole beside the old one (".<name>.new-<GUID>"), then the two
	// trade places in one step and the old one goes to the Trash: the name
	// always holds a whole item, the old or the new. Other items it trashes
	// are moved aside in their own folder until its files are in place. When
	// one of its files fails, or the user cancels, its new files go and what
	// was there stays or comes back.
	//
	// A run stopped in the middle (killed, power cut) leaves the names that
	// tell what they hold: ".<name>.new-" an unfinished new item, removed by
	// the next run; ".<name>.old-" the earlier item and ".<name>.swap-" a
	// whole one of the two, which the next run moves to the Trash.
	bool install(std::list<std::string> const& packs);
	// Why the last install failed, as a sentence for the user; empty after
	// a success or a cancel.
	std::string const& get_failure() const { return _failure; }
	// What the last install did that the user should know besides what is
	// in place and what failed, a sentence each: where an earlier item
	// went (the Trash, or back as it was), a file that went to its fallback
	// and why.
	std::vector<std::string> const& get_notes() const { return _note_arr; }
	bool was_cancelled() const { return _cancelled_flag; }

	// The destination of a path: substitutions, then the special-folder token.
	int expand(std::string& out, std::string const& path) const;

private:
	// expand, and a failure said in words for the user.
	bool expand_or_fail(std::string& out, std::string const& path);
	typedef std::list<std::string> PathList;
	typedef std::list<Install> InstallList;

	// An item moved aside while its pack installs.
	class Aside
	{
	public:
		std::string _path;
		std::string _aside_path;
	};

	// An item whose new version is built beside it, in _stage_path.
	class Stage
	{
	public:
		std::string _path;
		std::string _stage_path;
		// An earlier item stood at _path when the pack began.
		bool _earlier_flag = false;
	};

	// What a pack changed, so a failed pack can be undone.
	class Undo
	{
	public:
		std::vector<Aside> _aside_arr;
		std::vector<Stage> _stage_arr;
		std::vector<std::string> _file_arr;
		std::vector<std::string> _dir_arr;
	};

	// A step stopped by the user's cancel, not by a failure.
	static constexpr int CANCELLED = -0x7FFF0000;

	bool make_temp_path();
	int64_t compute_total_weight(std::list<std::string> const& packs) const;
	bool check_packs(std::list<std::string> const& packs);
	bool check_space(std::map<std::string, int64_t> const& need_map);
	bool install_pack(std::string const& pack);
	// Each item to erase is staged (when the pack installs into it) or put
	// aside; what earlier runs left beside it goes first.
	bool prepare_erase(PathList& list, InstallList const* install_ptr, Undo& undo);
	bool holds_entries(InstallList const& list, std::string const& dest) const;
	void undo_pack(Undo const& undo);
	void trash_asides(Undo const& undo);
	void trash_aside(Aside const& aside);
	bool commit_stages(Undo const& undo);
	bool commit_stage(Stage const& stage);
	// What an interrupted run left beside dest: unfinished copies go, whole
	// items go to the Trash as the item they were.
	void clear_leftovers(std::string const& dir, std::string const& name, std::string const& dest);
	void remove_tree(std::string const& path, int depth);
	bool execute(InstallList& list, Undo* undo_ptr);
	bool execute(Install const& entry, Undo* undo_ptr);
	// Puts one file at dest (or its place in a stage): 0, CANCELLED or the
	// code of the step that failed, and in what the sentence that says so.
	int put_file(Install const& entry, std::vector<unsigned char> const& content, std::string const& dest, Undo* undo_ptr, std::string& what);
	static std::string find_stage_path(std::string const& dest, Undo const* undo_ptr);
	void note_missing_dirs(std::string const& dest, Undo& undo) const;
	void fail(std::string const& sentence);
	void note(std::string const& sentence);
	// "The earlier <name> in <folder>" of an item's path.
	static std::string name_earlier(std::string const& path);
	// The sentence what and why code says, or, for missing administrator
	// rights, where they were needed and why there were none.
	void fail_op(std::string const& what, int code, std::string const& dest);
	std::string describe_code(int code, std::string const& dest) const;
	bool is_running();
	int move_to_temp(std::string& tmp_path, std::vector<unsigned char> const& content, std::string const& dest_path, int32_t weight);
	int write_chunks(std::string const& tmp_path, std::vector<unsigned char> const& content, int32_t weight);
	int move(std::string const& to, std::string const& from);
	int set_rights(std::string const& path, std::string const& rights);
	void report(float progress);

	Engine& _engine;
	std::map<std::string, PathList> _erase_map;
	std::map<std::string, InstallList> _install_map;
	std::map<std::string, std::string> _substitution_map;
	int64_t _done_weight = 0;
	float _step = 0;
	bool _running_flag = false;
	bool _cancelled_flag = false;
	std::string _temp_path;
	std::string _failure;
	std::vector<std::string> _note_arr;
	// Notes of the pack under way that hold only once it stands.
	std::vector<std::string> _pack_note_arr;
};

}  // namespace brn::pinst
