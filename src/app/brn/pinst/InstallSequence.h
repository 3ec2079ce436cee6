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
	};

	static constexpr long CHUNK_LEN = 0x40000;

	explicit InstallSequence(Engine& engine);
	virtual ~InstallSequence() = default;

	InstallSequence(InstallSequence const&) = delete;
	InstallSequence& operator=(InstallSequence const&) = delete;

	void push_install_command(std::string const& pack, std::string const& path, std::string const& rsrc, std::string const& rc_id, std::string const& rights, int32_t weight);
	void push_erase_command(std::string const& pack, std::string const& path);
	// False (logged) for a substitution that would never end.
	bool set_replacement(std::string const& pattern, std::string const& replacement);
	// True only when every step of every named pack succeeded.
	bool install(std::list<std::string> const& packs);

	// The destination of a path: substitutions, then the special-folder token.
	int expand(std::string& out, std::string const& path) const;

private:
	typedef std::list<std::string> PathList;
	typedef std::list<Install> InstallList;

	bool make_temp_path();
	int64_t compute_total_weight(std::list<std::string> const& packs) const;
	bool execute(PathList& list);
	bool execute(InstallList& list);
	bool execute(std::string const& path);
	bool execute(Install const& entry);
	bool move_to_temp(std::string& tmp_path, std::vector<unsigned char> const& content, std::string const& dest_path, int32_t weight);
	bool write_chunks(std::string const& tmp_path, std::vector<unsigned char> const& content, int32_t weight);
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
	std::string _temp_path;
};

}  // namespace brn::pinst
